#include "imaging/names/BlendModeNames.h"

#include <unordered_map>

namespace {

constexpr BlendModeNameEntry kBlendModes[] = {
    {L"Normal", 0},        {L"Screen", 1},         {L"Multiply", 2},      {L"Dodge", 3},
    {L"Burn", 4},          {L"Overlay", 5},        {L"Difference", 6},    {L"Darken", 7},
    {L"Lighten", 8},       {L"HardLight", 9},      {L"SoftLight", 10},    {L"Hue", 11},
    {L"Saturation", 12},   {L"Color", 13},         {L"Luminosity", 14},   {L"Dissolve", 15},
    {L"Exclusion", 16},    {L"VividLight", 17},    {L"PinLight", 18},     {L"LinearLight", 19},
    {L"HardMix", 20},      {L"Subtract", 21},      {L"Divide", 22},       {L"DarkerColor", 23},
    {L"LighterColor", 24}, {L"ScreenOverlay", 27}, {L"DiffNoMask", 28},
};

constexpr wchar_t kNormal[] = L"Normal";

}  // namespace

std::span<const BlendModeNameEntry> BlendModeNameTable() { return kBlendModes; }

std::wstring GetBlendModeName(int mode) {
  for (const BlendModeNameEntry& entry : kBlendModes) {
    if (entry.mode == mode) return entry.name;
  }
  return kNormal;
}

int GetBlendModeFromName(std::wstring_view name) {
  static const std::unordered_map<std::wstring_view, int> byName = [] {
    std::unordered_map<std::wstring_view, int> map;
    for (const BlendModeNameEntry& entry : kBlendModes) map.emplace(entry.name, entry.mode);
    return map;
  }();
  auto found = byName.find(name);
  return found != byName.end() ? found->second : 0;
}
