#pragma once
// The drop source of a drag: it decides whether the drag goes on. The
// standard one cancels on Escape and on a pressed right button while the
// left one drags, and drops when the left button is let go.
#include "framework/afx/CCmdTarget.h"
#include "framework/ole/OleInterfaces.h"

class COleDropSource : public CCmdTarget, public IDropSource {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource() = default;

    virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    virtual HRESULT GiveFeedback(DWORD effect) override;

    // Embedded: the counts never free the object.
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
};
