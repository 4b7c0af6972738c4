// The kit's message box: its answer, the check box's result cell, the
// caption and icon it falls back to, and a refused record.
#include "framework/bcg/CBCGPMessageBox.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBoxTemplate.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

std::wstring g_caption;
bool g_check = false;
int g_click = 0;
bool g_sawIcon = false;
bool g_sawCheckBox = false;

void Answer(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr);
    if (!box || !IsWindowVisible(box))
        return;
    KillTimer(nullptr, timer);
    g_caption = WindowTextOf(box);
    g_sawIcon = SendDlgItemMessageW(box, kMessageBoxIconId, STM_GETICON, 0, 0) != 0;
    HWND check = GetDlgItem(box, kMessageBoxCheckId);
    g_sawCheckBox = check != nullptr;
    if (check && g_check)
        SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    PostMessageW(GetDlgItem(box, g_click), BM_CLICK, 0, 0);
}

int Show(BCGP_MSGBOXPARAMS& params, bool check, int click)
{
    g_check = check;
    g_click = click;
    g_caption.clear();
    SetTimer(nullptr, 0, 10, Answer);
    return BCGPMessageBox(&params);
}

} // namespace

TEST(BCGPMessageBox, AnswersWithTheButtonAndFillsTheCheckBoxCell)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    BCGP_MSGBOXPARAMS params;
    params.lpszText = L"Delete the preset?";
    params.dwStyle = MB_YESNO | MB_ICONQUESTION;
    params.bShowCheckBox = TRUE;
    params.lpszCheckBoxText = L"Do not ask again";
    int cell = -1;
    params.pnCheckBoxResult = &cell;

    EXPECT_EQ(IDYES, Show(params, true, IDYES));
    EXPECT_EQ(IDYES, cell);
    EXPECT_EQ(L"Error", g_caption); // no caption given
    EXPECT_TRUE(g_sawCheckBox);
    EXPECT_EQ(IDNO, Show(params, false, IDNO));
    EXPECT_EQ(0, cell);

    // Without a result cell there is no check box; without icon bits the
    // application's icon stands in.
    params.pnCheckBoxResult = nullptr;
    params.lpszCaption = L"Presets";
    params.dwStyle = MB_OK;
    EXPECT_EQ(IDOK, Show(params, false, IDOK));
    EXPECT_FALSE(g_sawCheckBox);
    EXPECT_TRUE(g_sawIcon);
    EXPECT_EQ(L"Presets", g_caption);

    BCGP_MSGBOXPARAMS wrongSize;
    wrongSize.cbSize = sizeof(MSGBOXPARAMSW);
    EXPECT_EQ(-1, BCGPMessageBox(&wrongSize));
    EXPECT_EQ(-1, BCGPMessageBox(nullptr));
}
