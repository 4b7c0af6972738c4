#include "pluginsui/LoadProgressWindow.h"

#include "commonui/shell/SystemImageList.h"
#include "commonui/window/WindowHelpers.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/Window.h"
#include "plugins/manager/PlugInManager.h"
#include "pluginsui/ControlTextFormat.h"

namespace {

constexpr int kIcon = 6721;
constexpr int kMessage = 6722;
constexpr int kFolder = 6727;
constexpr int kFileName = 6728;

INT_PTR HandlesNothing(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

}  // namespace

void PlugInLoadProgressWindow::Show(const PlugIn& module)
{
    if (!window_) {
        window_ = CreateDialogParamW(resourceModule_, MAKEINTRESOURCEW(6703), parent_, &HandlesNothing, 0);
        parent_ = nullptr;
        if (!window_)
            return;
        FillControlFormat(window_, kMessage, HostApplicationName());
        SetWindowStyleBits(GetDlgItem(window_, kFolder), SS_PATHELLIPSIS, SS_PATHELLIPSIS);
    }
    ShowWindow(window_, SW_SHOW);
    SetDlgItemTextW(window_, kFileName, module.FileName().c_str());
    const std::wstring& path = module.Path();
    SetDlgItemTextW(window_, kFolder, path.substr(0, path.find_last_of(L'/') + 1).c_str());
    // The control shows the icon it is given until the next one replaces it,
    // so each is destroyed only once it is no longer shown.
    HICON icon = ExtractFileIcon(path.c_str(), 0, true);
    SendDlgItemMessageW(window_, kIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    if (icon_)
        DestroyIcon(icon_);
    icon_ = icon;
    UpdateWindow(window_);
}

void PlugInLoadProgressWindow::Close()
{
    if (window_)
        DestroyWindow(window_);
    window_ = nullptr;
    parent_ = nullptr;
    if (icon_)
        DestroyIcon(icon_);
    icon_ = nullptr;
}

void PlugInLoadProgressWindow::Attach(PlugInManager& manager)
{
    manager.SetLoadProgressHooks([this](const PlugIn& module) { Show(module); }, [this] { Close(); });
}
