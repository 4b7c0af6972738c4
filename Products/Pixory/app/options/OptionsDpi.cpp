#include "app/options/OptionsDpi.h"

#include <atomic>
#include <cstdint>

namespace {

constexpr int kBaseDpi = 96;

std::atomic<int> g_dpiX{kBaseDpi};
std::atomic<int> g_dpiY{kBaseDpi};

int Scale(int n, int dpi)
{
    return static_cast<int>(static_cast<float>(n) * static_cast<float>(dpi) / static_cast<float>(kBaseDpi));
}

// Multiply, then divide rounding halves away from zero.
int Unscale(int n, int dpi)
{
    if (dpi <= 0)
        return n;
    std::int64_t product = static_cast<std::int64_t>(n) * kBaseDpi;
    std::int64_t half = dpi / 2;
    std::int64_t result = product >= 0 ? (product + half) / dpi : -((-product + half) / dpi);
    return static_cast<int>(result);
}

}  // namespace

void OptionsDpi::Set(int dpiX, int dpiY)
{
    g_dpiX = dpiX > 0 ? dpiX : kBaseDpi;
    g_dpiY = dpiY > 0 ? dpiY : kBaseDpi;
}

int OptionsDpi::X() { return g_dpiX.load(); }
int OptionsDpi::Y() { return g_dpiY.load(); }
int OptionsDpi::ScaleX(int n) { return Scale(n, X()); }
int OptionsDpi::ScaleY(int n) { return Scale(n, Y()); }
int OptionsDpi::UnscaleX(int n) { return Unscale(n, X()); }
int OptionsDpi::UnscaleY(int n) { return Unscale(n, Y()); }
