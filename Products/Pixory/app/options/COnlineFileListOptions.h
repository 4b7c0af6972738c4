#pragma once
// Option group whose values are not held yet. It keeps a reference to the
// CFileListOptions group of its store, which it releases without touching it.
#include "app/options/COptionsTemplate.h"
#include "app/options/CLockedRef.h"

class CFileListOptions;

class COnlineFileListOptions : public COptionsTemplate {
public:
    COnlineFileListOptions(const wchar_t* keyPath, const CLockedRef<CFileListOptions>& base);
    ~COnlineFileListOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

private:
    CLockedRef<CFileListOptions> m_base;
};
