#include "app/tables/ScreenMetrics.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace {

const ScreenMetrics& LogicalMetrics()
{
    static const ScreenMetrics metrics = ScreenMetrics::Compute(ScreenDpiValues{});
    return metrics;
}

struct ComputedMetrics
{
    std::once_flag once;
    std::optional<ScreenMetrics> metrics;
    std::atomic<const ScreenMetrics*> published{nullptr};
};

ComputedMetrics& Computed()
{
    static ComputedMetrics computed;
    return computed;
}

} // namespace

ScreenMetrics ScreenMetrics::Compute(const ScreenDpiValues& dpi)
{
    return ScreenMetrics{dpi, PaneControlSizes::Compute(dpi), LayoutMetrics::Compute(dpi),
                         OnlineModeMetrics::Compute(dpi), MenuToolBarImages(dpi)};
}

bool ComputeScreenMetrics(const ScreenDpiValues& dpi)
{
    ComputedMetrics& computed = Computed();
    bool first = false;
    std::call_once(computed.once, [&] {
        computed.metrics.emplace(ScreenMetrics::Compute(dpi));
        computed.published.store(&*computed.metrics, std::memory_order_release);
        first = true;
    });
    return first;
}

const ScreenMetrics& ProgramScreenMetrics()
{
    const ScreenMetrics* metrics = Computed().published.load(std::memory_order_acquire);
    return metrics ? *metrics : LogicalMetrics();
}
