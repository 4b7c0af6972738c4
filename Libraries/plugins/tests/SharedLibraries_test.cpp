#include "common/registry/RegistryKey.h"
#include "common/threads/ThreadLib.h"
#include "platform/Handle.h"
#include "platform/Module.h"
#include "platform/Sync.h"
#include "testing/BuiltModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

TEST(SharedLibraries, APlugInUsesTheProgramsHandlesThreadsAndRegistry)
{
    testing_support::ScopedUserHome home;
    ASSERT_NE(ThreadLib::Initialize(31, 1033), 0u);
    const wchar_t* keyPath = L"Software\\Zvk Systems\\PlugInTest";
    {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, keyPath);
        ASSERT_EQ(key.WriteDword(L"TestValue", 4711), 0);
    }
    HMODULE module = LoadLibraryW(testing_support::BuiltModulePath("TD_Shared").wstring().c_str());
    ASSERT_NE(module, nullptr);
    using UseFn = HANDLE (*)(const wchar_t*, DWORD*, DWORD*);
    const auto use = reinterpret_cast<UseFn>(GetProcAddress(module, "TEST_UseSharedLibraries"));
    ASSERT_NE(use, nullptr);

    DWORD value = 0;
    DWORD threadId = 0;
    HANDLE event = use(keyPath, &value, &threadId);
    EXPECT_EQ(value, 4711u);
    EXPECT_NE(threadId, 0u);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 10000), WAIT_OBJECT_0);
    // The thread runs the module's code until its procedure returns; the
    // module may go only after that.
    for (int i = 0; i < 1000 && ThreadLib::IsThreadAlive(threadId); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(ThreadLib::IsThreadAlive(threadId));
    CloseHandle(event);
    FreeLibrary(module);
}
