#include "app/globals/ImportControllerHolder.h"
#include "app/globals/ImportFileTypeSets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// The import layer's controller, as a stand-in for the test.
class IImportController {
public:
    explicit IImportController(void* owner) : owner(owner) {}
    void* owner;
};

namespace {

std::atomic<int> g_created{0};
std::atomic<int> g_destroyed{0};

IImportController* CreateController(void* owner)
{
    ++g_created;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return new IImportController(owner);
}

void DestroyController(IImportController* controller)
{
    ++g_destroyed;
    delete controller;
}

TEST(ImportControllerHolder, OneControllerForEveryCallerUntilReleased)
{
    SetImportControllerFactory({&CreateController, &DestroyController});
    int firstOwner = 0;
    int lastOwner = 0;
    ImportControllerHolder* holder = GetImportControllerHolder(&firstOwner);
    EXPECT_EQ(GetImportControllerHolder(&lastOwner), holder);
    EXPECT_EQ(holder->GetOwner(), &lastOwner);  // the owner given last
    EXPECT_EQ(GetImportControllerHolder(nullptr)->GetOwner(), &lastOwner);

    std::vector<IImportController*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] { seen[t] = GetImportController(nullptr); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(g_created.load(), 1);
    ASSERT_NE(seen[0], nullptr);
    for (IImportController* controller : seen) {
        EXPECT_EQ(controller, seen[0]);
    }
    EXPECT_EQ(seen[0]->owner, &lastOwner);  // made for the stored owner
    EXPECT_EQ(holder->GetController(), seen[0]);

    ReleaseImportControllerHolder();
    EXPECT_EQ(g_destroyed.load(), 1);
    // A holder pointer kept from before the release still answers.
    EXPECT_EQ(holder->GetController(), nullptr);
    EXPECT_EQ(holder->GetOwner(), nullptr);
    int newOwner = 0;
    IImportController* fresh = GetImportController(&newOwner);
    EXPECT_EQ(g_created.load(), 2);
    EXPECT_EQ(fresh->owner, &newOwner);
    ReleaseImportControllerHolder();
    EXPECT_EQ(g_destroyed.load(), 2);
}

TEST(ImportFileTypeSets, ClassesFormatCodes)
{
    EXPECT_EQ(ImportFileTypeSets::PackFormatCode(L"jpg"),
              static_cast<DWORD>('J' | ('P' << 8) | ('G' << 16)));
    EXPECT_EQ(ImportFileTypeSets::PackFormatCode(L"TIFFX"), 0u);
    EXPECT_EQ(ImportFileTypeSets::PackFormatCode(L""), 0u);

    const ImportFileTypeSets& sets = GetImportFileTypeSets();
    EXPECT_EQ(&GetImportFileTypeSets(), &sets);
    struct Case {
        const wchar_t* extension;
        bool image;
        bool video;
        bool audio;
    };
    const Case cases[] = {
        {L"jpg", true, false, false},  {L"NEF", true, false, false},
        {L"tiff", true, false, false}, {L"3g2", false, true, false},
        {L"WMV", false, true, false},  {L"aif", false, false, true},
        {L"wma", false, false, true},  {L"txt", false, false, false},
    };
    for (const Case& c : cases) {
        const DWORD code = ImportFileTypeSets::PackFormatCode(c.extension);
        EXPECT_EQ(sets.IsImage(code), c.image) << c.extension;
        EXPECT_EQ(sets.IsVideo(code), c.video) << c.extension;
        EXPECT_EQ(sets.IsAudio(code), c.audio) << c.extension;
    }
}

}  // namespace
