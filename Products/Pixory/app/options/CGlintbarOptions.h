#pragma once
// Option group of the shell-preview feature; its values belong to that
// subsystem and are added with it. It lives on a key of its own, whatever
// the store's key.
#include "app/options/COptionsTemplate.h"

class CGlintbarOptions : public COptionsTemplate {
public:
    CGlintbarOptions();
    ~CGlintbarOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    static constexpr const wchar_t* kGlintbarKeyPath = L"Software\\Zvk Systems\\Glintbar";
};
