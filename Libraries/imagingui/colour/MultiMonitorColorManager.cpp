#include "imagingui/colour/MultiMonitorColorManager.h"

#include "framework/user/Metrics.h"
#include "imaging/colour/PreviewColorManager.h"
#include "imaging/colour/PrintColorManager.h"

namespace {

ColorManagerRef MakeManager(int kind, const ColorOptionsRef& options, const std::wstring& device,
                            const std::shared_ptr<const IPrintColorManagementOptions>& printOptions)
{
    switch (kind) {
    case kPreviewColorManager:
        return std::make_shared<CPreviewColorManager>(options, device);
    case kPrintColorManager:
        return std::make_shared<CPrintColorManager>(options, device, printOptions);
    default:
        return std::make_shared<CColorManager>(options, device);
    }
}

}  // namespace

CMultiMonitorColorManager::CMultiMonitorColorManager(
    const ColorOptionsRef& options, int kind, std::shared_ptr<const IPrintColorManagementOptions> printOptions)
{
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    for (DWORD index = 0; EnumDisplayDevicesW(nullptr, index, &device, 0); ++index) {
        if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)
            managers_.push_back(MakeManager(kind, options, device.DeviceName, printOptions));
        device = DISPLAY_DEVICEW{};
        device.cb = sizeof(device);
    }
}

ColorManagerRef CMultiMonitorColorManager::GetManagerForWindow(HWND window) const
{
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info))
        return {};
    for (const ColorManagerRef& manager : managers_) {
        if (manager->GetDeviceName() == info.szDevice)
            return manager;
    }
    return {};
}

bool CMultiMonitorColorManager::SetProfileForAll(const std::wstring& path, DWORD pixelFormat)
{
    for (const ColorManagerRef& manager : managers_)
        manager->SetSourceProfile(path, pixelFormat);
    return true;
}

bool CMultiMonitorColorManager::IsEnabled() const { return !managers_.empty() && managers_.front()->IsEnabled(); }
