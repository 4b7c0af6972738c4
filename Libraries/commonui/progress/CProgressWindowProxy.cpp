#include "commonui/progress/CProgressWindowProxy.h"

#include "framework/user/Messaging.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/MessageQueue.h"
#include "framework/user/Window.h"
#include "framework/user/WindowThread.h"

CProgressWindowProxy::CProgressWindowProxy(HWND owner) : m_anchor(owner), m_owner(owner) {}

CProgressWindowProxy::~CProgressWindowProxy()
{
    if (!m_inner)
        return;
    IProgressWindow* inner = m_inner.release();
    if (!IsWindow(m_anchor) || !RunOnWindowThread(m_anchor, [inner] {
            delete inner;
            return LRESULT{0};
        }, nullptr)) {
        // The owner is gone and its dialog with it: what is left holds
        // only dead handles, which every call refuses.
        delete inner;
    }
}

LRESULT CProgressWindowProxy::OnOwnerThread(const std::function<LRESULT()>& call)
{
    LRESULT result = 0;
    if (RunOnWindowThread(m_anchor, call, &result))
        return result;
    // Not sent: the owner is on this thread, or it is gone. Asking which
    // again (rather than running the call whenever the send did not happen)
    // keeps an owner destroyed meanwhile from having its dialog made or
    // touched from this thread.
    if (GetWindowThreadProcessId(m_anchor, nullptr) == CurrentThreadIdForWindows())
        return call();
    return 0;
}

bool CProgressWindowProxy::Create()
{
    if (m_inner)
        return false;
    return OnOwnerThread([this] {
               m_inner.reset(GetProgressFactory()->MakeWindow());
               if (!m_inner)
                   return LRESULT{0};
               m_inner->SetResourceModule(m_module);
               m_inner->SetParentWindow(m_owner);
               m_inner->SetShowDelay(m_showDelay);
               m_inner->SetStyle(m_styleA, m_styleB, m_styleC);
               m_inner->SetCallbackUpdatesProgress(m_callbackUpdatesProgress);
               const bool made = m_inner->Create();
               m_dialog = m_inner->GetWindow();
               return static_cast<LRESULT>(made);
           }) != 0;
}

void CProgressWindowProxy::SetResourceModule(HMODULE module)
{
    m_module = module;
    ForwardSetting([&](IProgressWindow& w) { w.SetResourceModule(module); return LRESULT{0}; });
}

void CProgressWindowProxy::SetParentWindow(HWND owner)
{
    m_owner = owner;
    ForwardSetting([&](IProgressWindow& w) { w.SetParentWindow(owner); return LRESULT{0}; });
}

void CProgressWindowProxy::SetShowDelay(UINT milliseconds)
{
    m_showDelay = milliseconds;
    ForwardSetting([&](IProgressWindow& w) { w.SetShowDelay(milliseconds); return LRESULT{0}; });
}

void CProgressWindowProxy::SetStyle(int a, int b, int c)
{
    m_styleA = a;
    m_styleB = b;
    m_styleC = c;
    ForwardSetting([&](IProgressWindow& w) { w.SetStyle(a, b, c); return LRESULT{0}; });
}

void CProgressWindowProxy::SetCallbackUpdatesProgress(bool updates)
{
    m_callbackUpdatesProgress = updates;
    ForwardSetting([&](IProgressWindow& w) { w.SetCallbackUpdatesProgress(updates); return LRESULT{0}; });
}

LRESULT CProgressWindowProxy::Forward(const std::function<LRESULT(IProgressWindow&)>& call)
{
    return OnOwnerThread([&]() -> LRESULT { return m_inner ? call(*m_inner) : 0; });
}

void CProgressWindowProxy::ForwardSetting(const std::function<LRESULT(IProgressWindow&)>& call)
{
    // Before Create the kept value is all there is to set: no trip to the
    // owner's thread for it.
    if (m_inner)
        Forward(call);
}

void CProgressWindowProxy::SetTitle(UINT id)
{
    Forward([&](IProgressWindow& w) { w.SetTitle(id); return LRESULT{0}; });
}
void CProgressWindowProxy::SetTitleText(LPCWSTR text)
{
    Forward([&](IProgressWindow& w) { w.SetTitleText(text); return LRESULT{0}; });
}
void CProgressWindowProxy::SetMessage(UINT id)
{
    Forward([&](IProgressWindow& w) { w.SetMessage(id); return LRESULT{0}; });
}
void CProgressWindowProxy::SetMessageText(LPCWSTR text)
{
    Forward([&](IProgressWindow& w) { w.SetMessageText(text); return LRESULT{0}; });
}
int CProgressWindowProxy::SetCancelText(LPCWSTR text)
{
    return static_cast<int>(Forward([&](IProgressWindow& w) { return LRESULT{w.SetCancelText(text)}; }));
}
void CProgressWindowProxy::SetSubMessage(UINT id)
{
    Forward([&](IProgressWindow& w) { w.SetSubMessage(id); return LRESULT{0}; });
}
int CProgressWindowProxy::SetSubMessageText(LPCWSTR text)
{
    return static_cast<int>(Forward([&](IProgressWindow& w) { return LRESULT{w.SetSubMessageText(text)}; }));
}
void CProgressWindowProxy::SetSmooth(bool smooth)
{
    Forward([&](IProgressWindow& w) { w.SetSmooth(smooth); return LRESULT{0}; });
}
void CProgressWindowProxy::RequestCancel()
{
    Forward([](IProgressWindow& w) { w.RequestCancel(); return LRESULT{0}; });
}
bool CProgressWindowProxy::IsCancelled()
{
    return Forward([](IProgressWindow& w) { return LRESULT{w.IsCancelled()}; }) != 0;
}
void CProgressWindowProxy::Hide()
{
    Forward([](IProgressWindow& w) { w.Hide(); return LRESULT{0}; });
}
void CProgressWindowProxy::Show()
{
    Forward([](IProgressWindow& w) { w.Show(); return LRESULT{0}; });
}
void CProgressWindowProxy::SetProgress(int position, int total)
{
    Forward([&](IProgressWindow& w) { w.SetProgress(position, total); return LRESULT{0}; });
}
int CProgressWindowProxy::GetProgress(int* position, PBRANGE* range)
{
    return static_cast<int>(Forward([&](IProgressWindow& w) { return LRESULT{w.GetProgress(position, range)}; }));
}
void CProgressWindowProxy::SetSubRange(int start, int end, int total)
{
    Forward([&](IProgressWindow& w) { w.SetSubRange(start, end, total); return LRESULT{0}; });
}
int CProgressWindowProxy::ClearSubRange()
{
    return static_cast<int>(Forward([](IProgressWindow& w) { return LRESULT{w.ClearSubRange()}; }));
}
void CProgressWindowProxy::ShowCancelButton(bool show)
{
    Forward([&](IProgressWindow& w) { w.ShowCancelButton(show); return LRESULT{0}; });
}
void CProgressWindowProxy::ShowProgressBar(bool show)
{
    Forward([&](IProgressWindow& w) { w.ShowProgressBar(show); return LRESULT{0}; });
}

bool CProgressWindowProxy::PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return !IsCancelled();
}

BOOL CProgressWindowProxy::ProgressCallback(void* context, int position, int total)
{
    auto* self = static_cast<CProgressWindowProxy*>(context);
    if (!self)
        return TRUE;
    if (self->m_callbackUpdatesProgress)
        self->SetProgress(position, total);
    return self->PumpMessages() ? TRUE : FALSE;
}
