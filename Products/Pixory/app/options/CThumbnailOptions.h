#pragma once
// The option group of thumbnail display in the file lists. Pixel sizes are
// device pixels in memory; "ThumbWidth" is stored in 96-DPI pixels. The group
// saves itself when deleted.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

struct ThumbCellSize {
    LONG width = 0;
    LONG height = 0;
    bool operator==(const ThumbCellSize&) const = default;
};

// The cell of a thumbnail of the given width and aspect (height over width);
// a small cell is 80 pixels wide (scaled to the screen) whatever the width.
ThumbCellSize CalcThumbSize(bool small, LONG width, float aspect);

class CThumbnailOptions : public COptionsTemplate {
public:
    explicit CThumbnailOptions(const wchar_t* keyPath);
    ~CThumbnailOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    // 1 when any of the information overlays is on.
    LONG HasInfoOverlay() const;
    ThumbCellSize GetThumbSize(bool small) const { return CalcThumbSize(small, ThumbWidth, ThumbAspect); }

    // The file list's overlay categories 0 to 16 (metadata, category, audio,
    // rating, icon, offline, excluded, shortcut, tagged, 9, auto-rotate,
    // developed, edited, geotagged, label, collection, snapshots).
    static constexpr int kOverlayCategoryCount = 17;
    // The category's show switch; 0 for a number outside the range.
    LONG GetOverlayShown(int category) const;
    void SetOverlayShown(int category, LONG shown);

    LONG ShowThumbOnFolder = 1;
    LONG ShowThumbStyle = 0;
    LONG ThumbSpacingX = 1;
    LONG ThumbSpacingY = 1;
    LONG ThumbBorderSize = 3;
    LONG ThumbWidth = 130;
    float ThumbAspect = 0.75f;
    LONG ShowLabels = 1;
    LONG ShowMetadataOverlay = 1;
    LONG ShowCategoryOverlay = 1;
    LONG ShowAudioOverlay = 1;
    LONG ShowRatingsOverlay = 1;
    LONG ShowIconOverlay = 1;
    LONG ShowOfflineOverlay = 1;
    LONG ShowExcludedOverlay = 1;
    LONG ShowShortcutOverlay = 1;
    LONG ShowTaggedOverlay = 1;
    // The file list's overlay category 9 has a switch but no registry value:
    // it is neither loaded, saved nor reset.
    LONG ShowCategory9Overlay = 0;
    LONG ShowAutoRotateOverlay = 1;
    LONG ShowDevelopedOverlay = 1;
    LONG ShowEditedOverlay = 1;
    LONG ShowGeotaggedOverlay = 1;
    LONG ShowLabelOverlay = 1;
    LONG ShowCollectionOverlay = 1;
    LONG ShowSnapshots = 1;
    LONG ShowUnsetOverlay = 1;
    LONG OverlayIconMode = 1;
    LONG OverlayIconModeSaved = 1;
    LONG OverlayIconPreset = 0;
    LONG ShowDropShadow = 0;
    // Set by the thumbnail appearance page, read by the file lists; never
    // stored.
    LONG ThumbAppearanceWord1 = 0;
    LONG ShowThumbBackground = 1;
    LONG ThumbAppearanceWord2 = 0;
    LONG ThumbHighQualityScaling = 0;
    // Read, never written: set by hand in the registry, in device pixels.
    LONG MaxDisplayThumbSize = 320;
    LONG StoreMaxThumbSize = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    static LONG CThumbnailOptions::*OverlayField(int category);
};
