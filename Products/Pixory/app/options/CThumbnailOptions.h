#pragma once
#include "app/options/COptionsTemplate.h"

class CThumbnailOptions : public COptionsTemplate {
public:
    explicit CThumbnailOptions(const wchar_t* keyPath);
    ~CThumbnailOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
