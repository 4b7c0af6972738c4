#pragma once
// A device or drive a command line asks a Manage window to import from
// (message 32775) or to catalogue as an offline disc (message 32781). The
// record is posted on the heap (lParam) and the window frees it.
#include "framework/win/WinDefs.h"

#include <string>

constexpr UINT WM_DEVICE_REQUEST = WM_APP + 7;         // 32775
constexpr UINT WM_OFFLINE_DISC_REQUEST = WM_APP + 13;  // 32781

struct DeviceRequest {
    // 0: a drive given by its root path; 1: an imaging device.
    int kind = 0;
    std::wstring text;
};
