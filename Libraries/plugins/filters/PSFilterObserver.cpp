#include "plugins/filters/PSFilterObserver.h"

CPSFilterObserver::CPSFilterObserver(Post post, std::wstring name, Display display, ResultImage resultImage)
    : post_(std::move(post))
    , name_(std::move(name))
    , display_(std::move(display))
    , resultImage_(std::move(resultImage))
{
}

void CPSFilterObserver::OnStart()
{
    post_(kStarted, 0, reinterpret_cast<std::intptr_t>(new PSFilterStart{name_}));
}

std::int32_t CPSFilterObserver::CheckAbort(std::int16_t* status)
{
    if (status == nullptr || (*status >= 0 && *status != 1))
        return 0;
    cancelled_ = true;
    *status = -128;
    return kAbort;
}

std::int32_t CPSFilterObserver::ShouldStop(std::int16_t* status)
{
    return (status != nullptr && *status != 0) || cancelled_.load() ? kStop : 0;
}

void CPSFilterObserver::OnUpdate(std::int16_t* status, const void* source, std::intptr_t)
{
    if (status == nullptr || *status != 0 || cancelled_.load() || source == nullptr || !display_)
        return;
    post_(kUpdate, 0, display_(source));
}

void CPSFilterObserver::OnProgress(std::int32_t done, std::int32_t total)
{
    post_(kProgress, done, total);
}

void CPSFilterObserver::OnFinish(std::int16_t* status, PSImageProvider* provider)
{
    std::int16_t local = 0;
    std::int16_t* result = status != nullptr ? status : &local;
    if (cancelled_.load())
        *result = 1;
    auto* record = new PSFilterResult{*result, resultImage_ ? resultImage_(provider) : nullptr, name_};
    post_(kFinished, *result, reinterpret_cast<std::intptr_t>(record));
}
