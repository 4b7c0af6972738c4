#pragma once
#include <string>

// Installs the finder of monitor profiles for this desktop: a display device
// is a screen, named by its output; its profile comes from the colour
// daemon when there is one, else from the X11 "_ICC_PROFILE" property
// (saved to a file in the private runtime folder, as the colour engines
// open profiles by path), else there is none and the managers use sRGB.
// Call after the application object exists.
void InstallDesktopMonitorProfileFinder();


// The device's profile by the same rules (for the finder, and for tests).
std::wstring FindDesktopMonitorProfile(const std::wstring& deviceName);
