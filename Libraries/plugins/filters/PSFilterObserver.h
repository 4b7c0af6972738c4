#pragma once
// Passes a filter run's reports to the progress window as posted messages;
// the window owns what a message carries once it has it.
#include "plugins/filters/FilterHostInterfaces.h"

#include <atomic>
#include <functional>
#include <memory>

struct PSFilterStart {
    std::wstring name;
};

struct PSFilterResult {
    std::int16_t status = 0;
    std::shared_ptr<void> image;
    std::wstring name;
};

class CPSFilterObserver : public CPSObserver {
public:
    enum Message : std::uint32_t { kStarted = 6024, kProgress = 6025, kUpdate = 6026, kFinished = 6027 };
    static constexpr std::int32_t kAbort = 8;
    static constexpr std::int32_t kStop = 10;

    // post(message, wParam, lParam); a pointer lParam is the window's to free.
    using Post = std::function<void(std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam)>;
    // What an update source makes for display, and a finished run's image.
    using Display = std::function<std::intptr_t(const void* source)>;
    using ResultImage = std::function<std::shared_ptr<void>(PSImageProvider* provider)>;

    CPSFilterObserver(Post post, std::wstring name, Display display = {}, ResultImage resultImage = {});

    void OnStart() override;
    std::int32_t CheckAbort(std::int16_t* status) override;
    std::int32_t ShouldStop(std::int16_t* status) override;
    void OnUpdate(std::int16_t* status, const void* source, std::intptr_t value) override;
    bool IsCancelled() const override { return cancelled_.load(); }
    void OnProgress(std::int32_t done, std::int32_t total) override;
    void OnFinish(std::int16_t* status, PSImageProvider* provider) override;

private:
    std::atomic<bool> cancelled_{false};
    Post post_;
    std::wstring name_;
    Display display_;
    ResultImage resultImage_;
};
