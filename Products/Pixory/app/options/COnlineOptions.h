#pragma once
// Option group of the online sync and transfers; its values belong to that subsystem and are added
// with it. Lives on the sub-key "ZvkOnline" of the store's key.
#include "app/options/COptionsTemplate.h"

class COnlineOptions : public COptionsTemplate {
public:
    explicit COnlineOptions(const wchar_t* storeKeyPath);
    ~COnlineOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;
};
