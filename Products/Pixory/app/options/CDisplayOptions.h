#pragma once
#include "app/options/COptionsTemplate.h"

class CDisplayOptions : public COptionsTemplate {
public:
    explicit CDisplayOptions(const wchar_t* keyPath);
    ~CDisplayOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
