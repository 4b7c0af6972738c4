#include "framework/comctl/ControlData.h"
#include "framework/comctl/ListTreeClasses.h"
#include "framework/comctl/TabControl.h"
#include "framework/comctl/RichControls.h"
#include "framework/comctl/ToolTips.h"

#include "framework/user/Cursors.h"
#include "framework/user/WindowClass.h"

void RegisterControlClasses()
{
    static const bool registered = [] {
        struct Entry {
            LPCWSTR name;
            WNDPROC proc;
            UINT style;
        };
        constexpr UINT kRedraw = 0x0001 | 0x0002; // CS_VREDRAW | CS_HREDRAW
        const Entry entries[] = {
            {L"Button", ButtonProc, kRedraw | 0x0008},
            {L"Static", StaticProc, kRedraw},
            {L"Edit", EditProc, 0x0008},
            {L"ListBox", ListBoxProc, 0x0008},
            {L"ComboBox", ComboBoxProc, 0x0008},
            {L"ScrollBar", ScrollBarProc, kRedraw},
            {L"msctls_progress32", ProgressProc, kRedraw},
            {L"msctls_updown32", UpDownProc, kRedraw},
            {L"msctls_trackbar32", TrackBarProc, 0x0008},
        };
        for (const Entry& e : entries) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.style = e.style | 0x4000; // CS_GLOBALCLASS
            wc.lpfnWndProc = e.proc;
            wc.cbWndExtra = kControlExtraBytes;
            wc.lpszClassName = e.name;
            wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(e.proc == EditProc ? IDC_IBEAM : IDC_ARROW));
            RegisterClassExW(&wc);
        }
        return true;
    }();
    (void)registered;
    RegisterToolTipClass();
    RegisterListTreeClasses();
    RegisterTabControlClass();
    RegisterRichControlClasses();
}
