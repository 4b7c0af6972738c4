#include "app/options/OptionsDpi.h"

#include "commonui/dpi/CDpiScale.h"

#include <atomic>

namespace {

constexpr int kBaseDpi = 96;

std::atomic<int> g_dpiX{kBaseDpi};
std::atomic<int> g_dpiY{kBaseDpi};

CDpiScale Scaler() { return CDpiScale(g_dpiX.load(), g_dpiY.load()); }

}  // namespace

void OptionsDpi::Set(int dpiX, int dpiY)
{
    g_dpiX = dpiX > 0 ? dpiX : kBaseDpi;
    g_dpiY = dpiY > 0 ? dpiY : kBaseDpi;
}

int OptionsDpi::X() { return g_dpiX.load(); }
int OptionsDpi::Y() { return g_dpiY.load(); }
int OptionsDpi::ScaleX(int n) { return Scaler().ScaleX(n); }
int OptionsDpi::ScaleY(int n) { return Scaler().ScaleY(n); }
int OptionsDpi::UnscaleX(int n) { return Scaler().UnscaleX(n); }
int OptionsDpi::UnscaleY(int n) { return Scaler().UnscaleY(n); }
