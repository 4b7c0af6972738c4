#include "app/application/CUnicodeErrDlg.h"
#include "app/application/StartupCallbacks.h"
#include "ApplicationWindowsTestSupport.h"
#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::wstring ControlText(HWND dialog, int id)
{
    wchar_t text[260] = {};
    GetDlgItemTextW(dialog, id, text, 260);
    return text;
}

TEST(CUnicodeErrDlg, NamesTheFileOnlyWhenThereIsOneAndAlwaysWarns)
{
    ASSERT_TRUE(UseLanguageModule());
    const struct {
        const wchar_t* fileName;
        std::wstring label;
    } table[] = {
        {L"/pictures/caf\u00e9\U0001F600.jpg", LoadResourceString(21679)},
        {L"", L""},
    };
    for (const auto& row : table) {
        CUnicodeErrDlg dialog;
        dialog.fileName = row.fileName;
        ASSERT_TRUE(dialog.Create(21577, nullptr)) << "the dialog is in the language module";
        EXPECT_EQ(ControlText(dialog.m_hWnd, 21677), row.label);
        EXPECT_EQ(ControlText(dialog.m_hWnd, 21678), row.fileName);
        const LONG_PTR style = GetWindowLongPtrW(GetDlgItem(dialog.m_hWnd, 21678), GWL_STYLE);
        EXPECT_EQ((style & SS_PATHELLIPSIS) != 0, !row.label.empty()) << "long paths are shortened in the middle";
        EXPECT_NE(SendDlgItemMessageW(dialog.m_hWnd, 21581, STM_GETICON, 0, 0), 0) << "the warning icon";
        dialog.DestroyWindow();
    }
}

TEST(CUnicodeErrDlg, TheCallbackShowsNothingForAWindowThatIsGone)
{
    ASSERT_TRUE(UseLanguageModule());
    // Both return at once: a modal dialog here would never end.
    startup_callbacks::ShowUnicodeError(nullptr);
    startup_callbacks::ShowUnicodeError(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7FFF0)));
}

}  // namespace
