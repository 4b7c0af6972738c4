#pragma once
// A notification that is passed on to the windows of the other modes: each
// receiver gets its own copy, made by Clone.
#include "common/observers/UpdateType.h"

class CrossModeUpdate : public UpdateType {
public:
    explicit CrossModeUpdate(LONG kind) : UpdateType(kind) {}

    // A new copy of this notification, owned by the caller.
    virtual CrossModeUpdate* Clone() const = 0;

    // Set on a copy that was already passed on, so it is not passed on again.
    BOOL IsForwarded() const { return m_forwarded; }
    void SetForwarded(BOOL forwarded) { m_forwarded = forwarded ? TRUE : FALSE; }

protected:
    CrossModeUpdate(const CrossModeUpdate&) = default;
    CrossModeUpdate& operator=(const CrossModeUpdate&) = default;

    BOOL m_forwarded = FALSE;
};
