#include "framework/afx/CCmdTarget.h"
#include "framework/afx/CCmdUI.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT ID_OPEN = 100;
constexpr UINT ID_SAVE = 101;
constexpr UINT ID_COLOUR_FIRST = 200;
constexpr UINT ID_COLOUR_LAST = 209;
constexpr UINT ID_UNHANDLED = 300;
constexpr UINT ID_DECLINED = 301;
constexpr UINT NM_SAMPLE = static_cast<UINT>(-12);

class CBaseTarget : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    std::vector<UINT> calls;
    void OnOpen() { calls.push_back(ID_OPEN); }
    void OnSave() { calls.push_back(ID_SAVE); }
    void OnUpdateSave(CCmdUI* ui) { ui->Enable(FALSE); }
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(ID_OPEN, OnOpen)
    ON_COMMAND(ID_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_SAVE, OnUpdateSave)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
    DECLARE_MESSAGE_MAP()
public:
    int checked = -1;
    NMHDR* notified = nullptr;
    void OnOpenHere() { calls.push_back(ID_OPEN + 1000); }
    void OnColour(UINT id) { calls.push_back(id); }
    void OnUpdateColour(CCmdUI* ui) { ui->SetCheck(ui->m_nID == ID_COLOUR_FIRST + 3 ? 1 : 0); }
    void OnUpdatePassOn(CCmdUI* ui) { ui->ContinueRouting(); }
    BOOL OnDeclined(UINT) { return FALSE; }
    void OnSample(NMHDR* header, LRESULT* result)
    {
        notified = header;
        *result = 42;
    }
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(ID_OPEN, OnOpenHere)
    ON_COMMAND_RANGE(ID_COLOUR_FIRST, ID_COLOUR_LAST, OnColour)
    ON_UPDATE_COMMAND_UI_RANGE(ID_COLOUR_FIRST, ID_COLOUR_LAST, OnUpdateColour)
    ON_UPDATE_COMMAND_UI(ID_UNHANDLED, OnUpdatePassOn)
    ON_COMMAND_EX(ID_DECLINED, OnDeclined)
    ON_NOTIFY(NM_SAMPLE, 7, OnSample)
END_MESSAGE_MAP()

// Records what the handlers did to the user interface.
class CRecordingCmdUI : public CCmdUI {
public:
    int enabled = -1;
    int check = -1;
    void Enable(BOOL on) override
    {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int value) override { check = value; }
};

} // namespace

TEST(CCmdTarget, CommandsReachTheMostDerivedEntryAndRanges)
{
    CDerivedTarget target;
    EXPECT_TRUE(target.OnCmdMsg(ID_OPEN, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(ID_SAVE, CN_COMMAND, nullptr, nullptr)); // from the base map
    EXPECT_TRUE(target.OnCmdMsg(ID_COLOUR_FIRST, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(ID_COLOUR_LAST, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(ID_COLOUR_LAST + 1, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(ID_COLOUR_FIRST - 1, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(ID_OPEN, 5, nullptr, nullptr)); // another notification code
    EXPECT_FALSE(target.OnCmdMsg(ID_DECLINED, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.calls, (std::vector<UINT>{ID_OPEN + 1000, ID_SAVE, ID_COLOUR_FIRST, ID_COLOUR_LAST}));

    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(target.OnCmdMsg(ID_SAVE, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_EQ(target.calls.size(), 4u); // asking does not call
}

TEST(CCmdTarget, UpdateHandlersAndTheirDefaults)
{
    CDerivedTarget target;
    struct Case {
        UINT id;
        BOOL disableIfNoHandler;
        BOOL handled;
        int enabled;
        int check;
    };
    const Case cases[] = {
        {ID_SAVE, TRUE, TRUE, FALSE, -1},              // its handler disables it
        {ID_COLOUR_FIRST + 3, TRUE, TRUE, -1, 1},      // range handler sees the id
        {ID_COLOUR_FIRST + 4, TRUE, TRUE, -1, 0},
        {ID_OPEN, TRUE, FALSE, TRUE, -1},              // command handler, no update handler: enabled
        {ID_UNHANDLED, TRUE, FALSE, FALSE, -1},        // passed on and no command handler: greyed
        {ID_UNHANDLED, FALSE, FALSE, -1, -1},
    };
    for (const Case& c : cases) {
        CRecordingCmdUI ui;
        ui.m_nID = c.id;
        EXPECT_EQ(ui.DoUpdate(&target, c.disableIfNoHandler), c.handled) << c.id;
        EXPECT_EQ(ui.enabled, c.enabled) << c.id;
        EXPECT_EQ(ui.check, c.check) << c.id;
    }
}

TEST(CCmdTarget, NotificationsCarryTheirRecord)
{
    CDerivedTarget target;
    NMHDR header{nullptr, 7, NM_SAMPLE};
    LRESULT result = 0;
    AFX_NOTIFY notify{&result, &header};
    EXPECT_TRUE(target.OnCmdMsg(7, static_cast<int>(MAKELONG(LOWORD(NM_SAMPLE), WM_NOTIFY)), &notify, nullptr));
    EXPECT_EQ(target.notified, &header);
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(target.OnCmdMsg(8, static_cast<int>(MAKELONG(LOWORD(NM_SAMPLE), WM_NOTIFY)), &notify, nullptr));
    // A notification without its record is refused, not followed.
    EXPECT_FALSE(target.OnCmdMsg(7, static_cast<int>(MAKELONG(LOWORD(NM_SAMPLE), WM_NOTIFY)), nullptr, nullptr));
}
