#pragma once
// The object behind an HDC: its target (a memory bitmap, a window's host
// during painting, or a scratch surface) and the GDI state that drawing
// reads. Each drawing call opens a painter with that state (DrawScope).
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObject.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QRegion>
#include <QTransform>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    POINT position{0, 0};
    POINT viewportOrigin{0, 0};
    POINT windowOrigin{0, 0};
    POINT brushOrigin{0, 0};
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    // In device coordinates; none means unclipped.
    std::optional<QRegion> clip;
    int graphicsMode = 1;  // GM_COMPATIBLE
    QTransform world;      // world to page; identity outside the advanced mode
};

class DeviceContext {
public:
    enum class Kind { Memory, Window, Scratch, Metafile };

    Kind kind = Kind::Memory;
    HWND hwnd = nullptr;
    QPointer<QWidget> widget; // while painting a window
    QPoint clientOffset;      // of the client area within the widget
    QRegion paintRegion;      // widget coordinates
    QImage scratch;           // target of a DC with nothing to draw on
    // A window DC outside painting draws on a copy of what the window shows
    // (taken at the first drawing or read) at `overlayAt` in its host; what
    // was drawn joins the window's overlay when the DC is released.
    bool overlayPending = false;
    bool overlayTaken = false;
    QPoint overlayAt;
    QImage overlayPainted;
    QImage overlayScreen;
    DcState state;
    std::vector<DcState> saved;
    // A metafile DC records each drawing call as a picture, in order, with
    // the device pixels the calls may have touched; its surface is the
    // reference device's size and resolution. The frame (0.01 mm) is the
    // one the recording was asked for, if any.
    std::vector<QByteArray> recorded;
    QRect recordedBounds;
    QSize metafileSize;
    int metafileDpi = 96;
    std::optional<RECT> metafileFrame;

    // The selected bitmap of a memory DC, if any.
    BitmapObject* Bitmap() const;
    // Size of the drawing surface in device pixels.
    QSize DeviceSize() const;
    // Device coordinates of a logical point (world transform, then origins).
    QPoint ToDevice(QPoint logical) const;
    QTransform LogicalToDevice() const;
    int Dpi() const;

    QPen CurrentPen() const;
    QBrush CurrentBrush() const;
    QFont CurrentFont() const;
    // Takes the window's content for a window DC outside painting.
    void TakeWindowContent();
    // The logical content of a memory DC (for blits and GetPixel).
    QImage SourceImage() const;
};

namespace DcTable {
HDC Add(std::shared_ptr<DeviceContext> dc);
std::shared_ptr<DeviceContext> Find(HDC dc);
void Remove(HDC dc);
} // namespace DcTable

// One drawing operation: a painter in logical coordinates with the DC's
// clip, and, on a 32-bit DIB section, the alpha rule applied to the pixels
// the operation changed. `bounds` (logical) must cover what is drawn.
class DrawScope {
public:
    // `gdiAlpha` false draws straight into a 32-bit bitmap's premultiplied
    // view, keeping alpha (for alpha blending).
    DrawScope(DeviceContext& dc, const QRect& bounds, bool gdiAlpha = true);
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;
    bool Ok() const { return ok_; }
    QPainter& Painter() { return painter_; }

private:
    DeviceContext& dc_;
    QImage surface_;
    QPicture picture_;  // what a metafile DC's call draws
    QRect recordBounds_;
    QPainter painter_;
    bool ok_ = false;
    bool direct_ = true; // drawing straight into the bitmap's memory
    QRect guarded_; // memory rows/columns whose alpha is watched
    std::vector<QRgb> before_;
};
