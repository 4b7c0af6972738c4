#include "app/options/COnlineThumbnailOptions.h"

namespace {

constexpr LONG kDefaultOnlineThumbWidth = 100;

}  // namespace

COnlineThumbnailOptions::COnlineThumbnailOptions(const wchar_t* keyPath, const CLockedRef<CThumbnailOptions>& base)
    : COptionsTemplate(keyPath), m_base(base)
{
    Load();
}

COnlineThumbnailOptions::~COnlineThumbnailOptions() { SaveChangedValues(); }

void COnlineThumbnailOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    OnlineThumbWidth = static_cast<LONG>(key.ReadDword(L"OnlineThumbWidth", kDefaultOnlineThumbWidth));
    RememberLoadedValues();
}

void COnlineThumbnailOptions::Save() { SaveAllValues(); }

void COnlineThumbnailOptions::WriteValues(OptionsValueWriter& writer)
{
    writer.WriteInt(L"OnlineThumbWidth", OnlineThumbWidth);
}

void COnlineThumbnailOptions::Reset() { OnlineThumbWidth = kDefaultOnlineThumbWidth; }

ThumbCellSize COnlineThumbnailOptions::GetOnlineThumbSize() const
{
    auto guard = m_base.GetGuard();
    const CThumbnailOptions* thumbs = guard.Get();
    const float aspect = thumbs ? thumbs->ThumbAspect : 0.75f;
    ThumbCellSize size;
    if (aspect > 1.0f) {
        size.width = static_cast<LONG>((2.0 - static_cast<double>(aspect)) * OnlineThumbWidth);
        size.height = OnlineThumbWidth;
    } else {
        size.width = OnlineThumbWidth;
        size.height = static_cast<LONG>(static_cast<float>(OnlineThumbWidth) * aspect);
    }
    return size;
}

LONG COnlineThumbnailOptions::GetMaxDisplayThumbSize() const
{
    auto guard = m_base.GetGuard();
    const CThumbnailOptions* thumbs = guard.Get();
    return thumbs ? thumbs->MaxDisplayThumbSize : 0;
}

LONG COnlineThumbnailOptions::HasAnyOverlay() const
{
    auto guard = m_base.GetGuard();
    const CThumbnailOptions* t = guard.Get();
    if (!t)
        return 0;
    return (t->ShowMetadataOverlay || t->ShowCategoryOverlay || t->ShowAudioOverlay || t->ShowRatingsOverlay ||
            t->ShowIconOverlay || t->ShowOfflineOverlay || t->ShowExcludedOverlay || t->ShowShortcutOverlay ||
            t->ShowTaggedOverlay || t->ShowAutoRotateOverlay || t->ShowDevelopedOverlay || t->ShowEditedOverlay ||
            t->ShowGeotaggedOverlay || t->ShowLabelOverlay || t->ShowCollectionOverlay || t->ShowSnapshots)
               ? 1
               : 0;
}

LONG COnlineThumbnailOptions::HasIconOverlay() const
{
    auto guard = m_base.GetGuard();
    const CThumbnailOptions* t = guard.Get();
    if (!t)
        return 0;
    return (t->ShowOfflineOverlay || t->ShowExcludedOverlay || t->ShowRatingsOverlay || t->ShowLabelOverlay ||
            t->ShowIconOverlay)
               ? 1
               : 0;
}

LONG COnlineThumbnailOptions::HasInfoOverlay() const
{
    auto guard = m_base.GetGuard();
    const CThumbnailOptions* t = guard.Get();
    return t ? t->HasInfoOverlay() : 0;
}
