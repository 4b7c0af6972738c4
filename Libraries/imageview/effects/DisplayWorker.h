#pragma once
// What the display effect worker and the display sharpener share: one
// filter run at a time on a thread of its own, the last result kept, and a
// message posted to the view when a result is ready. Start and Stop belong
// to the view's thread. The result is written by the worker thread before
// it posts; the view reads it only once that thread has ended.
#include "imageview/view/ImageViewCompanions.h"
#include "imaging/buffer/ImagingProgress.h"

#include <atomic>
#include <memory>

class DisplayWorker : public IDisplayWorker {
public:
    // The filter a worker runs: the look `type` on `input`, or empty.
    using FilterFunction = CDIBPtr (*)(int type, const CDIBPtr& input, ImagingProgressCallback progress,
                                       void* context);

    DisplayWorker(const DisplayWorker&) = delete;
    DisplayWorker& operator=(const DisplayWorker&) = delete;
    // Stops the thread (waiting for it) before the job record goes.
    ~DisplayWorker() override;

    // Turning the worker off also stops it and drops its result.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return enabled_; }
    void SetWindow(HWND window) override { window_ = window; }
    HWND GetWindow() const { return window_; }
    void SetEffectType(int type) { type_ = type; }
    int GetEffectType() const { return type_; }
    // The reduced-image value of the last request, for the caller's paint.
    int GetReducedImage() const override { return reducedValue_; }

    // Returns when the worker is disabled, the request (rectangles r1 and
    // r2 and the size) repeats the last one (posting at once when its
    // result is there) or the input is empty; otherwise stops a running
    // thread and starts a new one on the input. `second` (the view's
    // processed picture) is kept with the job but not filtered.
    void Start(const CDIBPtr& input, const CDIBPtr& second, const RECT& r1, const RECT& r2, SIZE size,
               int reducedValue) override;
    // A running thread is told to stop through the run flag and waited for
    // without a time limit; the buffers and the remembered request are
    // emptied.
    void Stop() override;
    // Empty while the thread still runs, else the last result (maybe empty).
    CDIBPtr GetResult() override;
    // The worker's look applied on the calling thread; true when `output`
    // got a picture.
    bool ApplyNow(const CDIBPtr& input, CDIBPtr& output) override;
    // True while a thread of this worker has not ended.
    bool IsRunning() const;

protected:
    struct Settings {
        int effectType;
        UINT message;               // posted to the window with a result
        const wchar_t* threadName;  // null: the thread has no name
        bool emptyInputAtEnd;       // the thread lets go of its input
        FilterFunction filter;
    };
    explicit DisplayWorker(const Settings& settings);
    bool IsFinished() const;
    void ClearFinished();

private:
    struct Job;
    struct Request {
        RECT r1{0, 0, 0, 0};
        RECT r2{0, 0, 0, 0};
        SIZE size{0, 0};
        bool operator==(const Request& other) const;
    };
    static DWORD ThreadProcedure(void* argument);
    static INT KeepGoing(void* context, DWORD done, DWORD total);
    void JoinThread();

    Settings settings_;
    std::unique_ptr<Job> job_;
    HANDLE thread_ = nullptr;
    Request last_;
    int reducedValue_ = 0;
    int type_;
    bool enabled_ = false;
    HWND window_ = nullptr;
};
