#include "app/tables/CDrawingCursorManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingObject : public DrawingCursorObject
{
public:
    RecordingObject(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~RecordingObject() override { log_.push_back(name_ + " deleted"); }
    void OnFinalRelease() override { log_.push_back(name_ + " released"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(CDrawingCursorManager, StartsEmpty)
{
    CDrawingCursorManager manager;
    EXPECT_FALSE(manager.HasCurrentCursor());
    EXPECT_FALSE(manager.HasSecondObject());
}

TEST(CDrawingCursorManager, DestructionReleasesTheCursorThenDeletesBoth)
{
    std::vector<std::string> log;
    {
        CDrawingCursorManager manager;
        manager.AdoptCurrentCursor(std::make_unique<RecordingObject>(log, "cursor"));
        manager.AdoptSecondObject(std::make_unique<RecordingObject>(log, "second"));
        EXPECT_TRUE(manager.HasCurrentCursor());
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"cursor released", "cursor deleted", "second deleted"}));
}

TEST(CDrawingCursorManager, ReplacedCursorIsReleasedLikeAtExit)
{
    std::vector<std::string> log;
    CDrawingCursorManager manager;
    manager.AdoptCurrentCursor(std::make_unique<RecordingObject>(log, "old"));
    manager.AdoptCurrentCursor(std::make_unique<RecordingObject>(log, "new"));
    EXPECT_EQ(log, (std::vector<std::string>{"old released", "old deleted"}));
    manager.AdoptCurrentCursor(nullptr);
    EXPECT_FALSE(manager.HasCurrentCursor());
}

TEST(CDrawingCursorManager, OneSharedInstance)
{
    EXPECT_EQ(&SharedDrawingCursorManager(), &SharedDrawingCursorManager());
}

} // namespace
