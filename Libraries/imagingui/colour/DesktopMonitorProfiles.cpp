#include "imagingui/colour/DesktopMonitorProfiles.h"

#include "framework/user/Metrics.h"
#include "imaging/colour/MonitorColorProfile.h"
#include "imagingui/colour/ColordProfiles.h"
#include "imagingui/colour/X11IccProfileAtom.h"
#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <QGuiApplication>
#include <QScreen>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The enumeration index of the device, which is the X11 screen number the
// desktop publishes profiles under; -1 when no device has that name.
int DeviceIndex(const std::wstring& deviceName)
{
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    for (DWORD index = 0; EnumDisplayDevicesW(nullptr, index, &device, 0); ++index) {
        if (deviceName == device.DeviceName)
            return static_cast<int>(index);
        device = DISPLAY_DEVICEW{};
        device.cb = sizeof(device);
    }
    return -1;
}

bool LooksLikeProfile(const std::string& bytes) { return bytes.size() >= 132 && bytes.compare(36, 4, "acsp") == 0; }

// Written aside and renamed in, so that a reader never opens half a file;
// one writer at a time.
std::wstring SaveX11Profile(int index, const std::string& bytes)
{
    static std::mutex lock;
    const fs::path folder = zvk::platform::RuntimeFolder();
    if (folder.empty())
        return {};
    const fs::path target = folder / ("monitor-" + std::to_string(index) + ".icc");
    fs::path aside = target;
    aside += ".part";
    std::lock_guard<std::mutex> guard(lock);
    {
        std::ofstream file(aside, std::ios::binary | std::ios::trunc);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return {};
    }
    std::error_code error;
    fs::rename(aside, target, error);
    return error ? std::wstring() : Utf8ToWide(target.string());
}

}  // namespace

std::wstring FindDesktopMonitorProfile(const std::wstring& deviceName)
{
    const int index = DeviceIndex(deviceName);
    if (index < 0)
        return {};
    std::wstring path = FindColordProfile(deviceName);
    if (!path.empty())
        return path;
    const std::string bytes = ReadX11IccProfile(index);
    if (!LooksLikeProfile(bytes))
        return {};
    return SaveX11Profile(index, bytes);
}

void InstallDesktopMonitorProfileFinder()
{
    MonitorProfileFinder finder;
    finder.deviceProfile = &FindDesktopMonitorProfile;
    finder.primaryDevice = [] {
        QScreen* primary = QGuiApplication::primaryScreen();
        return primary ? primary->name().toStdWString() : std::wstring();
    };
    SetMonitorProfileFinder(std::move(finder));
}
