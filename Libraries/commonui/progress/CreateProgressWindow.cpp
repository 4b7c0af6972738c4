#include "commonui/progress/CreateProgressWindow.h"

#include "commonui/progress/CGenericProgressWindow.h"
#include "commonui/progress/CProgressWindowProxy.h"
#include "framework/user/MessageQueue.h"
#include "framework/user/Window.h"

std::shared_ptr<IProgressWindow> CreateProgressWindow(HMODULE module, HWND owner, UINT showDelayMs, int a, int b,
                                                      int c)
{
    // A worker asking for a window of a user-interface owner gets one that
    // lives on the owner's thread and is driven from here.
    IProgressWindow* made = nullptr;
    if (owner && IsWindow(owner) && GetWindowThreadProcessId(owner, nullptr) != CurrentThreadIdForWindows())
        made = new CProgressWindowProxy(owner);
    else
        made = GetProgressFactory()->MakeWindow();
    // Callers rely on getting a window; a factory that fails hands out the
    // plain one instead.
    if (!made)
        made = new CGenericProgressWindow;
    std::shared_ptr<IProgressWindow> window(made);
    window->SetResourceModule(module);
    window->SetParentWindow(owner);
    window->SetShowDelay(showDelayMs);
    window->SetStyle(a, b, c);
    window->Create();
    return window;
}
