#pragma once
#include "app/options/COptionsTemplate.h"

class CGenericOptions : public COptionsTemplate {
public:
    explicit CGenericOptions(const wchar_t* keyPath);
    ~CGenericOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
