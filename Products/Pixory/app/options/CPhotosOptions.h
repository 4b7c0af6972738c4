#pragma once
// Option group of the photos mode; its values belong to that subsystem and are added
// with it.
#include "app/options/COptionsTemplate.h"

class CPhotosOptions : public COptionsTemplate {
public:
    explicit CPhotosOptions(const wchar_t* keyPath);
    ~CPhotosOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
