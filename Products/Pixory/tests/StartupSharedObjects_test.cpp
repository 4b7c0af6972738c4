#include "app/tables/StartupSharedObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartupSharedObjects, FixedContentsAtStart)
{
    EXPECT_EQ(std::wstring(kDockingPaneStateSection), L"PixoryDockingControlBar");
    const auto& fields = FieldTextTable();
    EXPECT_EQ(fields.size(), 526u);
    for (const FieldTextRecord& record : fields) {
        EXPECT_EQ(record.fieldId, 0u);
        EXPECT_TRUE(record.text.empty());
    }
    for (const std::wstring& text : DashboardTexts())
        EXPECT_TRUE(text.empty());
    EXPECT_TRUE(RegisteredToolBars().empty());
    EXPECT_TRUE(PhotosListControls().empty());
    EXPECT_TRUE(FileListControls().empty());
    EXPECT_FALSE(SharedStartupRegistryWatcher().monitor.IsRunning());
    EXPECT_EQ(SharedStartupRegistryWatcher().list.GetCount(), 0);
    EXPECT_GE(SharedFileTypeTables().byExtension.bucket_count(), FileTypeTables::kBuckets);
    EXPECT_EQ(CompanionProgramLinkHolder().Get(), nullptr);
}

class Snapshot : public SnapshotRecord
{
public:
    Snapshot(const void* item, std::vector<const void*>& detached) : item_(item), detached_(detached) {}
    const void* Item() const override { return item_; }
    void Detach() override { detached_.push_back(item_); }

private:
    const void* item_;
    std::vector<const void*>& detached_;
};

TEST(StartupSharedObjects, SnapshotRegistryDetachesEveryRecordWhenEmptied)
{
    int a = 0, b = 0;
    std::vector<const void*> detached;
    SnapshotRegistry registry;
    registry.Add(std::make_unique<Snapshot>(&a, detached));
    registry.Add(std::make_unique<Snapshot>(&b, detached));
    EXPECT_EQ(registry.Find(&b)->Item(), &b);
    EXPECT_EQ(registry.Find(nullptr), nullptr);

    auto removed = registry.Remove(&a);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(detached.empty());  // taken out, not detached
    registry.Add(std::move(removed));

    registry.Clear();
    EXPECT_EQ(registry.Count(), 0u);
    EXPECT_EQ(detached, (std::vector<const void*>{&b, &a}));
}

} // namespace
