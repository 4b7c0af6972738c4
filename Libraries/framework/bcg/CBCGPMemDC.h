#pragma once
// Double buffering of one paint: drawing goes to a memory DC of the
// area's size, copied to the target when the object goes away. When no
// memory DC can be made, drawing goes straight to the target.
#include "framework/afx/CDC.h"
#include "framework/afx/CGdiObject.h"

class CWnd;

class CBCGPMemDC {
public:
    // The window's client area.
    CBCGPMemDC(CDC& dc, CWnd* window);
    CBCGPMemDC(CDC& dc, const RECT& rect);
    ~CBCGPMemDC();
    CBCGPMemDC(const CBCGPMemDC&) = delete;
    CBCGPMemDC& operator=(const CBCGPMemDC&) = delete;

    CDC& GetDC() { return m_bMemDC ? m_dcMem : m_dc; }
    BOOL IsMemDC() const { return m_bMemDC; }

private:
    void Begin();

    CDC& m_dc;
    RECT m_rect;
    CDC m_dcMem;
    CBitmap m_bmp;
    HGDIOBJ m_oldBitmap = nullptr;
    BOOL m_bMemDC = FALSE;
};
