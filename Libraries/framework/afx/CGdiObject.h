#pragma once
// Drawing objects owned by framework objects: a CPen, CBrush, CFont,
// CBitmap or CRgn deletes its handle when it goes away unless detached.
// FromHandle gives a temporary object for a handle that has none (as
// CDC::SelectObject returns the previous object); temporaries never
// delete their handle and are dropped by DeleteTempMap at idle time.
#include "framework/afx/CObject.h"
#include "framework/gdi/GdiObjects.h"

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID out) const { return ::GetObjectW(m_hObject, size, out); }
    BOOL CreateStockObject(int which);

    static CGdiObject* FromHandle(HGDIOBJ object);
    static void DeleteTempMap();

protected:
    // The temporary object of `object`, made as a T on first use.
    template <typename T>
    static T* TemporaryOf(HGDIOBJ object);
    static CGdiObject* FindTemporary(HGDIOBJ object, const CRuntimeClass* kind);
    static void AddTemporary(CGdiObject* object, const CRuntimeClass* kind);
    bool m_stock = false;
    bool m_temporary = false;
};

template <typename T>
T* CGdiObject::TemporaryOf(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    if (CGdiObject* found = FindTemporary(object, T::GetThisClass()))
        return static_cast<T*>(found);
    auto* made = new T;
    made->m_hObject = object;
    made->m_temporary = true;
    AddTemporary(made, T::GetThisClass());
    return made;
}

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    // A cosmetic or geometric pen (ExtCreatePen).
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr)
    {
        return Attach(::ExtCreatePen(static_cast<DWORD>(style), static_cast<DWORD>(width), brush,
                                     static_cast<DWORD>(styleCount), styles));
    }
    static CPen* FromHandle(HPEN pen) { return TemporaryOf<CPen>(pen); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
    static CBrush* FromHandle(HBRUSH brush) { return TemporaryOf<CBrush>(brush); }
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    BOOL CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
    static CFont* FromHandle(HFONT font) { return TemporaryOf<CFont>(font); }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitCount, bits));
    }
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height)
    {
        return Attach(::CreateCompatibleBitmap(dc, width, height));
    }
    // The bitmap of that number from the registered resource modules.
    BOOL LoadBitmap(UINT id);
    int GetBitmap(BITMAP* out) const { return GetObject(static_cast<int>(sizeof(BITMAP)), out); }
    static CBitmap* FromHandle(HBITMAP bitmap) { return TemporaryOf<CBitmap>(bitmap); }
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom) { return Attach(::CreateRectRgn(left, top, right, bottom)); }
    BOOL CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        return ::CombineRgn(m_hObject, a ? a->m_hObject : nullptr, b ? b->m_hObject : nullptr, mode);
    }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(m_hObject, x, y); }
    int GetRgnBox(RECT* box) const { return ::GetRgnBox(m_hObject, box); }
    BOOL OffsetRgn(int dx, int dy) { return ::OffsetRgn(m_hObject, dx, dy); }
    static CRgn* FromHandle(HRGN region) { return TemporaryOf<CRgn>(region); }
};
