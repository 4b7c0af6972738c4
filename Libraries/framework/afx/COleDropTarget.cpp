#include "framework/afx/COleDropTarget.h"

#include "framework/afx/CWnd.h"
#include "framework/ole/DragDrop.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

DROPEFFECT FilterDropEffect(DROPEFFECT wanted, DROPEFFECT allowed)
{
    const DROPEFFECT scroll = wanted & DROPEFFECT_SCROLL;
    const DROPEFFECT effect = wanted & ~DROPEFFECT_SCROLL;
    if (effect == DROPEFFECT_NONE || (effect & allowed) == effect)
        return wanted;
    DROPEFFECT alternative = DROPEFFECT_NONE;
    if (effect == DROPEFFECT_MOVE || effect == DROPEFFECT_COPY) {
        const DROPEFFECT other = effect == DROPEFFECT_MOVE ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        if (allowed & other)
            alternative = other;
        else if (allowed & DROPEFFECT_LINK)
            alternative = DROPEFFECT_LINK;
    }
    return alternative | (alternative ? scroll : 0);
}

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* window)
{
    if (!window || !window->m_hWnd || m_hWnd)
        return FALSE;
    if (RegisterDragDrop(window->m_hWnd, this) != S_OK)
        return FALSE;
    m_hWnd = window->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd)
        RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    m_data.Release();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, POINT) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, POINT) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, POINT) { return FALSE; }

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, POINT)
{
    return static_cast<DROPEFFECT>(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, POINT) { return DROPEFFECT_NONE; }

HRESULT COleDropTarget::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

POINT COleDropTarget::ClientPoint(POINTL screen) const
{
    POINT p{screen.x, screen.y};
    ::ScreenToClient(m_hWnd, &p);
    return p;
}

DROPEFFECT COleDropTarget::Ask(bool entering, DWORD keyState, POINTL point, DWORD allowed)
{
    CWnd* window = CWnd::FromHandle(m_hWnd);
    if (!window)
        return DROPEFFECT_NONE;
    const POINT p = ClientPoint(point);
    const DROPEFFECT scroll = OnDragScroll(window, keyState, p);
    if (scroll & DROPEFFECT_SCROLL)
        return FilterDropEffect(scroll, allowed);
    const DROPEFFECT wanted =
        entering ? OnDragEnter(window, &m_data, keyState, p) : OnDragOver(window, &m_data, keyState, p);
    return FilterDropEffect(wanted, allowed);
}

HRESULT COleDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    m_data.Attach(data);
    *effect = Ask(true, keyState, point, *effect);
    return S_OK;
}

HRESULT COleDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    *effect = Ask(false, keyState, point, *effect);
    return S_OK;
}

HRESULT COleDropTarget::DragLeave()
{
    if (CWnd* window = CWnd::FromHandle(m_hWnd))
        OnDragLeave(window);
    m_data.Release();
    return S_OK;
}

HRESULT COleDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    const DWORD allowed = *effect;
    m_data.Attach(data);
    CWnd* window = CWnd::FromHandle(m_hWnd);
    DROPEFFECT result = DROPEFFECT_NONE;
    if (window) {
        const POINT p = ClientPoint(point);
        const DROPEFFECT defaultEffect = FilterDropEffect(OnDragOver(window, &m_data, keyState, p), allowed);
        result = OnDropEx(window, &m_data, defaultEffect, allowed, p);
        if (result == static_cast<DROPEFFECT>(-1)) {
            result = defaultEffect;
            // The window may be gone after the handlers ran.
            window = CWnd::FromHandle(m_hWnd);
            if (result != DROPEFFECT_NONE && (!window || !OnDrop(window, &m_data, result, p)))
                result = DROPEFFECT_NONE;
        }
    }
    m_data.Release();
    *effect = result & ~DROPEFFECT_SCROLL;
    return S_OK;
}
