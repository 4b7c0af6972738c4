#pragma once
// Per filter id of Edit mode: its category, the pixel formats it can process
// and how its page behaves. Constant except one cell: whether the
// image-difference page is offered, which start-up loads once from the
// "Difference Enabled" setting (LoadDifferenceEnabledSetting).
//
// Queries scan the rows in order and take no lock.
#include "platform/WinTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

constexpr int kFilterFormatColumnCount = 11;

struct FilterCapability
{
    std::int32_t filterId;
    std::int32_t categoryId;
    std::int32_t commandId;   // 0 or -1 where the filter has no menu command
    std::int32_t formats[kFilterFormatColumnCount];
    std::int32_t offered;
    std::int32_t spare;
    std::int32_t modeKeys;    // the keys B, G and R act on the filter's page
    std::int32_t viewTool;    // Space over the image view may switch to navigation
};

constexpr int kFilterCapabilityCount = 118;

// Pixel-format codes of the `formats` columns, in column order.
inline constexpr std::array<std::int32_t, kFilterFormatColumnCount> FilterFormatColumnCodes = {
    65, 129, 68, 132, 72, 136, 37, 40, 296, 48, 80,
};

// The filter id of the image-difference page and of the RAW develop page.
constexpr std::int32_t kImageDifferenceFilterId = 114;
constexpr std::int32_t kRawDevelopFilterId = 109;

// Row `index` (0 to 117) as the queries see it, the loaded setting included.
FilterCapability FilterCapabilityRow(int index);

// Start-up step: `readValue` reads the DWORD "Difference Enabled" of the
// per-user key "Software\Zvk Systems\Quillkit\Version 1.0\Edit" and gives
// nothing when the key or value is missing. Missing or 0: the image-difference
// page is not offered. Takes effect for the queries at once.
void LoadDifferenceEnabledSetting(const std::function<std::optional<DWORD>()>& readValue);

int FilterHasModeKeys(std::int32_t filterId);
int IsFilterOffered(std::int32_t filterId);
int FilterAllowsViewTool(std::int32_t filterId);
int CategorySupportsPixelFormat(std::int32_t categoryId, std::int32_t pixelFormat);
int FilterSupportsPixelFormat(std::int32_t filterId, std::int32_t pixelFormat);
