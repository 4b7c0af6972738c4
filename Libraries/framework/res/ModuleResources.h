#pragma once
// A plug-in module's own strings and dialogs. The build embeds the module's
// compiled resource container as its ELF section ".zvk_resources"
// (pixory_plugin RESOURCES); this loads them so that they answer to the
// module's own handle, as a Windows module's resources answer to its
// instance handle (DialogBoxParamW, LoadStringW). The section is read from
// the module's file and checked like any container: a module without it,
// or with a damaged one, simply has no resources.
#include "framework/win/WinDefs.h"

inline constexpr char kResourceSectionName[] = ".zvk_resources";

class ModuleResources {
public:
    // Loads the resources of the module, loaded by LoadLibraryW, that holds
    // `addressInModule` (any function of the module's own).
    explicit ModuleResources(const void* addressInModule);
    // Releases them: a module keeps this object in static storage, so that
    // its resources go when the module is unloaded.
    ~ModuleResources();
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;

    // The module's handle when it has resources, else null.
    HINSTANCE Instance() const { return instance_; }

private:
    HINSTANCE instance_ = nullptr;
    HMODULE container_ = nullptr;
};
