#pragma once
// One colour manager for each display device attached to the desktop when
// the owner window was made; the window asks for the manager of the monitor
// it is on at paint time. A monitor attached later has no manager, and
// windows on it are drawn without colour management.
#include "imaging/colour/ColorManager.h"
#include "imaging/colour/IPrintColorManagementOptions.h"
#include "framework/win/WinDefs.h"

#include <memory>
#include <vector>

using ColorManagerRef = std::shared_ptr<CColorManager>;

enum ColorManagerKind : int {
    kMonitorColorManager = 0,
    kPreviewColorManager = 1,
    kPrintColorManager = 2,
};

class CMultiMonitorColorManager {
public:
    // Any kind but 1 and 2 makes monitor managers; `printOptions` serves the
    // print kind only.
    CMultiMonitorColorManager(const ColorOptionsRef& options, int kind,
                              std::shared_ptr<const IPrintColorManagementOptions> printOptions = nullptr);
    virtual ~CMultiMonitorColorManager() = default;
    CMultiMonitorColorManager(const CMultiMonitorColorManager&) = delete;
    CMultiMonitorColorManager& operator=(const CMultiMonitorColorManager&) = delete;

    // The manager of the monitor that holds the window (the primary one when
    // none does), or empty when that monitor has none.
    ColorManagerRef GetManagerForWindow(HWND window) const;
    // Tells every manager the shown image's profile; true.
    bool SetProfileForAll(const std::wstring& path, DWORD pixelFormat);
    // IsEnabled of the first manager; false without managers.
    bool IsEnabled() const;

    const std::vector<ColorManagerRef>& Managers() const { return managers_; }

private:
    std::vector<ColorManagerRef> managers_;
};
