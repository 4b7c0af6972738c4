#pragma once
// The wizard's menu view: its links choose the page (and panel) to show.
#include "app/wizard/CStartupBaseCtrl.h"

class CStartupMenuBarCtrl : public CStartupBaseCtrl {
protected:
    void OnStartupLink(const std::wstring& address) override;
};
