#include "app/application/CAssociatedModes.h"
#include "app/application/CModeStandInFrame.h"
#include "app/application/ModeWindowBroadcasts.h"
#include "app/application/ModeWindowGroups.h"
#include "ApplicationWindowsTestSupport.h"
#include "OptionsTestRegistry.h"
#include "framework/afx/CWinApp.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "plugins/components/CIDirRefTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

IDirEntry* Item(int n) { return reinterpret_cast<IDirEntry*>(static_cast<std::uintptr_t>(0x1000 * n)); }

class ModeWindowBroadcastsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseLanguageModule());
        ASSERT_TRUE(m_main.CreateEx(0, AfxRegisterWndClass(L"BroadcastsTestMain"), L"", WS_OVERLAPPEDWINDOW, 0, 0, 0,
                                    0, nullptr, nullptr));
        m_app.m_pMainWnd = &m_main;
        m_groups.SetStaysInTray([] { return true; });
    }
    void TearDown() override
    {
        m_groups.CloseAll(ModeKind::Manage);
        PumpWaitingMessages();
        m_app.m_pMainWnd = nullptr;
    }

    static CModeStandInFrame* StandIn(CModeWnd* window) { return static_cast<CModeStandInFrame*>(window); }

    // A group with a Manage window, an online window and a Viewer.
    struct Group {
        CModeStandInFrame* manage;
        CModeStandInFrame* online;
        CModeStandInFrame* viewer;
    };
    Group OpenGroup()
    {
        CModeWnd* manage = m_groups.OpenManageWindowGroup();
        SendMessageW(manage->m_hWnd, WM_COMMAND, ID_MODE_ONLINE, 0);
        SendMessageW(manage->m_hWnd, WM_COMMAND, ID_MODE_VIEW, 0);
        BOOL created = FALSE;
        return {StandIn(manage), StandIn(m_groups.GetOrCreate(ModeKind::Online, manage, FALSE, created)),
                StandIn(m_groups.GetOrCreate(ModeKind::Viewer, manage, FALSE, created))};
    }

    options_test::OptionsTestRegistry m_registry;
    CWinApp m_app;
    CWnd m_main;
    ModeWindowGroups m_groups;
};

TEST_F(ModeWindowBroadcastsTest, ViewsOfEveryGroupHearFirstThenTheViewers)
{
    const Group first = OpenGroup();
    const Group second = OpenGroup();
    EXPECT_EQ(m_groups.CollectBrowserViews(),
              (std::vector<CModeWnd*>{first.manage, first.online, second.manage, second.online}));

    CIDirRefTable entries;
    entries.Add(CIDirEntryRefCountPtr(Item(1)));
    entries.Add(CIDirEntryRefCountPtr(Item(2)));
    BroadcastEntriesAdded(m_groups, L"/photos", entries, 4);
    BroadcastEntriesRemoved(m_groups, entries);
    BroadcastEntrySwapped(m_groups, L"/a.jpg", L"/b.jpg");
    BroadcastPathsRenamed(m_groups, {{L"/old", L"/new"}});
    const std::vector<std::wstring> expected = {L"added 2 to /photos flags 4", L"removed 2",
                                                L"swapped /a.jpg for /b.jpg", L"renamed 1"};
    for (CModeStandInFrame* window :
         {first.manage, first.online, first.viewer, second.manage, second.online, second.viewer})
        EXPECT_EQ(window->Notes(), expected);
}

TEST_F(ModeWindowBroadcastsTest, OnlyTheFirstManageWindowSeesTheRescanFlagSet)
{
    const Group first = OpenGroup();
    const Group second = OpenGroup();
    BroadcastEntriesReplaced(m_groups, {{L"/x", L"/y"}, {L"/p", L"/q"}});
    const std::pair<CModeStandInFrame*, const wchar_t*> table[] = {
        {first.manage, L"replaced 2, rescanning"}, {first.online, L"replaced 2"}, {second.manage, L"replaced 2"},
        {second.online, L"replaced 2"},            {first.viewer, L"replaced 2"}, {second.viewer, L"replaced 2"},
    };
    for (const auto& [window, note] : table)
        EXPECT_EQ(window->Notes(), std::vector<std::wstring>{note});
}

TEST_F(ModeWindowBroadcastsTest, ChangedEntriesReachEachWindowAsATableOfItsOwn)
{
    const Group group = OpenGroup();
    {
        CIDirRefTable entries;
        entries.Add(CIDirEntryRefCountPtr(Item(7)));
        BroadcastEntriesChanged(m_groups, entries, 0);
        EXPECT_EQ(entries.GetAt(0)->HolderCount(), 4) << "the three posted tables hold the entry too";
        EXPECT_TRUE(group.manage->Notes().empty()) << "posted, not sent";
        PumpWaitingMessages();
        EXPECT_EQ(entries.GetAt(0)->HolderCount(), 1) << "each receiver freed its table";
    }
    for (CModeStandInFrame* window : {group.manage, group.online, group.viewer})
        EXPECT_EQ(window->Notes(), std::vector<std::wstring>{L"changed 1"});
}

TEST_F(ModeWindowBroadcastsTest, NoGroupMeansNothingToTell)
{
    CIDirRefTable entries;
    entries.Add(CIDirEntryRefCountPtr(Item(3)));
    BroadcastEntriesChanged(m_groups, entries, 0);
    BroadcastEntriesReplaced(m_groups, {{L"/x", L"/y"}});
    StopBrowsingEverywhere(m_groups);
    ResumeStoppedBrowsing(m_groups);
    EXPECT_EQ(entries.GetAt(0)->HolderCount(), 1);
    EXPECT_EQ(FindPrimaryOnlineFrame(m_groups), nullptr);
    EXPECT_EQ(FindStartedOnlineFrame(m_groups), nullptr);
}

TEST_F(ModeWindowBroadcastsTest, FolderWatchesResumeOnlyInWindowsThatStoppedAndAreStillOpen)
{
    const Group first = OpenGroup();
    const Group second = OpenGroup();
    const Group third = OpenGroup();
    first.manage->BrowseToPath(L"/shared");
    second.manage->BrowseToPath(L"/other");
    third.manage->BrowseToPath(L"/shared");

    std::vector<CModeWnd*> suspended;
    SuspendFolderWatches(m_groups, L"/shared", suspended);
    EXPECT_EQ(suspended, (std::vector<CModeWnd*>{first.manage, third.manage}));

    // The file operation closed a group meanwhile.
    SendMessageW(third.manage->m_hWnd, WM_CLOSE, 0, 0);
    PumpWaitingMessages();
    ResumeFolderWatches(m_groups, L"/shared", suspended);
    EXPECT_EQ(first.manage->Notes(), (std::vector<std::wstring>{L"stopped watching /shared", L"watching /shared"}));
    EXPECT_TRUE(second.manage->Notes().empty());
}

TEST_F(ModeWindowBroadcastsTest, VolumeChangesReachManageWindowsOnly)
{
    const Group group = OpenGroup();
    NotifyVolumeChanged(m_groups, L"/media/old", L"/media/new");
    EXPECT_EQ(group.manage->Notes(), std::vector<std::wstring>{L"volume /media/old is now /media/new"});
    EXPECT_TRUE(group.online->Notes().empty());
    EXPECT_TRUE(group.viewer->Notes().empty());
}

TEST_F(ModeWindowBroadcastsTest, TheHandOverRecordNamesTheModeTheViewerWasEnteredFrom)
{
    CModeWnd* manage = m_groups.OpenManageWindowGroup();
    EXPECT_EQ(GetModeHandOverRecord(m_groups, manage), nullptr) << "no record yet: Manage";
    SendMessageW(manage->m_hWnd, WM_COMMAND, ID_MODE_ONLINE, 0);
    BOOL created = FALSE;
    CModeWnd* online = m_groups.GetOrCreate(ModeKind::Online, manage, FALSE, created);
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(FindPrimaryOnlineFrame(m_groups), online);
    SendMessageW(online->m_hWnd, WM_COMMAND, ID_MODE_VIEW, 0);
    const ModeHandOverRecord* record = GetModeHandOverRecord(m_groups, manage);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->enteredFrom, kModeOnline);
    EXPECT_EQ(GetModeHandOverRecord(m_groups, nullptr), nullptr);
}

}  // namespace
