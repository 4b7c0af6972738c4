#include "app/tables/MenuToolBarImages.h"

#include <iterator>

namespace {

struct MenuToolBarCandidates
{
    int toolBar;
    int hot;
    int cold;
    int large[4];  // for 96, 120, 144 and 192 DPI
};

constexpr MenuToolBarCandidates kMenuToolBars[] = {
    {29217, 29217, 29217, {29217, 29311, 29218, 29312}},
    {10462, 10462, 10462, {10462, 25266, 10453, 25232}},
    {475, 475, 475, {475, 25276, 10708, 25235}},
    {21810, 21810, 21810, {21810, 25267, 25230, 25231}},
    {10464, 10464, 10464, {10464, 25269, 25233, 25234}},
    {11015, 11015, 11015, {11015, 25274, 25236, 25237}},
    {10434, 10434, 10434, {10434, 25270, 25238, 25239}},
    {483, 483, 483, {483, 25277, 10459, 25240}},
    {1125, 1125, 1125, {1125, 25268, 25241, 25242}},
    {21723, 21723, 21723, {21723, 25271, 21745, 25243}},
    {21716, 21716, 21716, {21716, 25278, 25247, 25248}},
    {1600, 1596, 1596, {1596, 1597, 1598, 1599}},
    {1608, 1604, 1604, {1604, 1605, 1606, 1607}},
    {29253, 29253, 29253, {29253, 29315, 29254, 29316}},
    {29231, 29231, 29231, {29231, 29313, 29233, 29314}},
    {479, 479, 479, {479, 25275, 10457, 25227}},
    {21966, 21966, 21966, {21966, 25273, 21968, 25228}},
};

static_assert(std::size(kMenuToolBars) == kMenuToolBarCount);

} // namespace

std::array<MenuToolBarImageRow, kMenuToolBarCount> MenuToolBarImages(const ScreenDpiValues& dpi)
{
    std::array<MenuToolBarImageRow, kMenuToolBarCount> rows{};
    for (int i = 0; i < kMenuToolBarCount; ++i) {
        const MenuToolBarCandidates& c = kMenuToolBars[i];
        const int large = dpi.PickForDpi(c.large[0], c.large[1], c.large[2], c.large[3]);
        rows[i] = {c.toolBar, c.hot, c.cold, large, large};
    }
    return rows;
}
