#pragma once
// The plain progress window, made from the dialog templates of the
// resource module (3003 and its variants chosen by the style switches;
// message 3004, bar 3005, second message 3006, Cancel 2).
#include "commonui/progress/IProgressWindow.h"

#include <string>

class CGenericProgressWindow : public IProgressWindow {
public:
    CGenericProgressWindow();
    ~CGenericProgressWindow() override;
    CGenericProgressWindow(const CGenericProgressWindow&) = delete;
    CGenericProgressWindow& operator=(const CGenericProgressWindow&) = delete;

    bool Create() override;
    void SetResourceModule(HMODULE module) override { m_module = module; }
    void SetParentWindow(HWND owner) override { m_owner = owner; }
    void SetShowDelay(UINT milliseconds) override { m_showDelay = milliseconds; }
    void SetStyle(int a, int b, int c) override;
    void SetTitle(UINT stringId) override;
    void SetTitleText(LPCWSTR text) override;
    void SetMessage(UINT stringId) override;
    void SetMessageText(LPCWSTR text) override;
    int SetCancelText(LPCWSTR text) override;
    void SetSubMessage(UINT stringId) override;
    int SetSubMessageText(LPCWSTR text) override;
    void SetSmooth(bool smooth) override;
    void RequestCancel() override { m_cancelled = TRUE; }
    bool IsCancelled() override { return m_cancelled != FALSE; }
    bool PumpMessages() override;
    void Hide() override;
    void Show() override;
    void SetProgress(int position, int total) override;
    int GetProgress(int* position, PBRANGE* range) override;
    void SetSubRange(int start, int end, int total) override;
    int ClearSubRange() override;
    ProgressCallbackProc GetProgressCallback() override { return m_callback; }
    void ShowCancelButton(bool show) override;
    void ShowProgressBar(bool show) override;
    HWND GetWindow() override { return m_dialog; }
    void SetCallbackUpdatesProgress(bool updates) override { m_callbackUpdatesProgress = updates ? TRUE : FALSE; }

    // The template number for the style switches.
    static UINT TemplateFor(int a, int b, int c);

private:
    static INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static BOOL ProgressCallback(void* context, int position, int total);
    void OnInitDialog(HWND dialog);
    std::wstring LoadText(UINT stringId) const;
    void ShowItem(int id, bool show);

    BOOL m_cancelled = FALSE;
    HMODULE m_module = nullptr;
    HWND m_owner = nullptr;
    HWND m_dialog = nullptr;
    HWND m_bar = nullptr;
    UINT m_showDelay = 0;
    int m_lastPosition = 0;
    int m_lastRange = 100;
    int m_subStart = 0;
    int m_subEnd = 0;
    int m_subTotal = 0;
    BOOL m_newerBar = FALSE;
    BOOL m_callbackUpdatesProgress = TRUE;
    ProgressCallbackProc m_callback;
    int m_styleA = 0;
    int m_styleB = 0;
    int m_styleC = 0;
};

class CGenericProgressFactory : public IProgressFactory {
public:
    IProgressWindow* MakeWindow() override;
    static CGenericProgressFactory& Instance();
};
