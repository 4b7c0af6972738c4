#pragma once
// The thumbnail width of the online mode window's file list. The aspect and
// the overlay switches are the window group's thumbnail group's; each query
// takes that group's lock for its read.
#include "app/options/CLockedRef.h"
#include "app/options/COptionsTemplate.h"
#include "app/options/CThumbnailOptions.h"
#include "platform/WinTypes.h"

class COnlineThumbnailOptions : public COptionsTemplate {
public:
    COnlineThumbnailOptions(const wchar_t* keyPath, const CLockedRef<CThumbnailOptions>& base);
    ~COnlineThumbnailOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    ThumbCellSize GetOnlineThumbSize() const;
    LONG GetMaxDisplayThumbSize() const;
    // 1 when any of the sixteen overlay switches is on.
    LONG HasAnyOverlay() const;
    // 1 when any of the offline, excluded, ratings, label or icon overlays is on.
    LONG HasIconOverlay() const;
    LONG HasInfoOverlay() const;

    LONG OnlineThumbWidth = 100;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    CLockedRef<CThumbnailOptions> m_base;
};
