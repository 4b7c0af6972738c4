#include "platform/Module.h"

#include "platform/LastError.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
// A library every Debian system has, with a plain C export.
constexpr const wchar_t* kSystemLibrary = L"libm.so.6";
}

TEST(Modules, LoadFindAndFree)
{
    HMODULE module = LoadLibraryW(kSystemLibrary);
    ASSERT_NE(module, nullptr);
    auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(module, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(module, "no_such_export_here"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    wchar_t path[1024];
    const DWORD length = GetModuleFileNameW(module, path, 1024);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::filesystem::path(path).filename(), "libm.so.6");
    EXPECT_EQ(GetModuleHandleW(kSystemLibrary), module);

    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module));  // no longer loaded through us
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetProcAddress(module, "cos"), nullptr);
}

TEST(Modules, ANameThatIsNotValidTextIsNotFound)
{
    HMODULE module = LoadLibraryW(kSystemLibrary);
    ASSERT_NE(module, nullptr);
    const wchar_t* badNames[] = {L"libm.so.6\xD800", L"\xDFFF", L"lib\x110000.so"};
    for (const wchar_t* name : badNames) {
        HMODULE found = reinterpret_cast<HMODULE>(1);
        EXPECT_NO_THROW(found = GetModuleHandleW(name));
        EXPECT_EQ(found, nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    }
    EXPECT_EQ(GetModuleHandleW(kSystemLibrary), module);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(Modules, MissingFilesAndBadHandlesFail)
{
    EXPECT_EQ(LoadLibraryW(L"/nonexistent/folder/plugin.zpm"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    int notAModule = 0;
    EXPECT_FALSE(FreeLibrary(&notAModule));
    EXPECT_EQ(GetProcAddress(&notAModule, "cos"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Modules, TheProgramsFileNameIsCutToTheBuffer)
{
    wchar_t path[1024];
    const DWORD length = GetModuleFileNameW(nullptr, path, 1024);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::wstring(path), zvk::platform::ExecutablePath().wstring());
    wchar_t small[5];
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(small), std::wstring(path).substr(0, 4));
}

TEST(Modules, AnAddressInsideALoadedModuleNamesThatModule)
{
    constexpr DWORD kFromAddress = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    HMODULE module = LoadLibraryW(kSystemLibrary);
    ASSERT_NE(module, nullptr);
    auto cosine = reinterpret_cast<LPCWSTR>(GetProcAddress(module, "cos"));
    HMODULE found = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(kFromAddress, cosine, &found));
    EXPECT_EQ(found, module);

    // An address in a module not loaded through us, or in no module.
    int local = 0;
    EXPECT_FALSE(GetModuleHandleExW(kFromAddress, reinterpret_cast<LPCWSTR>(&local), &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, cosine, &found));

    // The count was not taken: one FreeLibrary unloads.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(GetModuleHandleExW(kFromAddress, cosine, &found));
}
