#pragma once
// The child window that shows one page of an image at a zoom factor: it
// scrolls and pans it, animates multi-frame images, draws a selection
// rectangle with eight handles, decodes the page step by step on its own
// thread and hosts the companions that work on the same picture (display
// effects and sharpening, navigator, magnifier).
//
// The view is not a framework window class: it registers its own class
// ("ImageViewWndClass") and dispatches every message through the virtual
// WindowProc, so that the viewer's, compare tool's and dialogs' views
// override message handling by slot. The order of the virtual operations is
// part of that contract.
//
// Threads: every operation runs on the window's thread, except the decode
// thread's work, which touches the view only through the lines-per-step
// value, the stop-requested flag, the rectangle array and posted messages.
#include "framework/win/WinDefs.h"
#include "framework/win/RectFunctions.h"
#include "imaging/buffer/DIBPtr.h"
#include "imageview/view/ImageViewCompanions.h"
#include "imageview/view/ImageViewMessages.h"
#include "imageview/view/ScaledPictureCache.h"
#include "platform/GeometryRecords.h"

#include <atomic>
#include <memory>

class CColorManager;
class CMultiMonitorColorManager;
class GammaTable;
class IImage;
class Image;
struct GESTUREINFO;
struct ImageDecodeRequest;
struct PAINTSTRUCT;

// SetImage flags.
constexpr DWORD kSetImageKeepPrevious = 1;
constexpr DWORD kSetImageNoRepaint = 2;
constexpr DWORD kSetImageOwnerFlag = 4;
constexpr DWORD kSetImageRestartDecode = 8;
constexpr DWORD kSetImageKeepPanning = 16;

constexpr int kNoDisplayEffect = 9;
constexpr int kMaxDecodeRects = 1000;

// The owner's handler of touch gestures; each answers non-zero when it
// handled the gesture.
class IImageViewGestureHandler {
public:
    virtual ~IImageViewGestureHandler() = default;
    virtual int OnPan(const GESTUREINFO& info) = 0;
    virtual int OnZoom(const GESTUREINFO& info) = 0;
    virtual int OnRotate(const GESTUREINFO& info) = 0;
};

struct MagnifierOptions {
    std::int32_t roundLens = 1;
    std::int32_t smooth = 1;
    std::int32_t fixedPane = 0;
    double magnification = 1.0;
    std::int32_t lensSize = 200;
};

// The class window procedure of "ImageViewWndClass".
LRESULT ImageViewWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The decode thread's procedure; its parameter is the view.
DWORD ImageViewDecodeThread(LPVOID parameter);
// "Continue" while the view has not been asked to stop decoding.
BOOL DecodeContinueCallback(void* context);

class ImageView {
public:
    ImageView(HINSTANCE instance, HWND parent);
    ImageView(const ImageView&) = delete;
    ImageView& operator=(const ImageView&) = delete;

    // --- virtual operations, in the order of their slots ---
    virtual void Release();
    virtual int SetImageInterface(IImage* image, DWORD flags, int page);
    virtual void FitToSize(int width, int height);
    virtual void SetZoom(double zoom, BOOL force);
    virtual double GetZoom() const;
    virtual HWND GetWindow() const;
    virtual ~ImageView();
    // Scrolls by (dx, dy) within the range; answers the applied movement.
    virtual POINT ScrollBy(int dx, int dy);
    virtual void OnDecodeProgress();
    virtual int ReservedHook();
    virtual LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnPaint(const PAINTSTRUCT& paint, HDC dc);
    virtual BOOL EraseBackground(HDC dc, const RECT& rect);
    virtual int OnMouseMove(POINT point, WPARAM keys);
    virtual int OnLButtonDown(POINT point, WPARAM keys);
    virtual int OnLButtonUp(POINT point, WPARAM keys);
    virtual int OnTimer(UINT_PTR id);
    virtual void OnSelectionDone();
    virtual void OnSelectionClick();

    // --- image and pages ---
    int SetImage(const std::shared_ptr<Image>& image, DWORD flags, int page);
    std::shared_ptr<Image> GetImage() const { return image_; }
    int GetViewPage() const { return viewPage_; }
    void SetPage(int page);
    int StartAnimation();
    void StopAnimation();
    void FitWindowToImage(int offsetX);
    bool GetOwnerFlag() const { return ownerFlag_; }
    void SetForceReset(bool force) { forceReset_ = force; }

    // --- zoom and scrolling ---
    SIZE GetZoomedSize() const;
    void UpdateScrollRange();
    void GetRelativeScrollPos(double* x, double* y) const;
    void SetScrollPos(int x, int y);
    POINT GetScrollPos() const { return scrollPos_; }
    POINT GetScrollRange() const { return scrollRange_; }
    int GetZoomMode() const { return zoomSetMode_; }
    int GetZoomPercent() const;
    bool IsScrolledToRight() const;
    bool IsScrolledToBottom() const;
    bool IsScrollable() const { return scrollRange_.x != 0 || scrollRange_.y != 0; }
    void SetPanSpeed(int speed) { panSpeed_ = speed; }

    // --- mouse and selection ---
    RECT GetSelectionRect(int mode) const;
    bool HitTestSelection(POINT point) const;
    void ClearSelection();
    RECT GetRubberBandRect(int mode) const;
    void SetScrollMode();
    void SetSelectMode();
    void SetZoomMode();
    bool IsScrollMode() const { return !selectMode_ && !zoomMode_; }
    bool IsSelectMode() const { return selectMode_; }
    bool IsZoomMode() const { return zoomMode_; }
    bool IsSelectModeOnly() const { return selectMode_ && !zoomMode_; }
    bool IsZoomModeOnly() const { return zoomMode_ && !selectMode_; }
    bool IsPanning() const { return panning_; }
    bool IsRubberBandActive() const { return rubberBand_; }
    int GetGrabbedHandle() const { return grabbedHandle_; }
    bool HasScrolledInToolMode() const { return scrolledInToolMode_; }
    // Written by the owners; the view only reads them.
    void EnableSelection(bool enabled) { selectionEnabled_ = enabled; }
    void EnableHandles(bool enabled) { handlesEnabled_ = enabled; }
    void SetSelectionArmed(bool armed) { selectionArmed_ = armed; }
    void SetHideIdleCursor(bool hide) { hideIdleCursor_ = hide; }
    void SetZoomClick(bool zoomClick) { zoomClick_ = zoomClick; }
    void IgnoreMouseMoves(int count) { ignoreMouseMoves_ = count; }
    // The selection in page pixels, as the owner restores it.
    void SetSelection(const RECT& pageRect) { selection_ = pageRect; }

    // --- options ---
    void SetBackgroundColor(COLORREF colour);
    void SetBackgroundImage(const std::shared_ptr<Image>& image);
    void SetGamma(double gamma);
    double GetGamma() const { return gamma_; }
    void SetColorManagement(const std::shared_ptr<CMultiMonitorColorManager>& source);
    void SetResampleLevel(int level);
    int GetResampleLevel() const { return resampleLevel_; }
    void SetExposureWarnings(bool highlights, bool shadows, int highlightThreshold, int shadowThreshold);
    void SetFastSampling(bool fast) { fastSampling_ = fast; }
    void SetPaintingEnabled(bool enabled) { paintingEnabled_ = enabled; }
    void SetDecodeTiming(int firstBudgetMs, int laterBudgetMs, int targetMsPerStep);
    void SetDecodeModes(bool first, bool second, bool third);
    void SetFourthDecodeMode(bool on) { decodeMode4_ = on; }
    void SetDecodeOptions(bool useScreenDepth, int dither8, int dither16, bool bottomUp);
    void SetPrecisionOptions(int keepPrecision, int grey);
    void RequestFullSizeDecode() { fullSizeOnce_ = true; }
    void SetNotifyTarget(HWND window, UINT message);
    void SetAnimate(bool animate) { animate_ = animate; }
    void SetMagnifierOptions(const MagnifierOptions& options);
    // The handler stays the owner's.
    void SetGestureHandler(IImageViewGestureHandler* handler) { gestureHandler_ = handler; }
    void Refresh();

    // --- display effects and sharpening ---
    int SetDisplayEffect(int type);
    int EndDisplayEffect();
    void RestartDisplayEffect();
    void SetProcessedImage(const CDIBPtr& image, int drawMode);
    CDIBPtr GetProcessedImage() const { return processed_; }
    void EnableDisplaySharpening(bool enabled);
    void ToggleDisplaySharpening();
    bool IsDisplaySharpeningOn() const;

    // --- companions ---
    void EnableMagnifier(bool enabled);
    void OpenMagnifier();
    void TrackMagnifier(POINT point);
    void SetMagnifierParent(HWND parent) { magnifierParent_ = parent; }
    void SetNavigatorParent(HWND parent) { navigatorParent_ = parent; }
    void ShowNavigator(int bottomMargin);
    void UpdateNavigator();
    HWND GetNavigatorWindow() const { return navigator_; }
    HWND GetMagnifierWindow() const { return magnifier_; }

    // --- decoding ---
    void StartDecodeThread(int priority, int linesPerStep);
    void StopDecodeThread();
    bool IsDecodeThreadRunning() const { return decodeRunning_.load(); }
    int BeginDecode(bool invalidate, bool start);
    int DecodeLines(int lines, bool invalidate);
    int DecodeForTime(int budgetMs, bool invalidate);
    void InvalidateDecodedRect(const RECT& rect);
    int GetLinesPerStep() const { return linesPerStep_.load(); }
    void SetLinesPerStep(int lines) { linesPerStep_ = lines; }
    // The request the next decode would use.
    ImageDecodeRequest BuildDecodeRequest() const;

    // On systems that need it, makes the window under the cursor choose its
    // cursor again.
    static void NudgeCursor();

protected:
    friend LRESULT ImageViewWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    friend DWORD ImageViewDecodeThread(LPVOID parameter);
    friend BOOL DecodeContinueCallback(void* context);

    struct PaintGeometry {
        long long ratio = 10000; // screen pixels per decoded pixel, in ten-thousandths
        RECT source{};           // decoded pixels under the paint rectangle, rounded outwards
        RECT target{};           // where they land on the screen
        RECT decoded{};          // the decoded area, in decoded pixels
        RECT decodedOnScreen{};
        bool complete = true;
    };
    PaintGeometry ComputePaintGeometry(const RECT& paint, LONG decodedWidth, LONG decodedHeight) const;

    void NoteViewChanged();
    double PageScale() const;
    void PaintCycle();
    void DrawSelectionFrame(HDC dc, const RECT* frame);
    void InvalidateSelectionFrame(bool lastFrame);
    void DragSelectionHandle(RECT& rect, POINT point);
    void MirrorGrabbedHandle(const RECT& rect);
    void OnRubberBandMove(POINT point, WPARAM keys);
    // The frame the rubber band shows for the pointer at `point`.
    RECT RubberBandFrame(POINT point);
    // Draws a selection frame outside painting.
    void DrawFrameNow(const RECT& frame);
    void RedrawOrAwaitEffect();
    // Starts the decode when needed; true while a decode runs.
    bool EnsureDecoding(bool invalidate);
    void PaintOutsideDecoded(HDC dc, const RECT& paint, const PaintGeometry& geometry);
    void ChooseCursor(POINT point, WPARAM keys, HCURSOR defaultCursor);
    void OnDecodeEnded(WPARAM wParam, LPARAM lParam);
    void StartEffectOnPage();
    void ShowNextFrame();
    void StartAnimationTimer(int page);
    void StopWorkers();
    bool DecodeStepsInto(int lines, int& rectCount, bool& stepOk);
    int FinishDecodeCall(int rectCount, bool stepOk, bool invalidate, bool viewPageDecoding);
    // `manager` is the paint's colour transform, null when none applies.
    void PaintBitmapPage(HDC dc, const RECT& paint, const CDIBPtr& page,
                         const std::shared_ptr<CColorManager>& manager);
    void DrawProcessedImage(HDC dc, RECT target, const RECT& decodedOnScreen, const RECT& decoded, HRGN clip,
                            bool primary);
    BOOL TileBackgroundImage(HDC dc, const RECT& rect, int originX, int originY);

    // Image and page
    std::shared_ptr<Image> image_;
    int viewPage_ = 0;
    bool ownerFlag_ = false;
    bool forceReset_ = false;
    CDIBPtr processed_;
    int processedDrawMode_ = 2;

    // Zoom and scroll
    double zoom_ = 1.0;
    int zoomSetMode_ = 1; // 1: set by SetZoom, 0: follows the target size
    SIZE targetSize_{0, 0};
    POINT scrollPos_{0, 0};
    POINT scrollRange_{0, 0};
    int panSpeed_ = 1;

    // Window and drawing resources
    HINSTANCE instance_ = nullptr;
    HWND parent_ = nullptr;
    HWND hwnd_ = nullptr;
    HCURSOR cursorPan_ = nullptr;    // 3201, while panning
    HCURSOR cursorHand_ = nullptr;   // 3202, over a scrollable picture
    HCURSOR cursorSelect_ = nullptr; // 3203
    HCURSOR cursorZoom_ = nullptr;   // 3204
    HCURSOR cursorArrow_ = nullptr;
    HCURSOR cursorBusy_ = nullptr;
    HBRUSH backgroundBrush_ = nullptr;
    std::shared_ptr<Image> backgroundImage_;
    double gamma_ = 1.0;
    std::unique_ptr<GammaTable> gammaTable_;
    std::shared_ptr<CMultiMonitorColorManager> colourSource_;
    HMONITOR lastMonitor_ = nullptr;
    bool paintingEnabled_ = true;
    ScaledPictureCache cache_;

    // Display options
    int resampleLevel_ = 1;
    bool warnHighlights_ = false;
    bool warnShadows_ = false;
    int highlightThreshold_ = 255;
    int shadowThreshold_ = 0;
    bool fastSampling_ = false;
    bool useScreenDepth_ = true;
    int dither8_ = 1;
    int dither16_ = 1;
    bool bottomUp_ = true;
    int keepPrecision_ = 0;
    int greyOption_ = 0;
    bool decodeMode1_ = false;
    bool decodeMode2_ = false;
    bool decodeMode3_ = false;
    bool decodeMode4_ = false;
    bool fullSizeOnce_ = false;
    bool animate_ = true;
    bool waitingForFrame_ = false;

    // Mouse and selection
    bool selectMode_ = false;
    bool zoomMode_ = false;
    bool panning_ = false;
    bool rubberBand_ = false;
    bool selectionArmed_ = false;
    POINT dragStart_{0x7FFF, 0x7FFF};
    POINT lastMouse_{0x7FFF, 0x7FFF};
    RECT selection_{0, 0, 0, 0};
    RECT lastFrame_{0, 0, 0, 0};
    bool handlesEnabled_ = false;
    int grabbedHandle_ = 0;
    bool scrolledInToolMode_ = false;
    int ignoreMouseMoves_ = 0;
    bool selectionEnabled_ = true;
    bool hideIdleCursor_ = false;
    bool zoomClick_ = false;
    bool autoScrollRunning_ = false;

    // Decoding
    DWORD decodeThread_ = 0;      // the thread library's id
    HANDLE decodeDone_ = nullptr; // set by the thread as its last act
    std::atomic<bool> repaintPending_{false};
    std::atomic<bool> decodeRunning_{false};
    std::atomic<bool> stopRequested_{false};
    HANDLE paintEvent_ = nullptr;
    HANDLE stopEvent_ = nullptr;
    std::atomic<int> linesPerStep_{1};
    int firstBudgetMs_ = 100;
    int laterBudgetMs_ = 20;
    int targetMsPerStep_ = 10;
    RECT decodeRects_[kMaxDecodeRects] = {};
    bool firstRect_ = true;
    int decodeDirection_ = 1;
    bool lastStepOk_ = true;

    // Companions
    HWND notifyWindow_ = nullptr;
    UINT notifyMessage_ = 0;
    HWND magnifier_ = nullptr;
    HWND magnifierParent_ = nullptr;
    bool magnifierOn_ = false;
    MagnifierOptions magnifierOptions_;
    HWND navigator_ = nullptr;
    HWND navigatorParent_ = nullptr;
    std::unique_ptr<IDisplayWorker> sharpener_;
    bool sharpeningWasOn_ = false;
    std::unique_ptr<IDisplayWorker> effectWorker_;
    int effectType_ = kNoDisplayEffect;
    CDIBPtr effectResult_;
    bool effectOn_ = false;
    bool effectStarted_ = false;
    bool effectNeedsStart_ = true;
    bool processedStale_ = false;
    bool sharpenedDrawn_ = false;
    bool sharpeningAllowed_ = true;
    IImageViewGestureHandler* gestureHandler_ = nullptr;
};

