#pragma once
// Option group whose values are not held yet: it loads, saves and resets nothing,
// so that the store can already hand it out.
#include "app/options/COptionsTemplate.h"

class CBrowserOptions : public COptionsTemplate {
public:
    explicit CBrowserOptions(const wchar_t* keyPath);
    ~CBrowserOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
