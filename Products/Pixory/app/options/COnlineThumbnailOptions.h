#pragma once
// Option group whose values are not held yet. It keeps a reference to the
// CThumbnailOptions group of its store, which it releases without touching it.
#include "app/options/COptionsTemplate.h"
#include "app/options/CLockedRef.h"

class CThumbnailOptions;

class COnlineThumbnailOptions : public COptionsTemplate {
public:
    COnlineThumbnailOptions(const wchar_t* keyPath, const CLockedRef<CThumbnailOptions>& base);
    ~COnlineThumbnailOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

private:
    CLockedRef<CThumbnailOptions> m_base;
};
