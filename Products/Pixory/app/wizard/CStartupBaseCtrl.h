#pragma once
// A page view of the start-up wizard: the wizard's "startup://" links never
// load; they become messages posted to the window to notify (the wizard).
// Every other address loads inside the view.
#include "framework/html/CWebApp.h"

class CStartupBaseCtrl : public CWebApp {
public:
    HWND m_notify = nullptr;

protected:
    void OnBeforeNavigate(LPCWSTR address, BOOL* cancel) override;
    // Posts the link's messages to the window to notify.
    virtual void OnStartupLink(const std::wstring& address) = 0;
};
