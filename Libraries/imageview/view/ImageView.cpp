#include "imageview/view/ImageView.h"

#include "common/diagnostics/DebugTrace.h"
#include "common/diagnostics/OsVersion.h"
#include "commonui/drawing/DrawingHelpers.h"
#include "commonui/window/ScrollWindowAndInvalidate.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/Cursors.h"
#include "framework/user/Gestures.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/MouseTracking.h"
#include "framework/win/NotifyRecords.h"
#include "imageview/view/SelectionHandles.h"
#include "imaging/buffer/DIB.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "imagesource/components/IImage.h"
#include "imagesource/image/Image.h"
#include "imaging/filters/gamma/GammaTable.h"
#include "imagingui/colour/MultiMonitorColorManager.h"
#include "platform/Sync.h"

#include <cmath>

namespace {

constexpr wchar_t kClassName[] = L"ImageViewWndClass";
constexpr UINT kQueryNewPalette = 0x030F;
constexpr UINT kPaletteChanged = 0x0311;

// The program's cursor, or a system cursor of the same role when the
// module has none.
HCURSOR LoadProgramCursor(HINSTANCE instance, WORD id, WORD fallback)
{
    HCURSOR cursor = instance ? LoadCursorW(instance, MAKEINTRESOURCEW(id)) : nullptr;
    return cursor ? cursor : LoadCursorW(nullptr, MAKEINTRESOURCEW(fallback));
}

bool RegisterViewClass(HINSTANCE instance)
{
    if (FindWindowClass(kClassName))
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &ImageViewWndProc;
    wc.cbWndExtra = 8;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
}

int RoundToInt(double value) { return static_cast<int>(std::floor(value + 0.5)); }

} // namespace

LRESULT ImageViewWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* view = create ? static_cast<ImageView*>(create->lpCreateParams) : nullptr;
        if (view) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
            view->hwnd_ = hwnd;
        }
    }
    auto* view = reinterpret_cast<ImageView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (view)
        return view->WindowProc(hwnd, message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

ImageView::ImageView(HINSTANCE instance, HWND parent)
    : instance_(instance), parent_(parent), gammaTable_(std::make_unique<GammaTable>())
{
    paintEvent_ = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    stopEvent_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    decodeDone_ = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    cursorPan_ = LoadProgramCursor(instance, 3201, IDC_SIZEALL);
    cursorHand_ = LoadProgramCursor(instance, 3202, IDC_HAND);
    cursorSelect_ = LoadProgramCursor(instance, 3203, IDC_CROSS);
    cursorZoom_ = LoadProgramCursor(instance, 3204, IDC_UPARROW);
    cursorArrow_ = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    cursorBusy_ = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_APPSTARTING));
    backgroundBrush_ = CreateSolidBrush(RGB(0, 0, 0));
    gammaTable_->Build(gamma_);
    RECT client{};
    if (parent)
        GetClientRect(parent, &client);
    if (RegisterViewClass(instance))
        CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom, parent, nullptr,
                        instance, this);
    if (!hwnd_)
        DebugTraceLastError(L"ImageView: failed to create window");
    if (const auto& make = ImageViewCompanions().makeSharpener)
        sharpener_ = make();
    if (sharpener_)
        sharpener_->SetEnabled(false);
}

ImageView::~ImageView()
{
    StopDecodeThread();
    // A decode thread abandoned after the bounded wait still reads this
    // object: it is not freed before the thread has let go of it.
    WaitForSingleObject(decodeDone_, INFINITE);
    sharpener_.reset();
    effectWorker_.reset();
    effectResult_.Release();
    CloseHandle(paintEvent_);
    CloseHandle(stopEvent_);
    CloseHandle(decodeDone_);
    if (hwnd_ && IsWindow(hwnd_)) {
        // The window must not reach a half-destroyed object.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    DeleteObject(backgroundBrush_);
}

void ImageView::Release()
{
    delete this;
}

int ImageView::SetImageInterface(IImage* image, DWORD flags, int page)
{
    std::shared_ptr<Image> shared;
    if (image)
        image->GetSharedImage(shared);
    return SetImage(shared, flags, page);
}

double ImageView::GetZoom() const
{
    return zoom_;
}

HWND ImageView::GetWindow() const
{
    return hwnd_;
}

void ImageView::OnDecodeProgress() {}

int ImageView::ReservedHook()
{
    return 0;
}

void ImageView::OnSelectionDone() {}

void ImageView::OnSelectionClick() {}

// --- image and pages -------------------------------------------------------

void ImageView::StopWorkers()
{
    if (sharpener_)
        sharpener_->Stop();
    if (effectWorker_)
        effectWorker_->Stop();
}

int ImageView::SetImage(const std::shared_ptr<Image>& image, DWORD flags, int page)
{
    StopWorkers();
    std::shared_ptr<Image> previous = image_;
    if (!(effectOn_ && image == previous))
        StopDecodeThread();
    if ((flags & kSetImageRestartDecode) && image) {
        StopDecodeThread();
        image->Reset(false);
        if (image->IsAnimated())
            image->SetCurrentPage(0);
    }
    if (image == previous) {
        ownerFlag_ = (flags & kSetImageOwnerFlag) != 0;
        if (!effectOn_ && !forceReset_)
            return 1;
    }
    image_ = image;
    cache_.Forget();
    selection_ = RECT{0, 0, 0, 0};
    selectionArmed_ = false;
    rubberBand_ = false;
    waitingForFrame_ = false;
    if (!(flags & kSetImageKeepPanning))
        panning_ = false;
    viewPage_ = 0;
    dragStart_ = POINT{0x7FFF, 0x7FFF};
    if (image_) {
        if (page >= 0)
            image_->SetCurrentPage(page);
        viewPage_ = image_->GetCurrentPage();
    }
    if (hwnd_ && GetCapture() == hwnd_)
        ReleaseCapture();
    if (KillTimer(hwnd_, kAnimationTimer) && previous && previous != image_)
        previous->SetCurrentPage(0);
    if (!(flags & kSetImageNoRepaint))
        InvalidateRect(hwnd_, nullptr, TRUE);
    if (!image_ || image_->IsDecoding() || image_->IsPageDecoded(viewPage_)) {
        UpdateScrollRange();
        NudgeCursor();
    }
    if (previous && previous != image_ && !(flags & kSetImageKeepPrevious))
        previous->Reset(false);
    ownerFlag_ = (flags & kSetImageOwnerFlag) != 0;
    NudgeCursor();
    if (!(flags & kSetImageNoRepaint))
        UpdateWindow(hwnd_);
    if (animate_ && image_ && image_->IsAnimated() && image_->GetPageCount() > 0)
        StartAnimationTimer(0);
    if (navigator_ && IsWindow(navigator_) && !image_)
        SendMessageW(navigator_, NVM_SET_PICTURE, 0, 0);
    if (magnifierOn_ && magnifier_ && IsWindow(magnifier_)) {
        std::shared_ptr<Image> copy = image_;
        SendMessageW(magnifier_, MGM_SET_IMAGE, 0, reinterpret_cast<LPARAM>(&copy));
    }
    if (image_ && effectOn_) {
        effectWorker_.reset();
        effectResult_.Release();
        if (const auto& make = ImageViewCompanions().makeEffectWorker)
            effectWorker_ = make(effectType_);
        if (effectWorker_) {
            effectWorker_->SetEnabled(true);
            effectWorker_->SetWindow(hwnd_);
        }
        effectStarted_ = false;
    }
    return 1;
}

void ImageView::SetPage(int page)
{
    if (!image_ || page == viewPage_ || page < 0 || page >= image_->GetPageCount())
        return;
    StopDecodeThread();
    viewPage_ = page;
    image_->SetCurrentPage(page);
    cache_.Forget();
    InvalidateRect(hwnd_, nullptr, FALSE);
    NoteViewChanged();
}

void ImageView::StartAnimationTimer(int page)
{
    if (!image_)
        return;
    if (viewPage_ != page) {
        viewPage_ = page;
        cache_.Forget();
    }
    waitingForFrame_ = false;
    // The page records carry no frame delay yet; a delay of 0 means 100 ms.
    SetTimer(hwnd_, kAnimationTimer, 100, nullptr);
}

int ImageView::StartAnimation()
{
    if (!image_ || !image_->IsAnimated() || image_->GetPageCount() <= 0)
        return 0;
    StartAnimationTimer(0);
    return 1;
}

void ImageView::StopAnimation()
{
    waitingForFrame_ = false;
    KillTimer(hwnd_, kAnimationTimer);
}

void ImageView::ShowNextFrame()
{
    const int count = image_ ? image_->GetPageCount() : 0;
    if (count <= 0) {
        KillTimer(hwnd_, kAnimationTimer);
        return;
    }
    const int next = (viewPage_ + 1) % count;
    if (!image_->IsPageDecoded(next)) {
        waitingForFrame_ = true;
        KillTimer(hwnd_, kAnimationTimer);
        return;
    }
    if (count < 2) {
        KillTimer(hwnd_, kAnimationTimer);
        return;
    }
    StartAnimationTimer(next);
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void ImageView::FitWindowToImage(int offsetX)
{
    if (!image_ || image_->GetDecodedWidth(viewPage_) <= 0) {
        ShowWindow(hwnd_, SW_HIDE);
        return;
    }
    RECT parentClient{};
    GetClientRect(parent_, &parentClient);
    const int pw = parentClient.right, ph = parentClient.bottom;
    const int zw = static_cast<int>(image_->GetPageWidth(viewPage_) * zoom_ + 0.5);
    const int zh = static_cast<int>(image_->GetPageHeight(viewPage_) * zoom_ + 0.5);
    int x = (pw - zw) / 2;
    int y = (ph - zh) / 2;
    x = x < 0 ? offsetX : x + offsetX;
    y = y < 0 ? 0 : y;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
    if (!paintingEnabled_)
        flags |= SWP_NOREDRAW;
    SetWindowPos(hwnd_, nullptr, x, y, std::min(pw, zw), std::min(ph, zh), flags);
}

// --- zoom and scrolling ------------------------------------------------------

double ImageView::PageScale() const
{
    if (!image_)
        return 1.0;
    const int pageWidth = image_->GetPageWidth(viewPage_);
    const int decodedWidth = image_->GetDecodedWidth(viewPage_);
    if (pageWidth <= 0 || decodedWidth <= 0)
        return 1.0;
    return static_cast<double>(decodedWidth) / pageWidth;
}

SIZE ImageView::GetZoomedSize() const
{
    if (!image_)
        return SIZE{0, 0};
    SIZE size{RoundToInt(image_->GetPageWidth(viewPage_) * zoom_), RoundToInt(image_->GetPageHeight(viewPage_) * zoom_)};
    const ImagePage* page = image_->GetPageInfo(viewPage_);
    if (page && page->rotation != 0 && page->rotation != 180)
        std::swap(size.cx, size.cy);
    return size;
}

void ImageView::UpdateScrollRange()
{
    if (!image_) {
        scrollRange_ = POINT{0, 0};
        scrollPos_ = POINT{0, 0};
        return;
    }
    RECT client{};
    GetClientRect(hwnd_, &client);
    const SIZE zoomed = GetZoomedSize();
    scrollRange_.x = std::max<LONG>(0, zoomed.cx - client.right);
    scrollRange_.y = std::max<LONG>(0, zoomed.cy - client.bottom);
    scrollPos_.x = std::clamp<LONG>(scrollPos_.x, 0, scrollRange_.x);
    scrollPos_.y = std::clamp<LONG>(scrollPos_.y, 0, scrollRange_.y);
}

void ImageView::SetZoom(double zoom, BOOL force)
{
    if (!effectOn_ && !force && zoom == zoom_)
        return;
    if (sharpener_)
        sharpener_->Stop();
    const double old = zoom_;
    zoomSetMode_ = 1;
    zoom_ = zoom;
    if (!image_ || image_->GetPageWidth(viewPage_) == 0)
        return;
    sharpeningAllowed_ = false;
    const int decodedWidth = image_->GetDecodedWidth(viewPage_), decodedHeight = image_->GetDecodedHeight(viewPage_);
    if (image_->IsPageDecoded(viewPage_) &&
        (decodedWidth < image_->GetPageWidth(viewPage_) || decodedHeight < image_->GetPageHeight(viewPage_))) {
        const double d = zoom - PageScale();
        if (d > 0.01 || ((force || effectOn_) && d > 1e-6)) {
            if (!processed_) {
                processed_ = image_->GetPageDIB(viewPage_);
                InvalidateRect(hwnd_, nullptr, TRUE);
            }
            SetImage(image_, kSetImageRestartDecode, -1);
            UpdateWindow(hwnd_);
            if (image_->CanDecodeInSteps())
                DecodeLines(0, false);
            StartDecodeThread(0, -1);
        }
    }
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int cx = client.right / 2, cy = client.bottom / 2;
    if (old > 0) {
        scrollPos_.x = static_cast<LONG>((cx + scrollPos_.x) * zoom / old) - cx;
        scrollPos_.y = static_cast<LONG>((cy + scrollPos_.y) * zoom / old) - cy;
    }
    UpdateScrollRange();
    InvalidateRect(hwnd_, nullptr, TRUE);
    NoteViewChanged();
    if (magnifierOn_ && magnifier_ && IsWindow(magnifier_)) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(hwnd_, &cursor);
        double z = zoom_;
        SendMessageW(magnifier_, MGM_SET_ZOOM, 0, reinterpret_cast<LPARAM>(&z));
        POINT centre{static_cast<LONG>(cursor.x / zoom_ + scrollPos_.x / zoom_),
                     static_cast<LONG>(cursor.y / zoom_ + scrollPos_.y / zoom_)};
        SendMessageW(magnifier_, MGM_SET_CENTRE, 0, reinterpret_cast<LPARAM>(&centre));
        InvalidateRect(magnifier_, nullptr, TRUE);
        UpdateWindow(magnifier_);
    }
    sharpeningAllowed_ = true;
    SetTimer(hwnd_, kSharpenTimer, 50, nullptr);
}

void ImageView::FitToSize(int width, int height)
{
    targetSize_ = SIZE{width, height};
    if (!image_)
        return;
    const int pageWidth = image_->GetPageWidth(viewPage_), pageHeight = image_->GetPageHeight(viewPage_);
    if (pageWidth <= 0 || pageHeight <= 0)
        return;
    const int w = width ? width : pageWidth;
    const int h = height ? height : pageHeight;
    // The page scaled down to fit, aspect kept, never enlarged.
    double fw = pageWidth, fh = pageHeight;
    if (fw > w || fh > h) {
        const double scale = std::min(static_cast<double>(w) / pageWidth, static_cast<double>(h) / pageHeight);
        fw = std::max(1.0, std::floor(pageWidth * scale + 0.5));
        fh = std::max(1.0, std::floor(pageHeight * scale + 0.5));
    }
    const double zoom = (fw / pageWidth + fh / pageHeight) / 2;
    zoomSetMode_ = 0;
    if (zoom != zoom_)
        SetZoom(zoom, TRUE);
}

void ImageView::GetRelativeScrollPos(double* x, double* y) const
{
    *x = 0;
    *y = 0;
    const SIZE zoomed = GetZoomedSize();
    if (!image_ || zoomed.cx <= 0 || zoomed.cy <= 0)
        return;
    *x = static_cast<double>(scrollPos_.x) / zoomed.cx;
    *y = static_cast<double>(scrollPos_.y) / zoomed.cy;
}

void ImageView::SetScrollPos(int x, int y)
{
    scrollPos_ = POINT{x, y};
    NoteViewChanged();
}

int ImageView::GetZoomPercent() const
{
    if (!image_)
        return static_cast<int>(zoom_ * 100 + 0.5);
    return static_cast<int>(zoom_ * 100 / PageScale() + 0.5);
}

bool ImageView::IsScrolledToRight() const
{
    return image_ && scrollPos_.x > 0 && scrollPos_.x == scrollRange_.x;
}

bool ImageView::IsScrolledToBottom() const
{
    return image_ && scrollPos_.y > 0 && scrollPos_.y == scrollRange_.y;
}

POINT ImageView::ScrollBy(int dx, int dy)
{
    if ((dx || dy) && sharpener_)
        sharpener_->Stop();
    const POINT old = scrollPos_;
    const POINT now{std::clamp<LONG>(old.x + dx, 0, scrollRange_.x), std::clamp<LONG>(old.y + dy, 0, scrollRange_.y)};
    const POINT applied{now.x - old.x, now.y - old.y};
    if (applied.x == 0 && applied.y == 0) {
        SetTimer(hwnd_, kSharpenTimer, 50, nullptr);
        return applied;
    }
    if (selectMode_ || zoomMode_)
        scrolledInToolMode_ = true;
    if (rubberBand_) {
        InvalidateSelectionFrame(true);
        dragStart_.x -= applied.x;
        dragStart_.y -= applied.y;
        OffsetRect(&lastFrame_, -applied.x, -applied.y);
    }
    scrollPos_ = now;
    const bool band = rubberBand_;
    rubberBand_ = false;
    ScrollWindowAndInvalidate(hwnd_, -applied.x, -applied.y, nullptr);
    rubberBand_ = band;
    if (rubberBand_) {
        if (applied.y < 0)
            lastFrame_.top += applied.y;
        else if (applied.y > 0)
            lastFrame_.bottom += applied.y;
        if (applied.x < 0)
            lastFrame_.left += applied.x;
        else if (applied.x > 0)
            lastFrame_.right += applied.x;
        NormalizeRect(&lastFrame_, &lastFrame_);
        DrawFrameNow(lastFrame_);
    }
    NoteViewChanged();
    return applied;
}

void ImageView::NoteViewChanged()
{
    if (navigator_ && IsWindow(navigator_))
        UpdateNavigator();
}

// --- options -------------------------------------------------------------------

void ImageView::SetBackgroundColor(COLORREF colour)
{
    DeleteObject(backgroundBrush_);
    backgroundBrush_ = CreateSolidBrush(colour);
}

void ImageView::SetBackgroundImage(const std::shared_ptr<Image>& image)
{
    backgroundImage_ = image;
}

void ImageView::SetGamma(double gamma)
{
    gamma_ = gamma;
    gammaTable_->Build(gamma);
}

void ImageView::SetColorManagement(const std::shared_ptr<CMultiMonitorColorManager>& source)
{
    colourSource_ = source;
    cache_.Forget();
}

void ImageView::SetResampleLevel(int level)
{
    resampleLevel_ = level;
    NoteViewChanged();
}

void ImageView::SetExposureWarnings(bool highlights, bool shadows, int highlightThreshold, int shadowThreshold)
{
    warnHighlights_ = highlights;
    warnShadows_ = shadows;
    highlightThreshold_ = highlightThreshold;
    shadowThreshold_ = shadowThreshold;
}

void ImageView::SetDecodeTiming(int firstBudgetMs, int laterBudgetMs, int targetMsPerStep)
{
    firstBudgetMs_ = firstBudgetMs;
    laterBudgetMs_ = laterBudgetMs;
    targetMsPerStep_ = targetMsPerStep;
}

void ImageView::SetDecodeModes(bool first, bool second, bool third)
{
    decodeMode1_ = first;
    decodeMode2_ = second;
    decodeMode3_ = third;
}

void ImageView::SetDecodeOptions(bool useScreenDepth, int dither8, int dither16, bool bottomUp)
{
    useScreenDepth_ = useScreenDepth;
    dither8_ = dither8;
    dither16_ = dither16;
    bottomUp_ = bottomUp;
}

void ImageView::SetPrecisionOptions(int keepPrecision, int grey)
{
    keepPrecision_ = keepPrecision;
    greyOption_ = grey;
}

void ImageView::SetNotifyTarget(HWND window, UINT message)
{
    notifyWindow_ = window;
    notifyMessage_ = message;
}

void ImageView::SetMagnifierOptions(const MagnifierOptions& options)
{
    magnifierOptions_ = options;
}

void ImageView::Refresh()
{
    if (sharpener_)
        sharpener_->Stop();
    sharpenedDrawn_ = false;
    // The monitor, and so its profile, may have changed: scale afresh.
    cache_.Forget();
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void ImageView::NudgeCursor()
{
    // Windows 6.0 and later choose the cursor again by themselves.
    if (IsOsFeatureAvailable(8))
        return;
    POINT cursor{};
    if (GetCursorPos(&cursor))
        SetCursorPos(cursor.x, cursor.y);
}

// --- messages --------------------------------------------------------------------

namespace {

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void NotifyParent(HWND view, UINT code)
{
    NMHDR header{};
    header.hwndFrom = view;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(view));
    header.code = code;
    SendMessageW(GetParent(view), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

} // namespace

LRESULT ImageView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            UpdateScrollRange();
            if (image_) {
                InvalidateRect(hwnd, nullptr, FALSE);
                NoteViewChanged();
            }
        }
        return 0;
    case WM_PAINT:
        PaintCycle();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_GESTURE: {
        GESTUREINFO info{};
        info.cbSize = sizeof info;
        HGESTUREINFO handle = reinterpret_cast<HGESTUREINFO>(lParam);
        if (gestureHandler_ && GetGestureInfo(handle, &info)) {
            int handled = 0;
            if (info.dwID == GID_ZOOM)
                handled = gestureHandler_->OnZoom(info);
            else if (info.dwID == GID_PAN)
                handled = gestureHandler_->OnPan(info);
            else if (info.dwID == GID_ROTATE)
                handled = gestureHandler_->OnRotate(info);
            if (handled) {
                CloseGestureInfoHandle(handle);
                return 0;
            }
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (magnifierOn_)
            TrackMagnifier(PointOf(lParam));
        return OnMouseMove(PointOf(lParam), wParam);
    case WM_LBUTTONDOWN:
        return OnLButtonDown(PointOf(lParam), wParam);
    case WM_LBUTTONUP:
        return OnLButtonUp(PointOf(lParam), wParam);
    case WM_LBUTTONDBLCLK:
        NotifyParent(hwnd, NM_DBLCLK);
        return 0;
    case WM_RBUTTONDOWN:
        NotifyParent(hwnd, NM_RCLICK);
        SendMessageW(hwnd, WM_MOUSEMOVE, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT screen = PointOf(lParam);
        ClientToScreen(hwnd, &screen);
        SendMessageW(GetParent(hwnd), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
        return 0;
    }
    case WM_MBUTTONDOWN:
        SendMessageW(hwnd, WM_MOUSEMOVE, wParam, lParam);
        NotifyParent(hwnd, NM_CLICK);
        return 0;
    case WM_MBUTTONUP:
        SendMessageW(hwnd, WM_MOUSEMOVE, wParam, lParam);
        return 0;
    case WM_MOUSELEAVE:
        ShowCursor(TRUE);
        return 0;
    case kQueryNewPalette:
    case kPaletteChanged:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case IVM_DECODE_PROGRESS:
        OnDecodeProgress();
        return 0;
    case IVM_DECODE_END:
        OnDecodeEnded(wParam, lParam);
        return 0;
    case IVM_SET_SCROLL_POS: {
        const auto* wanted = reinterpret_cast<const POINT*>(lParam);
        if (!wanted)
            return 0;
        const POINT old = scrollPos_;
        scrollPos_.x = std::clamp<LONG>(wanted->x, 0, scrollRange_.x);
        scrollPos_.y = std::clamp<LONG>(wanted->y, 0, scrollRange_.y);
        ScrollWindowAndInvalidate(hwnd, old.x - scrollPos_.x, old.y - scrollPos_.y, nullptr);
        return 0;
    }
    case IVM_GET_SCROLL_POS:
        if (auto* out = reinterpret_cast<POINT*>(lParam))
            *out = scrollPos_;
        return 0;
    case IVM_SHARPENING_DONE:
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        return 0;
    case IVM_EFFECT_DONE:
        RedrawOrAwaitEffect();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The worker may report before its result is readable: then look again in
// half a second.
void ImageView::RedrawOrAwaitEffect()
{
    if (effectWorker_ && !effectWorker_->GetResult()) {
        SetTimer(hwnd_, kEffectRetryTimer, 500, nullptr);
    } else {
        InvalidateRect(hwnd_, nullptr, FALSE);
        UpdateWindow(hwnd_);
    }
}

void ImageView::OnDecodeEnded(WPARAM wParam, LPARAM lParam)
{
    cache_.Forget();
    if (notifyWindow_)
        SendMessageW(notifyWindow_, notifyMessage_, wParam, lParam);
    NoteViewChanged();
    if (effectOn_)
        StartEffectOnPage();
}

int ImageView::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kAnimationTimer:
        if (!image_) {
            KillTimer(hwnd_, kAnimationTimer);
            break;
        }
        ShowNextFrame();
        break;
    case kAutoScrollTimer: {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(hwnd_, &cursor);
        RECT client{};
        GetClientRect(hwnd_, &client);
        const int sx = cursor.x <= client.left + 1 ? -1 : cursor.x >= client.right - 2 ? 1 : 0;
        const int sy = cursor.y <= client.top + 1 ? -1 : cursor.y >= client.bottom - 2 ? 1 : 0;
        const int dx = sx * (client.right - client.left) / 40, dy = sy * (client.bottom - client.top) / 40;
        if (dx == 0 && dy == 0) {
            KillTimer(hwnd_, kAutoScrollTimer);
            autoScrollRunning_ = false;
            break;
        }
        ScrollBy(dx, dy);
        SendMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
        break;
    }
    case kSharpenTimer:
        KillTimer(hwnd_, kSharpenTimer);
        InvalidateRect(hwnd_, nullptr, FALSE);
        UpdateWindow(hwnd_);
        break;
    case kEffectRetryTimer:
        KillTimer(hwnd_, kEffectRetryTimer);
        RedrawOrAwaitEffect();
        break;
    default:
        break;
    }
    return 0;
}

// --- display effects and sharpening ------------------------------------------------

int ImageView::SetDisplayEffect(int type)
{
    if (effectOn_ && effectType_ == type)
        return 0;
    effectType_ = type;
    effectOn_ = true;
    sharpeningWasOn_ = IsDisplaySharpeningOn();
    if (sharpeningWasOn_)
        sharpener_->SetEnabled(false);
    return 1;
}

int ImageView::EndDisplayEffect()
{
    if (!effectOn_ && IsDisplaySharpeningOn())
        return 0;
    effectOn_ = false;
    if (effectWorker_)
        effectWorker_->SetEnabled(false);
    effectType_ = kNoDisplayEffect;
    if (sharpeningWasOn_)
        EnableDisplaySharpening(true);
    return 1;
}

void ImageView::StartEffectOnPage()
{
    if (!effectOn_ || !effectWorker_ || !image_)
        return;
    effectNeedsStart_ = true;
    const CDIBPtr page = image_->GetPageDIB(viewPage_);
    if (!page)
        return;
    const LONG w = page->GetWidth(), h = page->GetHeight();
    effectWorker_->Start(page, processed_, RECT{0, 0, w, h}, RECT{0, 0, w, h}, SIZE{w, h}, 0);
}

void ImageView::RestartDisplayEffect()
{
    if (notifyWindow_)
        SendMessageW(notifyWindow_, notifyMessage_, 1, 0);
    NoteViewChanged();
    StartEffectOnPage();
}

void ImageView::SetProcessedImage(const CDIBPtr& image, int drawMode)
{
    processed_.Release();
    processedDrawMode_ = drawMode;
    if (!image || image->GetBitCount() != 24)
        return;
    if (image_ && image_->HasDevelopedSize()) {
        const int pw = image_->GetPageWidth(viewPage_), ph = image_->GetPageHeight(viewPage_);
        if (pw > 0 && ph > 0 && image->GetHeight() > 0) {
            const double pageAspect = static_cast<double>(pw) / ph;
            const double aspect = static_cast<double>(image->GetWidth()) / image->GetHeight();
            if (std::fabs(aspect - pageAspect) > 0.1)
                return;
        }
    }
    processed_ = image;
    processedStale_ = false;
}

void ImageView::EnableDisplaySharpening(bool enabled)
{
    if (!sharpener_)
        return;
    sharpener_->SetEnabled(enabled);
    sharpener_->SetWindow(hwnd_);
}

void ImageView::ToggleDisplaySharpening()
{
    EnableDisplaySharpening(!IsDisplaySharpeningOn());
}

bool ImageView::IsDisplaySharpeningOn() const
{
    return sharpener_ && sharpener_->IsEnabled();
}

// --- companions ----------------------------------------------------------------------

void ImageView::EnableMagnifier(bool enabled)
{
    magnifierOn_ = enabled;
    if (enabled) {
        OpenMagnifier();
    } else {
        if (!magnifierOptions_.fixedPane)
            ShowCursor(TRUE);
        if (magnifier_ && IsWindow(magnifier_))
            DestroyWindow(magnifier_);
        magnifier_ = nullptr;
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ImageView::OpenMagnifier()
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hwnd_;
    TrackMouseEvent(&track);
    if (!magnifier_ || !IsWindow(magnifier_)) {
        const auto& make = ImageViewCompanions().createMagnifier;
        magnifier_ = make ? make(magnifierParent_ ? magnifierParent_ : parent_) : nullptr;
    }
    if (!magnifier_)
        return;
    const MagnifierOptions& o = magnifierOptions_;
    SIZE lens{static_cast<LONG>(o.lensSize), static_cast<LONG>(o.lensSize)};
    SendMessageW(magnifier_, MGM_SET_SIZE, 0, reinterpret_cast<LPARAM>(&lens));
    SendMessageW(magnifier_, MGM_SET_SHAPE, 0, static_cast<LPARAM>(o.roundLens));
    double magnification = o.magnification;
    SendMessageW(magnifier_, MGM_SET_MAGNIFICATION, 0, reinterpret_cast<LPARAM>(&magnification));
    SendMessageW(magnifier_, MGM_SET_FIXED, 0, static_cast<LPARAM>(o.fixedPane));
    SendMessageW(magnifier_, MGM_SET_SMOOTH, 0, o.smooth ? 1 : 0);
    std::shared_ptr<Image> copy = image_;
    SendMessageW(magnifier_, MGM_SET_IMAGE, 0, reinterpret_cast<LPARAM>(&copy));
    if (!o.fixedPane)
        ShowCursor(FALSE);
    ShowWindow(magnifier_, SW_SHOWNA);
}

void ImageView::TrackMagnifier(POINT point)
{
    if (!magnifierOn_)
        return;
    if (!magnifier_ || !IsWindow(magnifier_))
        OpenMagnifier();
    if (!magnifier_ || zoom_ <= 0)
        return;
    double z = zoom_;
    SendMessageW(magnifier_, MGM_SET_ZOOM, 0, reinterpret_cast<LPARAM>(&z));
    POINT centre{static_cast<LONG>(scrollPos_.x / zoom_ + point.x / zoom_),
                 static_cast<LONG>(scrollPos_.y / zoom_ + point.y / zoom_)};
    SendMessageW(magnifier_, MGM_SET_CENTRE, 0, reinterpret_cast<LPARAM>(&centre));
    if (!magnifierOptions_.fixedPane) {
        POINT at = point;
        MapWindowPoints(hwnd_, GetParent(magnifier_), &at, 1);
        const int half = magnifierOptions_.lensSize / 2;
        SetWindowPos(magnifier_, nullptr, at.x - half, at.y - half, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ImageView::ShowNavigator(int bottomMargin)
{
    if (!navigator_ || !IsWindow(navigator_)) {
        const auto& make = ImageViewCompanions().createNavigator;
        navigator_ = make ? make(navigatorParent_ ? navigatorParent_ : parent_) : nullptr;
        if (!navigator_)
            return;
        SendMessageW(navigator_, NVM_SET_BOTTOM_MARGIN, 0, bottomMargin);
    }
    if (image_) {
        CDIBPtr picture = image_->GetPageDIB(viewPage_);
        if (picture)
            SendMessageW(navigator_, NVM_SET_PICTURE, 0, reinterpret_cast<LPARAM>(&picture));
    }
    SendMessageW(navigator_, NVM_SET_VIEW, 0, reinterpret_cast<LPARAM>(hwnd_));
    ShowWindow(navigator_, SW_SHOW);
    UpdateNavigator();
}

void ImageView::UpdateNavigator()
{
    if (!navigator_ || !IsWindow(navigator_))
        return;
    POINT position = scrollPos_, range = scrollRange_;
    double zoom = zoom_;
    SendMessageW(navigator_, NVM_SET_SCROLL_POS, 0, reinterpret_cast<LPARAM>(&position));
    SendMessageW(navigator_, NVM_SET_SCROLL_RANGE, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageW(navigator_, NVM_SET_ZOOM, 0, reinterpret_cast<LPARAM>(&zoom));
    InvalidateRect(navigator_, nullptr, FALSE);
    UpdateWindow(navigator_);
}
