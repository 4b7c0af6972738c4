#pragma once
// The kit's button: a framework button whose face the visual manager
// paints (push buttons, check boxes and radio buttons by their style), with
// an optional image beside or instead of the text, a highlight while the
// pointer is over it (asked for with a leave notice, so it ends when the
// pointer goes), and a repaint when the visual manager changes. Clicks,
// checks and keyboard handling stay the button control's own.
#include "framework/afx/ControlWrappers.h"
#include "framework/bcg/BCGPControlPaint.h"
#include "framework/afx/CDC.h"
#include "framework/afx/CString.h"

class CBCGPButton : public CButton {
    DECLARE_DYNCREATE(CBCGPButton)
    DECLARE_MESSAGE_MAP()
public:
    enum FlatStyle { BUTTONSTYLE_3D, BUTTONSTYLE_FLAT, BUTTONSTYLE_SEMIFLAT, BUTTONSTYLE_NOBORDERS };

    CBCGPButton() = default;
    ~CBCGPButton() override;

    // The image shown (and, while highlighted, the hot one); with
    // `autoDestroy` the button deletes them when replaced or destroyed.
    void SetImage(HBITMAP image, BOOL autoDestroy = TRUE, HBITMAP hotImage = nullptr);
    void SetImage(HICON image, BOOL autoDestroy = TRUE, HICON hotImage = nullptr);
    void SetTooltip(LPCWSTR text) { m_strTooltip = text ? text : L""; }
    const CString& GetTooltip() const { return m_strTooltip; }
    // Makes the window as large as its image and text need.
    void SizeToContent();

    BOOL IsHighlighted() const { return m_hover.IsOn(); }
    BOOL IsPressed() const;
    BOOL IsChecked() const { return GetCheck() == BST_CHECKED; }

    FlatStyle m_nFlatStyle = BUTTONSTYLE_3D;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDrawFocus = TRUE;

    // Draws the whole button into `dc` (what WM_PAINT and WM_PRINTCLIENT
    // show).
    void Render(CDC* dc);

protected:
    virtual int GetVerticalMargin() const { return 4; }
    // The face (by the visual manager), then the image and the text.
    virtual void OnDraw(CDC* dc, const RECT& rect, UINT state);
    virtual void OnDrawText(CDC* dc, const RECT& rect, const CString& text, UINT format, COLORREF color);

    void OnPaint();
    void OnMouseMove(UINT flags, POINT point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    LRESULT OnPrintClient(WPARAM dc, LPARAM);
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    LRESULT OnStateChange(WPARAM, LPARAM);

private:
    void ReleaseImages();
    SIZE ImageSize() const;
    void DrawImage(CDC* dc, int x, int y, UINT state) const;

    BCGPHoverState m_hover;
    CString m_strTooltip;
    HBITMAP m_bitmap = nullptr;
    HBITMAP m_bitmapHot = nullptr;
    HICON m_icon = nullptr;
    HICON m_iconHot = nullptr;
    BOOL m_autoDestroy = FALSE;
};
