#pragma once
// The monitor profile an X11 desktop publishes on the root window: the
// property "_ICC_PROFILE" for the first screen, "_ICC_PROFILE_<n>" for
// screen n, holding the profile's bytes.
#include <string>

// The bytes of the property of screen `index` on the display named by
// $DISPLAY; empty without a display, without the property, or when it is
// larger than a profile can sensibly be (64 MiB).
std::string ReadX11IccProfile(int index);
