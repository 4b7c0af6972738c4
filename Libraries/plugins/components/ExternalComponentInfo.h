#pragma once
// One component library file. Its interface list is cached in the registry
// under the file's path and last-write time, so an unchanged library is not
// loaded at start-up; it is loaded when one of its interfaces is asked for
// and stays loaded until this object is destroyed.
#include "common/registry/RegistryKey.h"
#include "platform/FileTime.h"
#include "platform/Module.h"
#include "plugins/components/ComponentInterfaces.h"

#include <vector>

class CExternalComponentInfo : public IComponentInfo {
public:
    explicit CExternalComponentInfo(std::wstring path);
    virtual ~CExternalComponentInfo();
    CExternalComponentInfo(const CExternalComponentInfo&) = delete;
    CExternalComponentInfo& operator=(const CExternalComponentInfo&) = delete;

    void* QueryInterface(const GUID& id) override;
    void FreeInterface(void* iface) override;
    void GetInterfaceGUIDs(GuidTable* table) override;

    const std::wstring& Path() const { return path_; }
    bool IsLoaded() const { return module_ != nullptr; }

private:
    bool ReadCache(GuidTable* table);
    std::vector<GUID> AskLibrary();
    void WriteCache(const std::vector<GUID>& ids);
    bool Load();
    FARPROC Entry(const char* name) const;

    CRegistryKey cache_;
    std::wstring path_;
    FILETIME lastWrite_{};
    HMODULE module_ = nullptr;
};

// The file's last-write time; zero when it cannot be found.
FILETIME ComponentFileTime(const std::wstring& path);
