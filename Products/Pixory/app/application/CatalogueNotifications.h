#pragma once
// What the catalogue layer hands to the handlers the application registers
// with it once a change is committed. The catalogue layer is not there yet;
// these records are its side of the seam and move to it when it lands.
#include "platform/WinTypes.h"

#include <string>
#include <vector>

class CNotification {
public:
    explicit CNotification(LONG kind) : m_kind(kind) {}
    virtual ~CNotification() = default;

    LONG GetKind() const { return m_kind; }

    std::wstring catalogueName;
    std::vector<DWORD> values;

private:
    LONG m_kind;
};

// Kind 1: a committed change of the catalogue.
constexpr LONG kCatalogueUpdateNotification = 1;

class CDBUpdateNotif : public CNotification {
public:
    CDBUpdateNotif() : CNotification(kCatalogueUpdateNotification) {}

    // Which areas changed; 0 announces nothing.
    DWORD changeMask = 0;
    // 1: delivered asynchronously (posted); 0: the deliverer waits.
    DWORD postFlag = 1;
};

class CNotificationHandlers {
public:
    virtual ~CNotificationHandlers() = default;
    virtual BOOL Notify(CNotification* notification) = 0;
};
