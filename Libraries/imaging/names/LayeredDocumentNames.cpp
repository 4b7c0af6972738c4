#include "imaging/names/LayeredDocumentNames.h"

#include <cwchar>

namespace {

namespace N = LayeredDocumentNames;

constexpr const wchar_t* kRootRecords[] = {N::FlattenedPageProperties};
constexpr const wchar_t* kRGBImageRecords[] = {N::LayerPageProperties, N::RGBImagePageProperties};
constexpr const wchar_t* kMaskRecords[] = {N::LayerPageProperties, N::LayerMaskProperties};
constexpr const wchar_t* kAdjustmentRecords[] = {N::LayerPageProperties, N::LayerMaskProperties,
                                                 N::RGBImagePageProperties,
                                                 N::AdjustmentLayerSetting};

constexpr LayeredPageTypeEntry kPageTypes[] = {
    {N::RootPage, kRootRecords},
    {N::RGBImagePage, kRGBImageRecords},
    {N::MaskPage, kMaskRecords},
    {N::AdjustmentLayerPage, kAdjustmentRecords},
};

}  // namespace

std::span<const LayeredPageTypeEntry> GetLayeredPageTypeTable() { return kPageTypes; }

const LayeredPageTypeEntry* FindLayeredPageType(const wchar_t* type) {
  if (type == nullptr) return nullptr;
  for (const LayeredPageTypeEntry& entry : kPageTypes) {
    if (std::wcscmp(entry.type, type) == 0) return &entry;
  }
  return nullptr;
}
