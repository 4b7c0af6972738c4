#pragma once
// Option group of the properties pane's media playback; its values belong to that subsystem and are added
// with it.
#include "app/options/COptionsTemplate.h"

class CMediaOptions : public COptionsTemplate {
public:
    explicit CMediaOptions(const wchar_t* keyPath);
    ~CMediaOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
