#include "commonui/progress/CreateProgressWindow.h"

#include "commonui/progress/CGenericProgressWindow.h"

std::shared_ptr<IProgressWindow> CreateProgressWindow(HMODULE module, HWND owner, UINT showDelayMs, int a, int b,
                                                      int c)
{
    IProgressWindow* made = GetProgressFactory()->MakeWindow();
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
