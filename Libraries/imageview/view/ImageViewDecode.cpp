// Step-by-step decoding of the view page, on the view's "ImageView Decode"
// thread or on the caller's thread, with the lines per step adapted so that
// each step takes about the target time.
#include "imageview/view/ImageView.h"

#include "common/diagnostics/DebugTrace.h"
#include "common/threads/ThreadLib.h"
#include "commonui/drawing/DrawingHelpers.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "imagesource/image/Image.h"
#include "platform/Sync.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures in microseconds with the high-resolution counter, else with the
// millisecond tick count.
class Stopwatch {
public:
    Stopwatch() { Restart(); }
    void Restart()
    {
        LARGE_INTEGER frequency{};
        useCounter_ = QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0;
        frequency_ = frequency.QuadPart;
        if (useCounter_) {
            LARGE_INTEGER now{};
            QueryPerformanceCounter(&now);
            start_ = now.QuadPart;
        } else {
            start_ = GetTickCount();
        }
    }
    long long Microseconds() const
    {
        if (!useCounter_)
            return static_cast<long long>(static_cast<DWORD>(GetTickCount() - static_cast<DWORD>(start_))) * 1000;
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        const long long ticks = now.QuadPart - start_;
        return (ticks * 1000000 + frequency_ / 2) / frequency_;
    }
    long long Milliseconds() const { return (Microseconds() + 500) / 1000; }

private:
    bool useCounter_ = false;
    long long frequency_ = 0;
    long long start_ = 0;
};

constexpr DWORD kStopWaitMs = 300000;

} // namespace

std::int32_t DecodeContinueCallbackEntry(void* context, std::uint32_t, std::uint32_t)
{
    return DecodeContinueCallback(context) ? 1 : 0;
}

BOOL DecodeContinueCallback(void* context)
{
    const auto* view = static_cast<const ImageView*>(context);
    return view && !view->stopRequested_.load();
}

ImageDecodeRequest ImageView::BuildDecodeRequest() const
{
    ImageDecodeRequest request;
    if (image_) {
        if (fullSizeOnce_ || effectOn_) {
            request.maxWidth = image_->GetPageWidth(viewPage_);
            request.maxHeight = image_->GetPageHeight(viewPage_);
        } else if (zoomSetMode_ == 1) {
            request.maxWidth = static_cast<std::int32_t>(std::floor(image_->GetPageWidth(viewPage_) * zoom_ + 0.5));
            request.maxHeight = static_cast<std::int32_t>(std::floor(image_->GetPageHeight(viewPage_) * zoom_ + 0.5));
        } else {
            request.maxWidth = targetSize_.cx;
            request.maxHeight = targetSize_.cy;
        }
    }
    request.ditherMode = 0;
    if (useScreenDepth_) {
        const int bits = GetScreenBitsPerPixel();
        if (bits > 0)
            request.bitsPerPixel = static_cast<std::uint32_t>(bits);
        if (bits == 8)
            request.ditherMode = dither8_;
        else if (bits == 16)
            request.ditherMode = dither16_;
    }
    request.gamma = 1.0;
    request.topDown = bottomUp_ ? 0 : 1;
    request.keepPrecision = static_cast<std::uint32_t>(keepPrecision_);
    request.grey = static_cast<std::uint32_t>(greyOption_);
    request.allPages = animate_ && image_ && image_->IsAnimated() ? 1 : 0;
    request.renderMetafile = 0;
    request.decodeMode = decodeMode3_ ? 6 : (decodeMode1_ || decodeMode2_) ? 4 : decodeMode4_ ? 6 : 1;
    request.progress = &DecodeContinueCallbackEntry;
    request.progressContext = const_cast<ImageView*>(this);
    return request;
}

void ImageView::StartDecodeThread(int priority, int linesPerStep)
{
    if (decodeRunning_.load() || !image_)
        return;
    decodeRunning_ = true;
    stopRequested_ = false;
    ResetEvent(stopEvent_);
    SetEvent(paintEvent_);
    ResetEvent(decodeDone_);
    linesPerStep_ = linesPerStep;
    const DWORD id = ThreadLib::CreateThread(&::ImageViewDecodeThread, this, 1);
    if (!id) {
        decodeRunning_ = false;
        SetEvent(decodeDone_);
        return;
    }
    decodeThread_ = id;
    ThreadLib::SetThreadName(id, L"ImageView Decode");
    if (priority != 0)
        ThreadLib::SetThreadPriority(id, priority);
    ThreadLib::ResumeThread(id);
}

void ImageView::StopDecodeThread()
{
    if (navigator_ && IsWindow(navigator_))
        SendMessageW(navigator_, NVM_STOP_RESIZE, 0, 0);
    if (decodeThread_ && decodeRunning_.load()) {
        stopRequested_ = true;
        SetEvent(stopEvent_);
    }
    if (decodeThread_) {
        // The thread sets the event as its last touch of the view, also when
        // it ended by itself.
        if (WaitForSingleObject(decodeDone_, kStopWaitMs) != WAIT_OBJECT_0)
            DebugTrace(L"ImageView: the decode thread did not end in time\n");
        decodeRunning_ = false;
    }
    decodeThread_ = 0;
}

DWORD ImageViewDecodeThread(LPVOID parameter)
{
    auto* view = static_cast<ImageView*>(parameter);
    HANDLE paint = view->paintEvent_;
    HANDLE stop = view->stopEvent_;
    const int first = view->linesPerStep_.load();
    std::shared_ptr<Image> image = view->image_;
    if (image && image->GetDecodedWidth(-1) != 0) {
        const bool timeBudget = first == -1;
        if (first == -1)
            view->linesPerStep_ = 1;
        else if (first == -2)
            view->linesPerStep_ = std::max(1, image->GetPageHeight(-1));
        if (image->IsComplete() && !image->IsDecoding()) {
            image->EndDecode(false);
            PostMessageW(view->hwnd_, IVM_DECODE_END, 0, 0);
        } else {
            int budget = view->firstBudgetMs_;
            while (!view->stopRequested_.load() && !image->IsComplete()) {
                if (view->repaintPending_.load()) {
                    HANDLE events[2] = {paint, stop};
                    WaitForMultipleObjects(2, events, FALSE, 30);
                }
                if (timeBudget) {
                    if (!view->DecodeForTime(budget, true)) {
                        InvalidateRect(view->hwnd_, nullptr, FALSE);
                        break;
                    }
                    budget = view->laterBudgetMs_;
                } else if (!view->DecodeLines(view->linesPerStep_.load(), true)) {
                    break;
                }
            }
            image->EndDecode(true);
        }
    }
    image.reset();
    view->decodeRunning_ = false;
    SetEvent(view->decodeDone_);
    return 0;
}

int ImageView::BeginDecode(bool invalidate, bool start)
{
    if (!image_)
        return 0;
    stopRequested_ = false;
    if (start) {
        const ImageDecodeRequest request = BuildDecodeRequest();
        fullSizeOnce_ = false;
        if (!image_->DecodeWithRequest(request))
            return 0;
    }
    firstRect_ = true;
    const ImagePage* page = image_->GetPageInfo(viewPage_);
    if (page && (page->flags & kPageVector) && invalidate)
        InvalidateRect(hwnd_, nullptr, FALSE);
    if (animate_ && image_->IsAnimated() && image_->GetPageCount() > 0) {
        // Timers belong to the window's thread; from the decode thread the
        // animation starts through a posted timer message.
        if (GetWindowThreadProcessId(hwnd_, nullptr) == ThreadLib::GetCurrentThreadId())
            StartAnimationTimer(0);
        else
            PostMessageW(hwnd_, WM_TIMER, kAnimationTimer, 0);
    }
    if (zoomSetMode_ == 0)
        zoom_ = PageScale();
    UpdateScrollRange();
    return 1;
}

bool ImageView::DecodeStepsInto(int lines, int& rectCount, bool& stepOk)
{
    const int room = kMaxDecodeRects - rectCount;
    const int k = std::min(lines, room);
    int written = 0;
    stepOk = image_->DecodeStep(std::max(k, 0), &written, decodeRects_ + rectCount);
    rectCount += std::clamp(written, 0, room);
    return stepOk && rectCount < kMaxDecodeRects;
}

int ImageView::FinishDecodeCall(int rectCount, bool stepOk, bool invalidate, bool viewPageDecoding)
{
    PostMessageW(hwnd_, IVM_DECODE_PROGRESS, 0, 0);
    if (invalidate && viewPageDecoding) {
        for (int i = 0; i < rectCount; ++i)
            InvalidateDecodedRect(decodeRects_[i]);
        if (rectCount > 0)
            repaintPending_ = true;
    }
    if (image_->IsComplete()) {
        image_->EndDecode(false);
        PostMessageW(hwnd_, IVM_DECODE_END, 1, 0);
        NudgeCursor();
    }
    if (stepOk) {
        if (waitingForFrame_ &&
            (image_->GetCurrentPage() > viewPage_ + 1 || image_->IsPageDecoded(viewPage_ + 1)))
            PostMessageW(hwnd_, WM_TIMER, kAnimationTimer, 0);
        return 1;
    }
    image_->EndDecode(true);
    NudgeCursor();
    PostMessageW(hwnd_, IVM_DECODE_END, 0, 0);
    return 0;
}

bool ImageView::EnsureDecoding(bool invalidate)
{
    if (!image_)
        return false;
    if (!image_->IsDecoding() && !image_->IsPageDecoded(-1) && !BeginDecode(invalidate, true))
        return false;
    return image_->IsDecoding();
}

int ImageView::DecodeLines(int lines, bool invalidate)
{
    if (!EnsureDecoding(invalidate))
        return 0;
    const bool viewPage = image_->GetCurrentPage() == viewPage_;
    int count = 0;
    bool stepOk = true;
    DecodeStepsInto(std::min(lines, kMaxDecodeRects), count, stepOk);
    return FinishDecodeCall(count, stepOk, invalidate, viewPage);
}

int ImageView::DecodeForTime(int budgetMs, bool invalidate)
{
    const Stopwatch total;
    if (!EnsureDecoding(invalidate))
        return 0;
    const bool viewPage = image_->GetCurrentPage() == viewPage_;
    int count = 0;
    bool stepOk = true;
    for (;;) {
        if (stopEvent_ && (stopRequested_.load() || WaitForSingleObject(stopEvent_, 0) == WAIT_OBJECT_0))
            break;
        const Stopwatch step;
        const int lines = linesPerStep_.load();
        const bool goOn = DecodeStepsInto(lines, count, stepOk);
        if (!goOn)
            break;
        const long long t = step.Microseconds();
        if (t == 0)
            linesPerStep_ = lines * 2;
        else
            linesPerStep_ = static_cast<int>(std::max<long long>(
                1, (static_cast<long long>(lines) * targetMsPerStep_ * 1000 + t / 2) / t));
        if (total.Milliseconds() >= budgetMs || image_->IsComplete())
            break;
    }
    return FinishDecodeCall(count, stepOk, invalidate, viewPage);
}

void ImageView::InvalidateDecodedRect(const RECT& rect)
{
    const double scale = PageScale();
    const long long c = static_cast<long long>(zoom_ / scale * 10000 + 0.5);
    const LONG lastRow = (image_ ? image_->GetPageHeight(viewPage_) : 0) - 1;
    RECT r = rect;
    if (firstRect_) {
        decodeDirection_ = r.top == 0 ? -1 : 1;
        firstRect_ = false;
    }
    if (std::llabs(c - 10000) > 20) {
        const int times = c < 10000 ? 1 : resampleLevel_ == 0 ? 2 : 0;
        for (int i = 0; i < times; ++i) {
            if (decodeDirection_ < 0 ? r.top > 0 : r.bottom < lastRow) {
                if (decodeDirection_ < 0)
                    r.top += decodeDirection_;
                else
                    r.bottom += decodeDirection_;
            }
        }
    }
    RECT screen;
    screen.left = static_cast<LONG>(r.left * c / 10000);
    screen.top = static_cast<LONG>(r.top * c / 10000);
    if (c <= 10000) {
        screen.right = static_cast<LONG>((r.right * c + 9999) / 10000);
        screen.bottom = static_cast<LONG>((r.bottom * c + 9999) / 10000);
    } else {
        screen.right = static_cast<LONG>((r.right + 1) * c / 10000);
        screen.bottom = static_cast<LONG>((r.bottom + 1) * c / 10000);
    }
    OffsetRect(&screen, -scrollPos_.x, -scrollPos_.y);
    InvalidateRect(hwnd_, &screen, FALSE);
}
