#pragma once
// The modeless window that names the plug-in module being loaded while a
// scan registers modules it has no cached records for.
#include "framework/win/WinDefs.h"

class PlugIn;
class PlugInManager;

class PlugInLoadProgressWindow {
public:
    explicit PlugInLoadProgressWindow(HMODULE resourceModule) : resourceModule_(resourceModule) {}
    ~PlugInLoadProgressWindow() { Close(); }
    PlugInLoadProgressWindow(const PlugInLoadProgressWindow&) = delete;
    PlugInLoadProgressWindow& operator=(const PlugInLoadProgressWindow&) = delete;

    // The parent of the next window made; forgotten once it is made.
    void SetParent(HWND parent) { parent_ = parent; }
    // Makes the window when there is none, then names the module.
    void Show(const PlugIn& module);
    // Destroys the window and forgets the parent.
    void Close();
    HWND Window() const { return window_; }

    // Lets `manager` show and close this window.
    void Attach(PlugInManager& manager);

private:
    HMODULE resourceModule_;
    HWND parent_ = nullptr;
    HWND window_ = nullptr;
    HICON icon_ = nullptr;
};
