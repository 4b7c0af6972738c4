#pragma once
// The base of every change notification that an Observable hands to its
// observers. The kind code says what changed; each notification class (named
// with the ending "UT") adds the data of its kind. The sender owns the
// notification: observers read it during the call and keep nothing of it.
#include "platform/WinTypes.h"

class UpdateType {
public:
    explicit UpdateType(LONG kind) : m_kind(kind) {}
    virtual ~UpdateType() = default;

    LONG GetKind() const { return m_kind; }

protected:
    UpdateType(const UpdateType&) = default;
    UpdateType& operator=(const UpdateType&) = default;

    LONG m_kind;
};
