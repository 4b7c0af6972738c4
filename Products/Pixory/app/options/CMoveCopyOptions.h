#pragma once
// Option group whose values are not held yet: it loads, saves and resets nothing,
// so that the store can already hand it out.
#include "app/options/COptionsTemplate.h"

class CMoveCopyOptions : public COptionsTemplate {
public:
    explicit CMoveCopyOptions(const wchar_t* keyPath);
    ~CMoveCopyOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
