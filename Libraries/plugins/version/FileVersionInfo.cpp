#include "plugins/version/FileVersionInfo.h"

#include "platform/CodePages.h"
#include "platform/ThreadLocale.h"
#include "platform/UserLanguage.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

FileVersionInfo::FileVersionInfo(const std::wstring& path)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) {
        status_ = kNoResource;
        return;
    }
    block_ = std::make_unique<BYTE[]>(size);
    if (!GetFileVersionInfoW(path.c_str(), handle, size, block_.get())) {
        block_.reset();
        status_ = kReadFailed;
    }
}

FileVersionInfo GetModuleVersion(HMODULE module)
{
    wchar_t path[260];
    const DWORD length = GetModuleFileNameW(module, path, 260);
    if (length == 0 || length >= 260) {
        FileVersionInfo none;
        none.status_ = FileVersionInfo::kNoFileName;
        return none;
    }
    return FileVersionInfo(path);
}

const VS_FIXEDFILEINFO* FileVersionInfo::Fixed()
{
    if (fixed_)
        return fixed_;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block_.get(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
        status_ = kQueryFailed;
        return nullptr;
    }
    fixed_ = static_cast<const VS_FIXEDFILEINFO*>(value);
    return fixed_;
}

int FileVersionInfo::SplitVersion(DWORD high, DWORD low, DWORD* major, DWORD* minor, DWORD* build, DWORD* revision)
{
    *major = high >> 16;
    *minor = high & 0xFFFF;
    *build = low >> 16;
    *revision = low & 0xFFFF;
    return 0;
}

int FileVersionInfo::GetFileVersion(DWORD* major, DWORD* minor, DWORD* build, DWORD* revision)
{
    if (status_ != kUsable)
        return 1;
    const VS_FIXEDFILEINFO* fixed = Fixed();
    if (!fixed)
        return kQueryFailed;
    return SplitVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS, major, minor, build, revision);
}

int FileVersionInfo::GetProductVersion(DWORD* major, DWORD* minor, DWORD* build, DWORD* revision)
{
    if (status_ != kUsable)
        return 1;
    const VS_FIXEDFILEINFO* fixed = Fixed();
    if (!fixed)
        return kQueryFailed;
    return SplitVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS, major, minor, build, revision);
}

// The user's language scores 6, the same primary language 4, a neutral one
// 2; the system's ANSI code page adds 1. The first of the best wins.
bool FileVersionInfo::ChooseTranslation()
{
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block_.get(), L"\\VarFileInfo\\Translation", &value, &length)) {
        status_ = kQueryFailed;
        return false;
    }
    const std::size_t count = length / 4;
    if (count == 0) {
        status_ = kNoTranslation;
        return false;
    }
    const auto* entries = static_cast<const BYTE*>(value);
    const LANGID user = GetUserDefaultLangID();
    int bestScore = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const WORD language = static_cast<WORD>(entries[4 * i] | (entries[4 * i + 1] << 8));
        const WORD codePage = static_cast<WORD>(entries[4 * i + 2] | (entries[4 * i + 3] << 8));
        int score = 0;
        if (language == user)
            score = 6;
        else if (PRIMARYLANGID(language) == PRIMARYLANGID(user))
            score = 4;
        else if (PRIMARYLANGID(language) == LANG_NEUTRAL)
            score = 2;
        if (codePage == CP_WINDOWS1252)
            score += 1;
        if (score > bestScore) {
            bestScore = score;
            language_ = language;
            codePage_ = codePage;
        }
    }
    translationChosen_ = true;
    return true;
}

int FileVersionInfo::QueryString(const wchar_t* name, char* buffer, int capacity)
{
    if (status_ != kUsable)
        return 0;
    if (!translationChosen_ && !ChooseTranslation())
        return 0;
    wchar_t query[128];
    std::swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", language_, codePage_, name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block_.get(), query, &value, &length)) {
        status_ = kQueryFailed;
        return 0;
    }
    std::wstring wide = Utf16LEToWide(value, std::size_t{length} * 2);
    wide.resize(std::wcslen(wide.c_str()));
    const std::string text = WideToAnsi(wide);
    if (!buffer)
        return static_cast<int>(text.size());
    if (capacity <= 0)
        return 0;
    const std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity) - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = 0;
    return static_cast<int>(copied);
}
