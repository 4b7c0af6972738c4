#pragma once
// A window's drop target. Register binds it to the window; the handlers
// get the window, the data (a COleDataObject over the dragged object), the
// MK_ key state and the point in the window's client coordinates. The
// effect a handler answers is filtered against the effects the source
// allows: a move the source does not allow becomes a copy (and a copy a
// move), falling back to a link; an effect with no allowed alternative
// becomes DROPEFFECT_NONE. OnDragScroll is asked first on every enter and
// move; an answer with DROPEFFECT_SCROLL is the effect, and the drag-over
// handler is not asked then.
#include "framework/afx/CCmdTarget.h"
#include "framework/afx/COleDataObject.h"
#include "framework/ole/OleInterfaces.h"

class CWnd;

class COleDropTarget : public CCmdTarget, public IDropTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    BOOL Register(CWnd* window);
    void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, POINT point);
    virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, POINT point);
    virtual void OnDragLeave(CWnd* window);
    virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, POINT point);
    // (DROPEFFECT)-1: not handled, OnDrop runs with the default effect.
    virtual DROPEFFECT OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT defaultEffect, DROPEFFECT allowed,
                                POINT point);
    virtual DROPEFFECT OnDragScroll(CWnd* window, DWORD keyState, POINT point);

    // Embedded in its window's object: the counts never free it.
    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

protected:
    HWND m_hWnd = nullptr;

private:
    POINT ClientPoint(POINTL screen) const;
    DROPEFFECT Ask(bool entering, DWORD keyState, POINTL point, DWORD allowed);
    COleDataObject m_data;
};

// The effect that goes through when `allowed` is what the source permits.
DROPEFFECT FilterDropEffect(DROPEFFECT wanted, DROPEFFECT allowed);
