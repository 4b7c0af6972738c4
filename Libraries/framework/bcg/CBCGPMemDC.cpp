#include "framework/bcg/CBCGPMemDC.h"

#include "framework/afx/CWnd.h"

namespace {

RECT ClientOf(CWnd* window)
{
    RECT r{};
    if (window)
        window->GetClientRect(&r);
    return r;
}

} // namespace

CBCGPMemDC::CBCGPMemDC(CDC& dc, CWnd* window) : m_dc(dc), m_rect(ClientOf(window))
{
    Begin();
}

CBCGPMemDC::CBCGPMemDC(CDC& dc, const RECT& rect) : m_dc(dc), m_rect(rect)
{
    Begin();
}

void CBCGPMemDC::Begin()
{
    const int w = m_rect.right - m_rect.left, h = m_rect.bottom - m_rect.top;
    if (w <= 0 || h <= 0 || !m_dcMem.CreateCompatibleDC(&m_dc) ||
        !m_bmp.CreateCompatibleBitmap(m_dc.GetSafeHdc(), w, h))
        return;
    m_oldBitmap = m_dcMem.SelectObject(m_bmp.m_hObject);
    // The memory DC shows the area at its own coordinates.
    SetViewportOrgEx(m_dcMem.GetSafeHdc(), -m_rect.left, -m_rect.top, nullptr);
    m_bMemDC = TRUE;
}

CBCGPMemDC::~CBCGPMemDC()
{
    if (!m_bMemDC)
        return;
    SetViewportOrgEx(m_dcMem.GetSafeHdc(), 0, 0, nullptr);
    m_dc.BitBlt(m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, &m_dcMem, 0, 0, SRCCOPY);
    m_dcMem.SelectObject(m_oldBitmap);
}
