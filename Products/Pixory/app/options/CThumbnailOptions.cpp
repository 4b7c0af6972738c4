#include "app/options/CThumbnailOptions.h"

#include "app/options/DwordOptionTable.h"
#include "app/options/OptionsDpi.h"

namespace {

using T = CThumbnailOptions;

// The plain numbers and switches, in the order Save writes them; the scaled
// and converted values are handled around them.
constexpr DwordOption<T> kLeadingDwords[] = {
    Kept(L"ThumbBorderSize", &T::ThumbBorderSize, 3),  // Reset sets it scaled
    Resettable(L"ShowLabels", &T::ShowLabels, 1, 1),
    Resettable(L"ShowThumbOnFolder", &T::ShowThumbOnFolder, 1, 1),
    Resettable(L"ShowThumbStyle", &T::ShowThumbStyle, 0, 0),
    Resettable(L"ShowDropShadow", &T::ShowDropShadow, 0, 0),
    Resettable(L"ShowThumbBackground", &T::ShowThumbBackground, 1, 1),
};

constexpr DwordOption<T> kTrailingDwords[] = {
    Resettable(L"ThumbHighQualityScaling", &T::ThumbHighQualityScaling, 0, 0),
    Resettable(L"ShowMetadataOverlay", &T::ShowMetadataOverlay, 1, 1),
    Resettable(L"ShowCategoryOverlay", &T::ShowCategoryOverlay, 1, 1),
    Resettable(L"ShowCollectionOverlay", &T::ShowCollectionOverlay, 1, 1),
    Resettable(L"ShowAudioOverlay", &T::ShowAudioOverlay, 1, 1),
    Kept(L"ShowRatingsOverlay", &T::ShowRatingsOverlay, 1),
    Resettable(L"ShowIconOverlay", &T::ShowIconOverlay, 1, 1),
    Resettable(L"ShowShortcutOverlay", &T::ShowShortcutOverlay, 1, 1),
    Resettable(L"ShowOfflineOverlay", &T::ShowOfflineOverlay, 1, 1),
    Resettable(L"ShowExcludedOverlay", &T::ShowExcludedOverlay, 1, 1),
    Resettable(L"ShowTaggedOverlay", &T::ShowTaggedOverlay, 1, 1),
    Resettable(L"ShowAutoRotateOverlay", &T::ShowAutoRotateOverlay, 1, 1),
    Resettable(L"ShowEditedOverlay", &T::ShowEditedOverlay, 1, 1),
    Resettable(L"ShowDevelopedOverlay", &T::ShowDevelopedOverlay, 1, 1),
    Resettable(L"ShowGeotaggedOverlay", &T::ShowGeotaggedOverlay, 1, 1),
    Resettable(L"ShowLabelOverlay", &T::ShowLabelOverlay, 1, 1),
    Resettable(L"ShowSnapshots", &T::ShowSnapshots, 1, 1),
    Resettable(L"ShowUnsetOverlay", &T::ShowUnsetOverlay, 1, 1),
    Resettable(L"OverlayIconMode", &T::OverlayIconMode, 1, 1),
    Resettable(L"OverlayIconModeSaved", &T::OverlayIconModeSaved, 1, 1),
    Resettable(L"OverlayIconPreset", &T::OverlayIconPreset, 0, 0),
    Resettable(L"StoreMaxThumbSize", &T::StoreMaxThumbSize, 1, 1),
};

constexpr float kAspectUnits = 1000.0f;
constexpr DWORD kAspectDefault = 750;
constexpr LONG kWidthDefault = 130;
constexpr LONG kSmallCellWidth = 80;

DWORD StoredAspect(float aspect)
{
    double scaled = static_cast<double>(aspect) * 1000.0;
    if (!(scaled >= 0.0))
        return 0;
    if (scaled >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<DWORD>(scaled);
}

}  // namespace

ThumbCellSize CalcThumbSize(bool small, LONG width, float aspect)
{
    if (small)
        width = OptionsDpi::ScaleY(kSmallCellWidth);
    ThumbCellSize size;
    if (aspect > 1.0f) {
        size.width = static_cast<LONG>((2.0 - static_cast<double>(aspect)) * width);
        size.height = width;
    } else {
        size.width = width;
        size.height = static_cast<LONG>(static_cast<float>(width) * aspect);
    }
    return size;
}

CThumbnailOptions::CThumbnailOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CThumbnailOptions::~CThumbnailOptions() { SaveChangedValues(); }

void CThumbnailOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    // Stored spacings and the largest size are device pixels as they are;
    // only their defaults are scaled.
    ThumbSpacingX = static_cast<LONG>(key.ReadDword(L"ThumbSpacingX", OptionsDpi::ScaleX(1)));
    ThumbSpacingY = static_cast<LONG>(key.ReadDword(L"ThumbSpacingY", OptionsDpi::ScaleX(1)));
    LoadDwordOptions(key, *this, kLeadingDwords);
    ThumbWidth = OptionsDpi::ScaleX(static_cast<LONG>(key.ReadDword(L"ThumbWidth", kWidthDefault)));
    ThumbAspect = static_cast<float>(key.ReadDword(L"ThumbAspect", kAspectDefault)) / kAspectUnits;
    LoadDwordOptions(key, *this, kTrailingDwords);
    MaxDisplayThumbSize = static_cast<LONG>(key.ReadDword(L"MaxDisplayThumbSize", OptionsDpi::ScaleY(320)));
    ThumbAppearanceWord1 = 0;
    ThumbAppearanceWord2 = 0;
    RememberLoadedValues();
}

void CThumbnailOptions::Save() { SaveAllValues(); }

void CThumbnailOptions::WriteValues(OptionsValueWriter& writer)
{
    writer.WriteInt(L"ThumbSpacingX", ThumbSpacingX);
    writer.WriteInt(L"ThumbSpacingY", ThumbSpacingY);
    WriteDwordOptions(writer, *this, kLeadingDwords);
    writer.WriteInt(L"ThumbWidth", OptionsDpi::UnscaleX(ThumbWidth));
    writer.WriteDword(L"ThumbAspect", StoredAspect(ThumbAspect));
    WriteDwordOptions(writer, *this, kTrailingDwords);
}

void CThumbnailOptions::Reset()
{
    ResetDwordOptions(*this, kLeadingDwords);
    ResetDwordOptions(*this, kTrailingDwords);
    ThumbSpacingX = OptionsDpi::ScaleX(1);
    ThumbSpacingY = OptionsDpi::ScaleX(1);
    ThumbBorderSize = OptionsDpi::ScaleX(3);
    ThumbWidth = OptionsDpi::ScaleX(kWidthDefault);
    ThumbAspect = 0.75f;
    ThumbAppearanceWord1 = 0;
    ThumbAppearanceWord2 = 0;
}

LONG CThumbnailOptions::HasInfoOverlay() const
{
    return (ShowMetadataOverlay || ShowCategoryOverlay || ShowCollectionOverlay || ShowAudioOverlay ||
            ShowAutoRotateOverlay || ShowDevelopedOverlay || ShowEditedOverlay || ShowGeotaggedOverlay ||
            ShowTaggedOverlay)
               ? 1
               : 0;
}

LONG CThumbnailOptions::*CThumbnailOptions::OverlayField(int category)
{
    static constexpr LONG T::*kFields[kOverlayCategoryCount] = {
        &T::ShowMetadataOverlay,  &T::ShowCategoryOverlay,   &T::ShowAudioOverlay,    &T::ShowRatingsOverlay,
        &T::ShowIconOverlay,      &T::ShowOfflineOverlay,    &T::ShowExcludedOverlay, &T::ShowShortcutOverlay,
        &T::ShowTaggedOverlay,    &T::ShowCategory9Overlay,  &T::ShowAutoRotateOverlay, &T::ShowDevelopedOverlay,
        &T::ShowEditedOverlay,    &T::ShowGeotaggedOverlay,  &T::ShowLabelOverlay,    &T::ShowCollectionOverlay,
        &T::ShowSnapshots,
    };
    return category >= 0 && category < kOverlayCategoryCount ? kFields[category] : nullptr;
}

LONG CThumbnailOptions::GetOverlayShown(int category) const
{
    LONG T::*field = OverlayField(category);
    return field ? this->*field : 0;
}

void CThumbnailOptions::SetOverlayShown(int category, LONG shown)
{
    if (LONG T::*field = OverlayField(category))
        this->*field = shown;
}
