#include "framework/afx/CGdiObject.h"

#include "framework/res/Resources.h"

#include <map>
#include <memory>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {
using TemporaryKey = std::pair<HGDIOBJ, const CRuntimeClass*>;
thread_local std::map<TemporaryKey, std::unique_ptr<CGdiObject>> t_temporary;
}

CGdiObject::~CGdiObject()
{
    if (!m_stock && !m_temporary && m_hObject)
        ::DeleteObject(m_hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    m_stock = false;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    m_stock = false;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    const BOOL deleted = m_stock ? TRUE : ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    m_stock = false;
    return deleted;
}

BOOL CGdiObject::CreateStockObject(int which)
{
    if (m_hObject)
        return FALSE;
    m_hObject = ::GetStockObject(which);
    m_stock = m_hObject != nullptr;
    return m_hObject ? TRUE : FALSE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return TemporaryOf<CGdiObject>(object); }

CGdiObject* CGdiObject::FindTemporary(HGDIOBJ object, const CRuntimeClass* kind)
{
    auto it = t_temporary.find(TemporaryKey{object, kind});
    return it == t_temporary.end() ? nullptr : it->second.get();
}

void CGdiObject::AddTemporary(CGdiObject* object, const CRuntimeClass* kind)
{
    t_temporary[TemporaryKey{object->m_hObject, kind}].reset(object);
}

void CGdiObject::DeleteTempMap()
{
    t_temporary.clear(); // temporaries never delete their handle
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(id))));
}
