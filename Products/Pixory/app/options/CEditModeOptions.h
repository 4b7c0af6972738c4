#pragma once
#include "app/options/COptionsTemplate.h"

class CEditModeOptions : public COptionsTemplate {
public:
    explicit CEditModeOptions(const wchar_t* keyPath);
    ~CEditModeOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
