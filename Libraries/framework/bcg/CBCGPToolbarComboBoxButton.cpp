#include "framework/bcg/CBCGPToolbarComboBoxButton.h"

#include "framework/bcg/CBCGPToolBar.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBCGPToolbarComboBoxButton, CBCGPToolbarButton)

CBCGPToolbarComboBoxButton::CBCGPToolbarComboBoxButton(UINT id, int image, DWORD style, int width)
    : CBCGPToolbarButton(id, image), m_iWidth(std::max(width, 20)), m_dwStyle(style)
{
}

CBCGPToolbarComboBoxButton::~CBCGPToolbarComboBoxButton()
{
    if (m_pCombo && m_pCombo->m_hWnd)
        m_pCombo->DestroyWindow();
}

void CBCGPToolbarComboBoxButton::CopyFrom(const CBCGPToolbarButton& source)
{
    CBCGPToolbarButton::CopyFrom(source);
    if (const auto* combo = dynamic_cast<const CBCGPToolbarComboBoxButton*>(&source)) {
        m_items = combo->m_items;
        m_iSelected = combo->m_iSelected;
        m_iWidth = combo->m_iWidth;
        m_dwStyle = combo->m_dwStyle;
        FillCombo();
    }
}

SIZE CBCGPToolbarComboBoxButton::OnCalculateSize(CDC*, const SIZE& imageSize, BOOL)
{
    return SIZE{m_iWidth, imageSize.cy + 7};
}

void CBCGPToolbarComboBoxButton::OnDraw(CDC* dc, const RECT& rect, CBCGPToolBar* bar, UINT)
{
    // The combo box covers the button; the bar's face shows around it.
    CBCGPVisualManager::GetInstance()->PaintBarBackground(dc, bar, rect, rect);
}

void CBCGPToolbarComboBoxButton::OnChangeParentWnd(CWnd* bar)
{
    if (m_pCombo && m_pCombo->m_hWnd)
        m_pCombo->DestroyWindow();
    m_pCombo.reset();
    if (!bar || !bar->m_hWnd)
        return;
    auto combo = std::make_unique<CComboBox>();
    const RECT place{m_rect.left, m_rect.top, m_rect.left + m_iWidth, m_rect.top + 200};
    if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | m_dwStyle, place, bar, m_nID))
        return;
    combo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    m_pCombo = std::move(combo);
    FillCombo();
}

void CBCGPToolbarComboBoxButton::OnMove()
{
    if (m_pCombo && m_pCombo->m_hWnd)
        m_pCombo->MoveWindow(m_rect.left, m_rect.top, m_rect.right - m_rect.left, 200);
}

BOOL CBCGPToolbarComboBoxButton::NotifyCommand(HWND control, int code)
{
    if (!m_pCombo || control != m_pCombo->m_hWnd)
        return FALSE;
    m_iSelected = m_pCombo->GetCurSel();
    // The choice is final when the list closes on it.
    return code == CBN_SELENDOK;
}

int CBCGPToolbarComboBoxButton::AddItem(LPCWSTR text, DWORD_PTR data)
{
    m_items.push_back(Item{text ? text : L"", data});
    if (m_pCombo && m_pCombo->m_hWnd) {
        const int index = m_pCombo->AddString(m_items.back().text);
        m_pCombo->SetItemData(index, data);
    }
    return GetCount() - 1;
}

CString CBCGPToolbarComboBoxButton::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].text : CString();
}

DWORD_PTR CBCGPToolbarComboBoxButton::GetItemData(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].data : 0;
}

BOOL CBCGPToolbarComboBoxButton::SelectItem(int index)
{
    if (index < -1 || index >= GetCount())
        return FALSE;
    m_iSelected = index;
    if (m_pCombo && m_pCombo->m_hWnd)
        m_pCombo->SetCurSel(index);
    return TRUE;
}

void CBCGPToolbarComboBoxButton::FillCombo()
{
    if (!m_pCombo || !m_pCombo->m_hWnd)
        return;
    m_pCombo->ResetContent();
    for (const Item& item : m_items) {
        const int index = m_pCombo->AddString(item.text);
        m_pCombo->SetItemData(index, item.data);
    }
    m_pCombo->SetCurSel(m_iSelected);
}
