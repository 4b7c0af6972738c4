#include "imaging/colour/MonitorColorProfile.h"

#include <mutex>

namespace {

std::mutex g_finderLock;

MonitorProfileFinder& Finder()
{
    static MonitorProfileFinder finder;
    return finder;
}

// A copy, so that the finder runs outside the lock.
MonitorProfileFinder CurrentFinder()
{
    std::lock_guard<std::mutex> guard(g_finderLock);
    return Finder();
}

}  // namespace

void SetMonitorProfileFinder(MonitorProfileFinder finder)
{
    std::lock_guard<std::mutex> guard(g_finderLock);
    Finder() = std::move(finder);
}

std::wstring GetDeviceColorProfile(const std::wstring& deviceName)
{
    const MonitorProfileFinder finder = CurrentFinder();
    if (deviceName.empty() || !finder.deviceProfile)
        return {};
    return finder.deviceProfile(deviceName);
}

std::wstring GetPrimaryMonitorColorProfile()
{
    const MonitorProfileFinder finder = CurrentFinder();
    if (!finder.primaryDevice)
        return {};
    return GetDeviceColorProfile(finder.primaryDevice());
}
