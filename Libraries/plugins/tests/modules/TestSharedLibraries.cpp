// A module that uses the program's own platform and common libraries: the
// event it makes is one the host can wait on, its thread comes from the
// program's thread library, and it reads the program's registry.
#include "common/registry/RegistryKey.h"
#include "common/threads/ThreadLib.h"
#include "platform/Sync.h"
#include "plugins/interface/PlugInCommon.h"

namespace {

DWORD SetEventLater(void* event)
{
    SetEvent(static_cast<HANDLE>(event));
    return 0;
}

}  // namespace

// Answers the new event (set by a thread of the thread library) and the
// registry value "TestValue" of HKCU\<keyPath>.
PIXORY_PLUGIN_EXPORT HANDLE TEST_UseSharedLibraries(const wchar_t* keyPath, DWORD* value, DWORD* threadId)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, keyPath);
    *value = key.ReadDword(L"TestValue", 0);
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    *threadId = ThreadLib::CreateThread(&SetEventLater, event, 0);
    if (*threadId != 0)
        ThreadLib::ResumeThread(*threadId);
    return event;
}
