#pragma once
#include "app/options/COptionsTemplate.h"

class CViewerOptions : public COptionsTemplate {
public:
    explicit CViewerOptions(const wchar_t* keyPath);
    ~CViewerOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
