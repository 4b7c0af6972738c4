#pragma once
// The option group of the thumbnail cache's folder. It saves itself when
// deleted; Reset keeps both values.
#include "app/options/COptionsTemplate.h"

#include <string>

class CFileCacheOptions : public COptionsTemplate {
public:
    explicit CFileCacheOptions(const wchar_t* keyPath);
    ~CFileCacheOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    // The cache folder under the roaming application-data folder; empty when
    // that folder is unknown.
    static std::wstring GetDefaultThumbCachePath();

    std::wstring ThumbCachePath;
    std::wstring ThumbCacheOldFiles;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
