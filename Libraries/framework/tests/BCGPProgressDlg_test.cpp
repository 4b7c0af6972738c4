// The kit's progress dialog: the bar and its percentage, cancelling, the
// disabled parent, and a quit that ends the pump and is kept.
#include "framework/bcg/CBCGPProgressDlg.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(BCGPProgressDlg, MovesTheBarCancelsAndGivesTheParentBack)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CBCGPProgressDlgParams params;
    params.m_strCaption = L"Copying";
    params.m_strMessage = L"Copying 12 files";
    params.m_nRangeMax = 200;
    CBCGPProgressDlg dialog;
    ASSERT_TRUE(dialog.Create(params, &parent));
    EXPECT_FALSE(IsWindowEnabled(parent.m_hWnd));
    EXPECT_EQ(L"Copying 12 files", WindowTextOf(GetDlgItem(dialog.m_hWnd, CBCGPProgressDlg::kMessageId)));

    dialog.SetPos(50);
    EXPECT_EQ(50, SendDlgItemMessageW(dialog.m_hWnd, CBCGPProgressDlg::kProgressId, PBM_GETPOS, 0, 0));
    EXPECT_EQ(L"25%", WindowTextOf(GetDlgItem(dialog.m_hWnd, CBCGPProgressDlg::kPercentId)));
    dialog.SetPos(999); // kept in the range
    EXPECT_EQ(200, dialog.GetPos());
    dialog.SetMessage2(L"photo.jpg");
    EXPECT_EQ(L"photo.jpg", WindowTextOf(GetDlgItem(dialog.m_hWnd, CBCGPProgressDlg::kMessage2Id)));

    EXPECT_FALSE(dialog.CheckCancelButton());
    PostMessageW(GetDlgItem(dialog.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(dialog.CheckCancelButton());
    EXPECT_TRUE(IsWindow(dialog.m_hWnd)); // cancelling only marks it

    // A quit ends the pump and stays queued for the outer loop.
    PostQuitMessage(3);
    EXPECT_FALSE(dialog.PumpMessages());
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);

    dialog.DestroyWindow();
    EXPECT_TRUE(IsWindowEnabled(parent.m_hWnd));
    parent.DestroyWindow();
}
