#pragma once
// The profile the desktop associates with a display device. Finding it
// needs the window system, which this library does not know: the layer above
// the framework installs a finder at start-up. Without one every device has
// no profile, and callers fall back to sRGB.
#include <functional>
#include <string>

struct MonitorProfileFinder {
    // The full path of the device's profile, or empty.
    std::function<std::wstring(const std::wstring& deviceName)> deviceProfile;
    // The device name of the primary monitor, or empty.
    std::function<std::wstring()> primaryDevice;
};

// Replaces the finder (an empty one removes it).
void SetMonitorProfileFinder(MonitorProfileFinder finder);

// The full path of the first profile associated with the device, or empty
// (also for a device that no longer exists).
std::wstring GetDeviceColorProfile(const std::wstring& deviceName);
// GetDeviceColorProfile of the primary monitor's device.
std::wstring GetPrimaryMonitorColorProfile();
