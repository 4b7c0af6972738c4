#include "framework/bcg/CBCGPToolbarButton.h"

#include "framework/afx/CDC.h"
#include "framework/afx/CImageList.h"
#include "framework/bcg/CBCGPToolBar.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/Drawing.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBCGPToolbarButton, CObject)

CBCGPToolbarButton::CBCGPToolbarButton(UINT id, int image, LPCWSTR text)
    : m_nID(id), m_iImage(image), m_nStyle(id == 0 ? TBBS_SEPARATOR : 0), m_strText(text ? text : L"")
{
}

void CBCGPToolbarButton::CopyFrom(const CBCGPToolbarButton& source)
{
    m_nID = source.m_nID;
    m_iImage = source.m_iImage;
    m_nStyle = source.m_nStyle;
    m_strText = source.m_strText;
    m_bText = source.m_bText;
}

SIZE CBCGPToolbarButton::OnCalculateSize(CDC* dc, const SIZE& imageSize, BOOL horizontal)
{
    if (IsSeparator())
        return horizontal ? SIZE{8, imageSize.cy + 7} : SIZE{imageSize.cx + 7, 8};
    SIZE size{imageSize.cx + 7, imageSize.cy + 7};
    if (m_bText && !m_strText.IsEmpty() && dc) {
        RECT text{};
        dc->DrawText(m_strText, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        size.cx += (m_iImage >= 0 ? 4 : -imageSize.cx) + (text.right - text.left);
    }
    return size;
}

void CBCGPToolbarButton::OnDraw(CDC* dc, const RECT& rect, CBCGPToolBar* bar, UINT state)
{
    CBCGPVisualManager* manager = CBCGPVisualManager::GetInstance();
    if (IsSeparator()) {
        manager->PaintSeparator(dc, bar, rect, FALSE); // a vertical line between buttons
        return;
    }
    manager->PaintButtonInterior(dc, this, bar, rect, state);
    LONG textLeft = rect.left + 4;
    CImageList* images = bar ? bar->GetImages() : nullptr;
    if (images && m_iImage >= 0 && m_iImage < images->GetImageCount()) {
        const SIZE imageSize = bar->GetImageSize();
        const LONG top = (rect.top + rect.bottom - imageSize.cy) / 2;
        const LONG left = m_bText ? rect.left + 3 : (rect.left + rect.right - imageSize.cx) / 2;
        images->Draw(dc, m_iImage, POINT{left, top}, ILD_NORMAL);
        textLeft = left + imageSize.cx + 4;
    }
    if (m_bText && !m_strText.IsEmpty()) {
        RECT text{textLeft, rect.top, rect.right - 3, rect.bottom};
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(manager->ToolbarButtonTextColor(this, state));
        dc->DrawText(m_strText, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    manager->PaintButtonBorder(dc, this, rect, state);
}
