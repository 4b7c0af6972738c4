#include "platform/Module.h"

#include "platform/CodePages.h"
#include "platform/DebugOutput.h"
#include "platform/LastError.h"
#include "platform/UserFolders.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace {

struct LoadedModules {
    std::mutex lock;
    std::map<void*, int> loadCounts;  // dlopen handle -> LoadLibraryW calls not yet freed
};

LoadedModules& Modules()
{
    static LoadedModules* modules = new LoadedModules;
    return *modules;
}

void* ProgramHandle()
{
    static void* program = dlopen(nullptr, RTLD_NOW);
    return program;
}

// Under the lock.
bool IsKnown(LoadedModules& modules, void* handle)
{
    return handle && (handle == ProgramHandle() || modules.loadCounts.count(handle) > 0);
}

std::wstring PathOf(void* handle)
{
    if (handle == ProgramHandle())
        return Utf8ToWide(zvk::platform::ExecutablePath().string());
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    return Utf8ToWide(map->l_name);
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string path = WideToUtf8(fileName);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        OutputDebugStringW((L"LoadLibraryW: " + Utf8ToWide(message ? message : "unknown error") + L"\n").c_str());
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    LoadedModules& modules = Modules();
    std::lock_guard<std::mutex> guard(modules.lock);
    ++modules.loadCounts[handle];
    return handle;
}

BOOL FreeLibrary(HMODULE module)
{
    LoadedModules& modules = Modules();
    std::lock_guard<std::mutex> guard(modules.lock);
    auto found = modules.loadCounts.find(module);
    if (found == modules.loadCounts.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (--found->second == 0)
        modules.loadCounts.erase(found);
    dlclose(module);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (!procName || reinterpret_cast<std::uintptr_t>(procName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);  // ordinals do not exist here
        return nullptr;
    }
    LoadedModules& modules = Modules();
    std::lock_guard<std::mutex> guard(modules.lock);
    if (!IsKnown(modules, module)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(module, procName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (!moduleName)
        return ProgramHandle();
    // Compared as UTF-8: a path made from wide text that does not convert
    // would throw instead of simply not matching.
    const std::filesystem::path wanted(WideToUtf8(moduleName));
    LoadedModules& modules = Modules();
    std::lock_guard<std::mutex> guard(modules.lock);
    for (const auto& [handle, count] : modules.loadCounts) {
        const std::filesystem::path path(WideToUtf8(PathOf(handle)));
        if (path == wanted || path.filename() == wanted)
            return handle;
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module)
{
    constexpr DWORD kOffered = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!module || flags != kOffered) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = nullptr;
    Dl_info info{};
    if (!moduleName || dladdr(moduleName, &info) == 0 || !info.dli_fname) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    // Asking the loader by name finds the handle it gave LoadLibraryW; the
    // extra count this takes is given back at once.
    void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    LoadedModules& modules = Modules();
    std::lock_guard<std::mutex> guard(modules.lock);
    if (!handle || modules.loadCounts.count(handle) == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    *module = handle;
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wstring path;
    {
        LoadedModules& modules = Modules();
        std::lock_guard<std::mutex> guard(modules.lock);
        void* handle = module ? module : ProgramHandle();
        if (!IsKnown(modules, handle)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        path = PathOf(handle);
    }
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (path.size() >= size) {
        path.copy(fileName, size - 1);
        fileName[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(fileName, path.size());
    fileName[path.size()] = L'\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}
