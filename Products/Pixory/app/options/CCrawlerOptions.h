#pragma once
// Option group of the background indexer; its values belong to that subsystem and are added
// with it.
#include "app/options/COptionsTemplate.h"

class CCrawlerOptions : public COptionsTemplate {
public:
    explicit CCrawlerOptions(const wchar_t* keyPath);
    ~CCrawlerOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
