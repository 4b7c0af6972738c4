#include "framework/comctl/RichControls.h"

#include "framework/comctl/Animation.h"
#include "framework/comctl/ControlData.h"
#include "framework/comctl/DateTimePicker.h"
#include "framework/comctl/RichEdit.h"

#include "framework/user/Cursors.h"
#include "framework/user/WindowClass.h"
#include "framework/win/Styles.h"

void RegisterRichControlClasses()
{
    static const bool registered = [] {
        struct Entry {
            LPCWSTR name;
            WNDPROC proc;
            LPCWSTR cursor;
            int extraBytes;
        };
        const Entry entries[] = {
            {DATETIMEPICK_CLASSW, DateTimePickerProc, MAKEINTRESOURCEW(IDC_ARROW), kControlExtraBytes},
            {RICHEDIT_CLASSW, RichEditProc, MAKEINTRESOURCEW(IDC_IBEAM), kControlExtraBytes},
            {ANIMATE_CLASSW, AnimationProc, MAKEINTRESOURCEW(IDC_ARROW), AnimationExtraBytes()},
            {L"ComboLBox", ComboListProc, MAKEINTRESOURCEW(IDC_ARROW), 0},
        };
        for (const Entry& e : entries) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
            wc.lpfnWndProc = e.proc;
            wc.cbWndExtra = e.extraBytes;
            wc.lpszClassName = e.name;
            wc.hCursor = LoadCursorW(nullptr, e.cursor);
            RegisterClassExW(&wc);
        }
        return true;
    }();
    (void)registered;
}
