#include "common/product/NotifierValues.h"

#include "common/product/NotifierConstants.h"
#include "platform/CodePages.h"
#include "platform/registry/Registry.h"

#include <spawn.h>
#include <sys/wait.h>

#include <charconv>
#include <cstdint>
#include <cwctype>
#include <system_error>
#include <thread>

extern char** environ;

namespace notifier {

namespace {

// The narrow digits of a field, or nothing when it holds anything else.
bool AllDigits(std::wstring_view text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
    }
    return true;
}

bool ParseNumber(std::wstring_view digits, std::uint32_t& value)
{
    std::string narrow(digits.begin(), digits.end());
    auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return error == std::errc() && end == narrow.data() + narrow.size();
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(text[i])) != static_cast<wint_t>(prefix[i]))
            return false;
    }
    return true;
}

bool ReadLogSwitch(HKEY root)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, kNotifierSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    BYTE data[8] = {};
    DWORD size = sizeof data;
    bool on = RegQueryValueExW(key, kEnableLogValue, nullptr, nullptr, data, &size) == ERROR_SUCCESS &&
              IsLogSwitchOn(data, size);
    RegCloseKey(key);
    return on;
}

}  // namespace

DWORD ParseUpdateVersion(std::wstring_view text)
{
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9')
        ++digits;
    std::uint32_t value = 0;
    if (digits == 0 || !ParseNumber(text.substr(0, digits), value))
        return 0;
    return value;
}

bool IsUpdateNewer(std::wstring_view updateVersionText, DWORD ownVersion)
{
    DWORD version = ParseUpdateVersion(updateVersionText);
    return version != 0 && version > ownVersion;
}

bool ParseMessageCount(const BYTE* data, DWORD size, DWORD& count)
{
    if (!data || size != 4)
        return false;
    count = static_cast<DWORD>(data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24));
    return true;
}

bool ParseMessageTime(std::wstring_view text, MessageTime& time)
{
    time = MessageTime();
    std::uint32_t fields[6] = {};
    size_t count = 0;
    size_t start = 0;
    while (true) {
        size_t dash = text.find(L'-', start);
        std::wstring_view field = text.substr(start, dash == std::wstring_view::npos ? dash : dash - start);
        if (count == 6 || !AllDigits(field) || !ParseNumber(field, fields[count]))
            return false;
        ++count;
        if (dash == std::wstring_view::npos)
            break;
        start = dash + 1;
    }
    if (count != 6 || fields[0] == 0 || fields[1] == 0 || fields[2] == 0 || fields[3] > 23 || fields[4] > 59 ||
        fields[5] > 59 || fields[0] > 0xFFFF || fields[1] > 0xFFFF || fields[2] > 0xFFFF)
        return false;
    time = MessageTime{static_cast<WORD>(fields[0]), static_cast<WORD>(fields[1]), static_cast<WORD>(fields[2]),
                       static_cast<WORD>(fields[3]), static_cast<WORD>(fields[4]), static_cast<WORD>(fields[5])};
    return true;
}

bool IsLogSwitchOn(const BYTE* data, DWORD size)
{
    DWORD value = 0;
    return ParseMessageCount(data, size, value) && value == 1;
}

bool IsNotifierLogEnabled()
{
    return ReadLogSwitch(HKEY_LOCAL_MACHINE) || ReadLogSwitch(HKEY_CURRENT_USER);
}

std::filesystem::path UpdateFolderPath(const std::filesystem::path& localAppData)
{
    std::filesystem::path folder = localAppData;
    std::wstring relative = kNotifierDataFolder;
    for (wchar_t& c : relative) {
        if (c == L'\\')
            c = L'/';
    }
    // Joining with "/" adds a separator only where none is.
    return folder / WideToUtf8(relative) / WideToUtf8(kUpdateSubFolder);
}

bool PrepareUpdateFolder(const std::filesystem::path& localAppData, std::filesystem::path& folder)
{
    std::filesystem::path path = UpdateFolderPath(localAppData);
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!std::filesystem::is_directory(path, error))
        return false;
    folder = path;
    return true;
}

bool IsOpenableUpdateAddress(std::wstring_view address)
{
    size_t schemeLength = StartsWithNoCase(address, L"https://") ? 8 : StartsWithNoCase(address, L"http://") ? 7 : 0;
    if (schemeLength == 0 || address.size() == schemeLength)
        return false;
    for (wchar_t c : address) {
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

bool LaunchDetached(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Reap the opener whenever it ends, without making the caller wait.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

bool OpenUpdateAddress(std::wstring_view address, const ProgramLauncher& launcher)
{
    if (!IsOpenableUpdateAddress(address) || !launcher)
        return false;
    return launcher({"xdg-open", WideToUtf8(address)});
}

std::vector<std::wstring> AccountServiceHosts(std::wstring_view overrideHost, std::wstring_view configuredHost)
{
    std::vector<std::wstring> hosts;
    std::wstring_view first = overrideHost.empty() ? configuredHost : overrideHost;
    if (!first.empty())
        hosts.emplace_back(first);
    std::wstring_view fallback = kAccountServiceFallbackHost;
    if (!fallback.empty() && fallback != first)
        hosts.emplace_back(fallback);
    return hosts;
}

}  // namespace notifier
