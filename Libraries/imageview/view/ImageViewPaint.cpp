// Painting the view: the part of the page under the paint rectangle at the
// zoom, through the gamma table and the monitor's colour transform, the
// undecoded rest from the processed image, the background and the
// selection frame. A completely decoded page is drawn from the scaled
// picture cache, so that scrolling and partial repaints copy pixels.
#include "imageview/view/ImageView.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/win/RectFunctions.h"
#include "imagesource/image/Image.h"
#include "imaging/buffer/DIB.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imagingui/colour/MultiMonitorColorManager.h"
#include "platform/Sync.h"

#include <cmath>

namespace {

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r{};
    IntersectRect(&r, &a, &b);
    return r;
}

LONG CeilDiv(long long value, long long divisor) { return static_cast<LONG>((value + divisor - 1) / divisor); }

// A picture rectangle in decoded pixels to the screen at ratio u
// (ten-thousandths), shifted by minus the scroll position.
RECT ToScreen(const RECT& s, long long u, POINT scroll)
{
    RECT t{static_cast<LONG>(u * s.left / 10000), static_cast<LONG>(u * s.top / 10000), CeilDiv(u * s.right, 10000),
           CeilDiv(u * s.bottom, 10000)};
    OffsetRect(&t, -scroll.x, -scroll.y);
    return t;
}

} // namespace

ImageView::PaintGeometry ImageView::ComputePaintGeometry(const RECT& R, LONG decodedWidth, LONG decodedHeight) const
{
    PaintGeometry g;
    long long u = static_cast<long long>(zoom_ / PageScale() * 10000 + 0.5);
    // Within half a percent of the decode scale the page is copied 1:1.
    if (std::llabs(u - 10000) <= 50)
        u = 10000;
    g.ratio = std::max(1LL, u);
    u = g.ratio;
    g.source = RECT{static_cast<LONG>((scrollPos_.x + R.left) * 10000LL / u),
                    static_cast<LONG>((scrollPos_.y + R.top) * 10000LL / u),
                    std::min<LONG>(CeilDiv((scrollPos_.x + R.right) * 10000LL, u), decodedWidth),
                    std::min<LONG>(CeilDiv((scrollPos_.y + R.bottom) * 10000LL, u), decodedHeight)};
    g.source.left = std::max<LONG>(g.source.left, 0);
    g.source.top = std::max<LONG>(g.source.top, 0);
    g.target = ToScreen(g.source, u, scrollPos_);
    g.complete = !image_ || !image_->IsDecoding() || image_->GetCurrentPage() != viewPage_;
    g.decoded = RECT{0, 0, decodedWidth, decodedHeight};
    if (!g.complete)
        g.decoded = image_->GetDecodedRect();
    g.decodedOnScreen = ToScreen(g.decoded, u, scrollPos_);
    return g;
}

void ImageView::PaintCycle()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT client{};
    GetClientRect(hwnd_, &client);
    bool partial = false;
    if (dc && paint.rcPaint.right > 0 && paint.rcPaint.bottom > 0) {
        if (IsDisplaySharpeningOn() && (paint.rcPaint.right - paint.rcPaint.left < client.right ||
                                        paint.rcPaint.bottom - paint.rcPaint.top < client.bottom)) {
            partial = true;
            sharpeningAllowed_ = false;
        }
        OnPaint(paint, dc);
    }
    if (dc)
        EndPaint(hwnd_, &paint);
    if (partial) {
        sharpeningAllowed_ = true;
        SetTimer(hwnd_, kSharpenTimer, 50, nullptr);
    }
}

void ImageView::OnPaint(const PAINTSTRUCT& paint, HDC dc)
{
    if (!paintingEnabled_)
        return;
    const RECT& R = paint.rcPaint;
    ColorManagerRef manager;
    if (colourSource_) {
        manager = colourSource_->GetManagerForWindow(hwnd_);
        if (manager && manager->IsEnabled())
            manager->UpdateTransform();
        if (manager && !(manager->IsEnabled() && manager->IsReady()))
            manager.reset();
    }
    CDIBPtr page;
    if (image_) {
        page = image_->GetPageDIB(viewPage_);
        if (!page)
            page = image_->GetPageDeepDIB(viewPage_);
    }

    bool processedAsPicture = false;
    if (effectOn_ && effectWorker_) {
        if (CDIBPtr result = effectWorker_->GetResult()) {
            page = result;
            effectResult_ = result;
            effectStarted_ = false;
        } else if (processed_) {
            processedAsPicture = true;
        } else if (page && !effectStarted_ && effectNeedsStart_) {
            CDIBPtr output;
            if (effectWorker_->ApplyNow(page, output))
                SetProcessedImage(output, 2);
            processedStale_ = true;
            effectStarted_ = true;
            processedAsPicture = processed_ ? true : false;
        }
    }
    SetEvent(paintEvent_);
    repaintPending_ = false;

    if (!page && !processed_) {
        EraseBackground(dc, R);
        return;
    }
    if (rubberBand_ && !IsRectEmpty(&selection_))
        DrawFrameNow(lastFrame_);

    const LONG decodedWidth = image_ ? image_->GetDecodedWidth(viewPage_) : (page ? page->GetWidth() : 0);
    const LONG decodedHeight = image_ ? image_->GetDecodedHeight(viewPage_) : (page ? page->GetHeight() : 0);
    const PaintGeometry g = ComputePaintGeometry(R, decodedWidth, decodedHeight);
    const RECT& S = g.source;
    const RECT& T = g.target;
    const RECT& A = g.decoded;
    const RECT& screenA = g.decodedOnScreen;

    if (processedAsPicture) {
        HRGN region = CreateRectRgnIndirect(&R);
        DrawProcessedImage(dc, R, screenA, A, region, true);
        SelectClipRgn(dc, nullptr);
        DeleteObject(region);
        return;
    }
    if (!page) {
        PaintOutsideDecoded(dc, R, g);
        return;
    }

    RECT overlap{};
    if (!IsRectEmpty(&S) && IntersectRect(&overlap, &T, &R))
        PaintBitmapPage(dc, R, page, manager);

    // Everything outside the decoded area: the processed image where there
    // is one, else the background.
    const RECT decodedOnScreen = Intersect(screenA, R);
    if (!(decodedOnScreen.left == R.left && decodedOnScreen.top == R.top && decodedOnScreen.right == R.right &&
          decodedOnScreen.bottom == R.bottom))
        PaintOutsideDecoded(dc, R, g);
    if (!IsRectEmpty(&selection_))
        DrawSelectionFrame(dc, nullptr);
}

// The part of the paint rectangle outside the decoded area: the processed
// image where there is one, the background in what is left.
void ImageView::PaintOutsideDecoded(HDC dc, const RECT& R, const PaintGeometry& g)
{
    HRGN region = CreateRectRgnIndirect(&R);
    HRGN decoded = CreateRectRgnIndirect(&g.decodedOnScreen);
    CombineRgn(region, region, decoded, RGN_DIFF);
    SelectClipRgn(dc, region);
    DrawProcessedImage(dc, R, g.decodedOnScreen, g.decoded, region, false);
    EraseBackground(dc, R);
    SelectClipRgn(dc, nullptr);
    DeleteObject(decoded);
    DeleteObject(region);
}

// Draws the page bitmap under the paint rectangle, clipped to the decoded
// area, by the first of: the sharpened result, a plain copy, fast
// sampling, an enlargement, a reduction.
void ImageView::PaintBitmapPage(HDC dc, const RECT& R, const CDIBPtr& page, const ColorManagerRef& manager)
{
    const LONG decodedWidth = page->GetWidth(), decodedHeight = page->GetHeight();
    const PaintGeometry g = ComputePaintGeometry(R, decodedWidth, decodedHeight);
    const RECT& S = g.source;
    const RECT& T = g.target;
    const RECT& screenA = g.decodedOnScreen;
    const long long u = g.ratio;
    const bool complete = g.complete;
    if (IsRectEmpty(&S))
        return;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, screenA.left, screenA.top, screenA.right, screenA.bottom);

    ViewDrawOptions options;
    options.gamma = gamma_ != 1.0 ? gammaTable_.get() : nullptr;
    options.transform = manager.get();
    options.warnings = ExposureWarnings{warnHighlights_, warnShadows_, highlightThreshold_, shadowThreshold_};
    const LONG tw = T.right - T.left, th = T.bottom - T.top, sw = S.right - S.left, sh = S.bottom - S.top;
    const bool sameSize = tw == sw && th == sh;
    const bool sharpen = IsDisplaySharpeningOn() && sharpeningAllowed_ && zoom_ < 1 && image_ &&
                         image_->IsPageDecoded(viewPage_);

    // 1. The sharpened result, once after the worker reported it.
    if (sharpener_ && IsDisplaySharpeningOn() && sharpeningAllowed_ && !sharpenedDrawn_) {
        if (CDIBPtr result = sharpener_->GetResult()) {
            KillTimer(hwnd_, kSharpenTimer);
            if (zoom_ < 1) {
                if (sharpener_->GetReducedImage()) {
                    ViewRows rows;
                    if (ScaleRegion(result, result->GetRect(), result->GetWidth(), result->GetHeight(),
                                    ViewScaling::Replicate, ViewDrawOptions{}, rows))
                        rows.BlitAll(dc, T.left, T.top);
                } else {
                    DrawBitmapReplicated(dc, T, S, result, ViewDrawOptions{});
                }
                sharpenedDrawn_ = true;
                RestoreDC(dc, saved);
                return;
            }
        }
    }
    sharpenedDrawn_ = false;

    // The whole decoded page scaled once, when it is complete and the
    // scaled picture is small enough; paints then copy from it.
    ViewScaling scaling = ViewScaling::Reduce;
    const bool enlarging = tw >= sw && th >= sh && (tw > sw || th > sh);
    bool draw = true;
    if (sameSize) {
        scaling = ViewScaling::Replicate;
    } else if (fastSampling_) {
        scaling = ViewScaling::FastSample;
    } else if (enlarging) {
        if (u > 30000 && !options.warnings.On()) {
            scaling = resampleLevel_ == 0 ? ViewScaling::Interpolate : ViewScaling::Replicate;
        } else if (resampleLevel_ == 1 || options.warnings.On()) {
            scaling = ViewScaling::Replicate;
            draw = !image_ || image_->IsDecoding() || image_->IsPageDecoded(viewPage_);
        } else {
            scaling = ViewScaling::Interpolate;
        }
    }
    const bool plainCopy = sameSize && !manager && !options.warnings.On() && gamma_ == 1.0;
    ViewRows direct;
    bool cached = false;
    if (draw) {
        if (complete && !plainCopy) {
            ScaledPictureKey key;
            key.buffer = page.Get();
            key.sourceWidth = decodedWidth;
            key.sourceHeight = decodedHeight;
            key.width = CeilDiv(u * decodedWidth, 10000);
            key.height = CeilDiv(u * decodedHeight, 10000);
            key.scaling = scaling;
            key.gamma = gamma_;
            key.transform = manager.get();
            key.warnings = options.warnings;
            cached = cache_.Prepare(key, page, options);
            if (cached)
                cache_.Draw(dc, Intersect(T, R), scrollPos_);
        }
        if (!cached && ScaleRegion(page, S, tw, th, scaling, options, direct))
            direct.BlitAll(dc, T.left, T.top);
    }
    if (sharpen && sharpener_) {
        const bool reduction = !sameSize && !enlarging && !fastSampling_;
        if (!reduction) {
            sharpener_->Start(page, CDIBPtr(), T, S, SIZE{sw, sh}, 0);
        } else if (complete) {
            // The sharpener works on the reduced picture as drawn.
            const CDIBPtr drawn =
                cached ? cache_.Rows().CopyToBuffer(RECT{T.left + scrollPos_.x, T.top + scrollPos_.y,
                                                         T.right + scrollPos_.x, T.bottom + scrollPos_.y})
                       : direct.CopyToBuffer(RECT{0, 0, tw, th});
            if (drawn)
                sharpener_->Start(drawn, CDIBPtr(), T, S, SIZE{sw, sh},
                                  drawn->GetWidth() < decodedWidth || drawn->GetHeight() < decodedHeight ? 1 : 0);
        }
    }
    RestoreDC(dc, saved);
}

void ImageView::DrawProcessedImage(HDC dc, RECT target, const RECT& decodedOnScreen, const RECT& decoded, HRGN clip,
                                   bool primary)
{
    if (primary && effectWorker_ && !effectStarted_ && !processedStale_ && processed_) {
        CDIBPtr output;
        if (effectWorker_->ApplyNow(processed_, output)) {
            processed_ = output;
            effectStarted_ = true;
        }
        processedStale_ = true;
    }
    if (!processed_ || !image_)
        return;
    const LONG dw = image_->GetDecodedWidth(viewPage_), dh = image_->GetDecodedHeight(viewPage_);
    if (dw <= 0 || dh <= 0)
        return;
    if (!primary && decoded.left <= 0 && decoded.top <= 0 && decoded.right >= dw && decoded.bottom >= dh)
        return;
    if (!primary) {
        if (decoded.left <= 0 && decoded.right >= dw) {
            if (decoded.top <= 0)
                target.top = std::max(target.top, decodedOnScreen.bottom);
            else
                target.bottom = std::min(target.bottom, decodedOnScreen.top);
        } else if (decoded.top <= 0 && decoded.bottom >= dh) {
            if (decoded.left <= 0)
                target.left = std::max(target.left, decodedOnScreen.right);
            else
                target.right = std::min(target.right, decodedOnScreen.left);
        }
    }
    if (IsRectEmpty(&target))
        return;
    const LONG pw = processed_->GetWidth(), ph = processed_->GetHeight();
    const LONG W = std::max(1, image_->GetPageWidth(viewPage_)), H = std::max(1, image_->GetPageHeight(viewPage_));
    auto mapDown = [&](LONG screen, LONG scroll, LONG size, LONG page) {
        const long long v = static_cast<long long>(size) * static_cast<long long>((screen + scroll) / zoom_) / page;
        return static_cast<LONG>(v < 1 ? 0 : v);
    };
    auto mapUp = [&](LONG screen, LONG scroll, LONG size, LONG page) {
        const long long pagePixel = static_cast<long long>((screen + scroll) / zoom_ + 0.9);
        return static_cast<LONG>(std::min<long long>(size, (pagePixel * size + page - 1) / page));
    };
    const RECT source{mapDown(target.left, scrollPos_.x, pw, W), mapDown(target.top, scrollPos_.y, ph, H),
                      mapUp(target.right, scrollPos_.x, pw, W), mapUp(target.bottom, scrollPos_.y, ph, H)};
    const RECT destination{static_cast<LONG>(std::floor(static_cast<double>(W) * source.left / pw) * zoom_) - scrollPos_.x,
                           static_cast<LONG>(std::floor(static_cast<double>(H) * source.top / ph) * zoom_) - scrollPos_.y,
                           static_cast<LONG>(std::ceil(static_cast<double>(W) * source.right / pw) * zoom_ + 0.9) -
                               scrollPos_.x,
                           static_cast<LONG>(std::ceil(static_cast<double>(H) * source.bottom / ph) * zoom_ + 0.9) -
                               scrollPos_.y};
    if (IsRectEmpty(&destination) || IsRectEmpty(&source))
        return;
    ViewDrawOptions options;
    options.gamma = gamma_ != 1.0 ? gammaTable_.get() : nullptr;
    const LONG dwidth = destination.right - destination.left, dheight = destination.bottom - destination.top;
    const LONG swidth = source.right - source.left, sheight = source.bottom - source.top;
    if (dwidth < swidth) {
        if (dheight <= sheight)
            DrawBitmapReduced(dc, destination, source, processed_, options, nullptr);
    } else if (dheight < sheight) {
        return;
    } else if (processedDrawMode_ == 1) {
        DrawBitmapReplicated(dc, destination, source, processed_, options);
    } else {
        DrawBitmapInterpolated(dc, destination, source, processed_, options);
    }
    if (clip) {
        HRGN drawn = CreateRectRgnIndirect(&destination);
        CombineRgn(clip, clip, drawn, RGN_DIFF);
        DeleteObject(drawn);
        SelectClipRgn(dc, clip);
    }
}

BOOL ImageView::EraseBackground(HDC dc, const RECT& rect)
{
    RECT window{};
    GetWindowRect(hwnd_, &window);
    POINT origin{window.left, window.top};
    if (parent_)
        ScreenToClient(parent_, &origin);
    origin.x += scrollPos_.x;
    origin.y += scrollPos_.y;
    if (backgroundImage_ && TileBackgroundImage(dc, rect, origin.x, origin.y))
        return TRUE;
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    return FillRect(dc, &rect, backgroundBrush_) != 0;
}

BOOL ImageView::TileBackgroundImage(HDC dc, const RECT& rect, int originX, int originY)
{
    if (!backgroundImage_->IsPageDecoded(0) && backgroundImage_->Decode(0) != 0)
        return FALSE;
    const CDIBPtr tile = backgroundImage_->GetPageDIB(0);
    if (!tile || tile->GetWidth() <= 0 || tile->GetHeight() <= 0)
        return FALSE;
    const LONG w = tile->GetWidth(), h = tile->GetHeight();
    ViewRows rows;
    if (!ScaleRegion(tile, tile->GetRect(), w, h, ViewScaling::Replicate, ViewDrawOptions{}, rows))
        return FALSE;
    const LONG offsetX = ((originX % w) + w) % w, offsetY = ((originY % h) + h) % h;
    for (LONG y = rect.top; y < rect.bottom;) {
        const LONG sy = (y + offsetY) % h;
        const LONG rowsHere = std::min(h - sy, rect.bottom - y);
        for (LONG x = rect.left; x < rect.right;) {
            const LONG sx = (x + offsetX) % w;
            const LONG columns = std::min(w - sx, rect.right - x);
            rows.Blit(dc, x, y, RECT{sx, sy, sx + columns, sy + rowsHere});
            x += columns;
        }
        y += rowsHere;
    }
    return TRUE;
}
