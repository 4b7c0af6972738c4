#pragma once
// The wizard's page view: one address may name several link texts, and
// each posts its command, in a fixed order.
#include "app/wizard/CStartupBaseCtrl.h"

class CStartupHTMLCtrl : public CStartupBaseCtrl {
protected:
    void OnStartupLink(const std::wstring& address) override;
};
