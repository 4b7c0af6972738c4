#include "framework/afx/CImageList.h"

#include <utility>

IMPLEMENT_DYNAMIC(CImageList, CObject)

// Asking makes the image-list tables before this object, so that they
// outlive it.
CImageList::CImageList() { ::ImageList_GetImageCount(nullptr); }

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    return Attach(::ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(CImageList* source)
{
    return source ? Attach(::ImageList_Duplicate(source->m_hImageList)) : FALSE;
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    if (!list || m_hImageList)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach() { return std::exchange(m_hImageList, nullptr); }

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    return ::ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return ::ImageList_Add(m_hImageList, image ? image->m_hObject : nullptr, mask ? mask->m_hObject : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF maskColor)
{
    return ::ImageList_AddMasked(m_hImageList, image ? image->m_hObject : nullptr, maskColor);
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask)
{
    return ::ImageList_Replace(m_hImageList, index, image ? image->m_hObject : nullptr,
                               mask ? mask->m_hObject : nullptr);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style)
{
    return dc ? ::ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style) : FALSE;
}
