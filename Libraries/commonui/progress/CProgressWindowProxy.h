#pragma once
// A progress window used by a worker thread for an owner on the user-
// interface thread. The dialog lives on the owner's thread; every call is
// carried out there (the worker waits, serving what is sent to it
// meanwhile), so the worker never touches a widget. Settings are kept
// here too, so that those made before Create apply when the window is made.
#include "commonui/progress/IProgressWindow.h"

#include <functional>
#include <memory>

class CProgressWindowProxy : public IProgressWindow {
public:
    explicit CProgressWindowProxy(HWND owner);
    ~CProgressWindowProxy() override;
    CProgressWindowProxy(const CProgressWindowProxy&) = delete;
    CProgressWindowProxy& operator=(const CProgressWindowProxy&) = delete;

    bool Create() override;
    void SetResourceModule(HMODULE module) override;
    void SetParentWindow(HWND owner) override;
    void SetShowDelay(UINT milliseconds) override;
    void SetStyle(int a, int b, int c) override;
    void SetTitle(UINT stringId) override;
    void SetTitleText(LPCWSTR text) override;
    void SetMessage(UINT stringId) override;
    void SetMessageText(LPCWSTR text) override;
    int SetCancelText(LPCWSTR text) override;
    void SetSubMessage(UINT stringId) override;
    int SetSubMessageText(LPCWSTR text) override;
    void SetSmooth(bool smooth) override;
    void RequestCancel() override;
    bool IsCancelled() override;
    // Handles the worker's own waiting messages, then asks the window.
    bool PumpMessages() override;
    void Hide() override;
    void Show() override;
    void SetProgress(int position, int total) override;
    int GetProgress(int* position, PBRANGE* range) override;
    void SetSubRange(int start, int end, int total) override;
    int ClearSubRange() override;
    ProgressCallbackProc GetProgressCallback() override { return &CProgressWindowProxy::ProgressCallback; }
    void ShowCancelButton(bool show) override;
    void ShowProgressBar(bool show) override;
    HWND GetWindow() override { return m_dialog; }
    void SetCallbackUpdatesProgress(bool updates) override;

private:
    static BOOL ProgressCallback(void* context, int position, int total);
    // Runs `call` on the owner's thread; nothing happens once the owner is
    // gone (its progress dialog went with it).
    LRESULT OnOwnerThread(const std::function<LRESULT()>& call);
    // The same with the window made by Create; 0 before it exists.
    LRESULT Forward(const std::function<LRESULT(IProgressWindow&)>& call);
    void ForwardSetting(const std::function<LRESULT(IProgressWindow&)>& call);

    HWND m_anchor;
    HMODULE m_module = nullptr;
    HWND m_owner = nullptr;
    UINT m_showDelay = 0;
    int m_styleA = 0, m_styleB = 0, m_styleC = 0;
    bool m_callbackUpdatesProgress = true;
    HWND m_dialog = nullptr;
    std::unique_ptr<IProgressWindow> m_inner;
};
