#include "pluginsui/CrashPromptDialog.h"

#include "commonui/dialogs/TemplateDialogs.h"
#include "commonui/shell/SystemImageList.h"
#include "commonui/window/WindowHelpers.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/Window.h"
#include "framework/user/WindowThread.h"
#include "common/diagnostics/DebugTrace.h"
#include "plugins/host/PlugIn.h"
#include "plugins/host/PlugInHostContext.h"
#include "pluginsui/ControlTextFormat.h"

namespace {

constexpr int kPath = 6718;
constexpr int kMessage = 6719;
constexpr int kForGood = 6720;
constexpr int kIcon = 6721;

}  // namespace

INT_PTR PlugInCrashPromptDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto* module = reinterpret_cast<PlugIn*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        CenterWindowOnParent(dialog, nullptr);
        SetDlgItemTextW(dialog, kPath, module->Path().c_str());
        SetWindowStyleBits(GetDlgItem(dialog, kPath), SS_PATHELLIPSIS, SS_PATHELLIPSIS);
        FillControlFormat(dialog, kMessage, HostApplicationName());
        if (HICON icon = ExtractFileIcon(module->Path().c_str(), 0, true))
            SendDlgItemMessageW(dialog, kIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        return TRUE;
    }
    case WM_COMMAND: {
        auto* module = reinterpret_cast<PlugIn*>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (LOWORD(wParam) == IDOK && module) {
            module->SetEnabled(false);
            module->Unload();
            PlugInHostContext& host = HostContext();
            if (IsDlgButtonChecked(dialog, kForGood) == BST_CHECKED && host.saveModuleStates)
                host.saveModuleStates();
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY: {
        const auto icon = reinterpret_cast<HICON>(SendDlgItemMessageW(dialog, kIcon, STM_SETICON, 0, 0));
        if (icon)
            DestroyIcon(icon);
        return FALSE;
    }
    default:
        return FALSE;
    }
}

INT_PTR ShowPlugInCrashPrompt(HMODULE resourceModule, PlugIn& module)
{
    return DialogBoxFromTemplate(resourceModule, MAKEINTRESOURCEW(6701), nullptr, &PlugInCrashPromptDlgProc,
                                 reinterpret_cast<LPARAM>(&module));
}

void InstallPlugInCrashPrompt(HMODULE resourceModule)
{
    HostContext().showCrashPrompt = [resourceModule](PlugIn& module) {
        // Windows live on the interface thread only; a module that failed on
        // a worker is reported as in a quiet host, and its error handler's
        // disabling still applies.
        if (!OnGuiThread()) {
            DebugTrace(L"%ls: the plug-in %ls failed and was stopped\n", HostApplicationName().c_str(),
                       module.FileName().c_str());
            return;
        }
        ShowPlugInCrashPrompt(resourceModule, module);
    };
}
