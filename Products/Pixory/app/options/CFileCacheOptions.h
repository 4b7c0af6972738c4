#pragma once
#include "app/options/COptionsTemplate.h"

class CFileCacheOptions : public COptionsTemplate {
public:
    explicit CFileCacheOptions(const wchar_t* keyPath);
    ~CFileCacheOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
