#pragma once
// The names in the page properties of the layered image file: every page
// carries a small XML document saying what the page is and holding the
// properties of its layer. Writers and readers of those pages use these
// names only.
#include <span>

namespace LayeredDocumentNames {

// Page types: the page element's "Type" and the page factory's keys.
inline constexpr wchar_t RootPage[] = L"RootPage";
inline constexpr wchar_t RGBImagePage[] = L"RGBImagePage";
inline constexpr wchar_t MaskPage[] = L"MaskPage";
inline constexpr wchar_t AdjustmentLayerPage[] = L"AdjustmentLayerPage";

// The page element and its attributes.
inline constexpr wchar_t PageProperties[] = L"ZVKCPageProperties";
inline constexpr wchar_t Type[] = L"Type";
inline constexpr wchar_t PageMajorVersion[] = L"MajorVersion";
inline constexpr wchar_t PageMinorVersion[] = L"MinorVersion";

// Property-record elements and their version attributes.
inline constexpr wchar_t FlattenedPageProperties[] = L"FlattenedPageProperties";
inline constexpr wchar_t LayerPageProperties[] = L"LayerPageProperties";
inline constexpr wchar_t RGBImagePageProperties[] = L"RGBImagePageProperties";
inline constexpr wchar_t LayerMaskProperties[] = L"LayerMaskProperties";
inline constexpr wchar_t AdjustmentLayerSetting[] = L"AdjustmentLayerSetting";
inline constexpr wchar_t RecordMajorVersion[] = L"MajorVersion";
inline constexpr wchar_t RecordMinorVersion[] = L"MinorVersion";

// Children of the records.
inline constexpr wchar_t ApplicationName[] = L"ApplicationName";        // Base64 UTF-16LE
inline constexpr wchar_t ApplicationVersion[] = L"ApplicationVersion";  // Base64 UTF-16LE
inline constexpr wchar_t Position[] = L"Position";
inline constexpr wchar_t Name[] = L"Name";  // Base64 UTF-16LE
inline constexpr wchar_t Opacity[] = L"Opacity";
inline constexpr wchar_t BlendMode[] = L"BlendMode";  // the blend mode's stored name
inline constexpr wchar_t Visibility[] = L"Visibility";
inline constexpr wchar_t Clipped[] = L"Clipped";
inline constexpr wchar_t Matrix11[] = L"Matrix11";
inline constexpr wchar_t Matrix12[] = L"Matrix12";
inline constexpr wchar_t Matrix21[] = L"Matrix21";
inline constexpr wchar_t Matrix22[] = L"Matrix22";
inline constexpr wchar_t Matrix31[] = L"Matrix31";
inline constexpr wchar_t Matrix32[] = L"Matrix32";
inline constexpr wchar_t MaskFeathering[] = L"MaskFeathering";

}  // namespace LayeredDocumentNames

// The version the program writes for every page and record, and the highest
// major version it reads.
inline constexpr unsigned kLayeredPageMajorVersion = 1;
inline constexpr unsigned kLayeredPageMinorVersion = 0;

// Results of checking a page's version.
inline constexpr int kLayeredPageOk = 0;
inline constexpr int kLayeredPageNewer = 2;
inline constexpr int kLayeredPageMissing = 5;

struct LayeredPageTypeEntry {
  const wchar_t* type;
  // The property records the page carries, in order.
  std::span<const wchar_t* const> records;
};

// The four page types with their records.
std::span<const LayeredPageTypeEntry> GetLayeredPageTypeTable();
// Null for a type name that is none of the four (compared exactly).
const LayeredPageTypeEntry* FindLayeredPageType(const wchar_t* type);
