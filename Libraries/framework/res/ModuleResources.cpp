#include "framework/res/ModuleResources.h"

#include "framework/res/Resources.h"
#include "platform/CodePages.h"
#include "platform/ElfSection.h"
#include "platform/Module.h"

#include <string>
#include <vector>

ModuleResources::ModuleResources(const void* addressInModule)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(addressInModule), &module))
        return;
    std::wstring path(4096, L'\0');
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size())
        return;
    path.resize(length);
    std::vector<std::uint8_t> section;
    if (ReadElfSection(WideToUtf8(path), kResourceSectionName, section) != ElfSectionResult::Found)
        return;
    container_ = LoadResourceModuleFromBytes(std::move(section), module);
    if (container_)
        instance_ = module;
}

ModuleResources::~ModuleResources()
{
    if (container_)
        FreeResourceModule(container_);
}
