#include "imageview/effects/DisplayWorker.h"

#include "common/diagnostics/DebugThreadName.h"
#include "framework/user/Messaging.h"
#include "platform/Handle.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

// The record the worker thread reads and writes; it outlives the thread
// because Stop joins before anything in it is emptied or freed.
struct DisplayWorker::Job {
    CDIBPtr input;
    CDIBPtr second;  // the view's processed picture: kept, not filtered
    HWND window = nullptr;
    std::atomic<LONG> run{0};
    CDIBPtr result;
    int type = 0;
    std::atomic<int> finished{0};
    UINT message = 0;
    bool emptyInputAtEnd = false;
    FilterFunction filter = nullptr;
};

bool DisplayWorker::Request::operator==(const Request& other) const
{
    auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    return same(r1, other.r1) && same(r2, other.r2) && size.cx == other.size.cx && size.cy == other.size.cy;
}

DisplayWorker::DisplayWorker(const Settings& settings)
    : settings_(settings), job_(std::make_unique<Job>()), type_(settings.effectType)
{
}

DisplayWorker::~DisplayWorker()
{
    Stop();
}

void DisplayWorker::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled)
        Stop();
}

INT DisplayWorker::KeepGoing(void* context, DWORD, DWORD)
{
    return static_cast<Job*>(context)->run.load() != 0 ? 1 : 0;
}

DWORD DisplayWorker::ThreadProcedure(void* argument)
{
    Job* job = static_cast<Job*>(argument);
    CDIBPtr output = job->filter(job->type, job->input, &DisplayWorker::KeepGoing, job);
    if (output && job->run.load() != 0) {
        job->result = output;
        output.Release();
        if (job->window)
            PostMessageW(job->window, job->message, 0, 0);
    }
    job->finished.store(1);
    if (job->emptyInputAtEnd)
        job->input.Release();
    return 0;
}

bool DisplayWorker::IsRunning() const
{
    DWORD code = 0;
    return thread_ != nullptr && GetExitCodeThread(thread_, &code) && code == STILL_ACTIVE;
}

void DisplayWorker::JoinThread()
{
    if (thread_ == nullptr)
        return;
    if (IsRunning()) {
        job_->run.store(0);
        WaitForSingleObject(thread_, INFINITE);
    }
    CloseHandle(thread_);
    thread_ = nullptr;
}

void DisplayWorker::Stop()
{
    JoinThread();
    job_->input.Release();
    job_->second.Release();
    job_->result.Release();
    job_->finished.store(0);
    last_ = Request();
}

CDIBPtr DisplayWorker::GetResult()
{
    if (IsRunning())
        return {};
    return job_->result;
}

bool DisplayWorker::ApplyNow(const CDIBPtr& input, CDIBPtr& output)
{
    output = settings_.filter(type_, input, nullptr, nullptr);
    return static_cast<bool>(output);
}

bool DisplayWorker::IsFinished() const
{
    return job_->finished.load() != 0;
}

void DisplayWorker::ClearFinished()
{
    job_->finished.store(0);
}

void DisplayWorker::Start(const CDIBPtr& input, const CDIBPtr& second, const RECT& r1, const RECT& r2, SIZE size,
                          int reducedValue)
{
    if (!enabled_)
        return;
    const Request request{r1, r2, size};
    if (request == last_) {
        if (GetResult() && window_)
            PostMessageW(window_, settings_.message, 0, 0);
        return;
    }
    if (!input)
        return;
    JoinThread();
    job_->input = input;
    job_->second = second;
    job_->run.store(1);
    job_->window = window_;
    job_->type = type_;
    job_->result.Release();
    job_->finished.store(0);
    job_->message = settings_.message;
    job_->emptyInputAtEnd = settings_.emptyInputAtEnd;
    job_->filter = settings_.filter;
    DWORD id = 0;
    thread_ = CreateThread(nullptr, 0, &DisplayWorker::ThreadProcedure, job_.get(), CREATE_SUSPENDED, &id);
    if (thread_ == nullptr) {
        job_->run.store(0);
        return;
    }
    if (settings_.threadName)
        SetDebugThreadName(settings_.threadName, id);
    ResumeThread(thread_);
    last_ = request;
    reducedValue_ = reducedValue;
}
