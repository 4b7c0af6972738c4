#include "framework/user/SystemColors.h"

#include "framework/gdi/GdiObject.h"

#include <array>

namespace {
constexpr std::array<COLORREF, 31> kColors = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};
} // namespace

DWORD GetSysColor(int index)
{
    return index >= 0 && index < static_cast<int>(kColors.size()) ? kColors[static_cast<size_t>(index)] : 0;
}

HBRUSH GetSysColorBrush(int index)
{
    static std::array<HBRUSH, kColors.size()> brushes = [] {
        std::array<HBRUSH, kColors.size()> b{};
        for (size_t i = 0; i < kColors.size(); ++i) {
            b[i] = CreateSolidBrush(kColors[i]);
            if (auto o = GdiTable::Find(b[i]))
                o->stock = true;
        }
        return b;
    }();
    return index >= 0 && index < static_cast<int>(brushes.size()) ? brushes[static_cast<size_t>(index)] : nullptr;
}

HBRUSH ResolveBrush(HBRUSH brush)
{
    const auto value = reinterpret_cast<ULONG_PTR>(brush);
    if (value > 0 && value <= kColors.size())
        return GetSysColorBrush(static_cast<int>(value) - 1);
    return brush;
}
