#include "imagesource/image/DevelopProfileName.h"

#include <atomic>

namespace {

std::atomic<DevelopProfileNameReader> g_reader{nullptr};

}  // namespace

void SetDevelopProfileNameReader(DevelopProfileNameReader reader)
{
    g_reader.store(reader);
}

std::wstring ReadDevelopProfileName(const std::wstring& settings)
{
    const DevelopProfileNameReader reader = g_reader.load();
    return reader && !settings.empty() ? reader(settings) : std::wstring();
}
