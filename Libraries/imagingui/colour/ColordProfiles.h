#pragma once
// The colour daemon's answer to "which profile does this output use": the
// file of the first profile of the device whose XRANDR_name is the output's
// name. Empty when there is no system bus, no daemon, no such device or no
// profile; every call waits at most one second for the daemon.
#include <string>

std::wstring FindColordProfile(const std::wstring& outputName);
