#include "commonui/shell/ShellLinks.h"

#include "platform/CodePages.h"

#include <cctype>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr size_t kMaxPath = 259;
constexpr std::uintmax_t kMaxLinkFileSize = 64 * 1024;

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    const size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The value of `key` in `section` of a small key-file; empty when absent.
std::string KeyFileValue(const std::filesystem::path& file, const std::string& section, const std::string& key)
{
    std::error_code error;
    if (std::filesystem::file_size(file, error) > kMaxLinkFileSize || error)
        return {};
    std::ifstream in(file, std::ios::binary);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        if (line.front() == '[') {
            inSection = Lower(line) == Lower("[" + section + "]");
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string::npos && Trim(line.substr(0, equals)) == key)
            return Trim(line.substr(equals + 1));
    }
    return {};
}

// A file URL's path with its %XX escapes undone; empty for other URLs.
std::string FileUrlPath(const std::string& url)
{
    const std::string prefix = "file://";
    if (url.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::string path;
    const std::string rest = url.substr(prefix.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path.empty() || path[0] != '/' ? std::string() : path;
}

wchar_t* NewString(const std::wstring& text)
{
    auto* copy = new wchar_t[text.size() + 1];
    std::wmemcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

HRESULT ResolveShellLink(HWND, LPCWSTR linkFile, wchar_t** newPath, DWORD, bool, bool internetShortcut,
                         LPITEMIDLIST* itemIdList)
{
    if (newPath)
        *newPath = nullptr;
    if (itemIdList)
        *itemIdList = nullptr;
    if (!linkFile || !newPath)
        return kResultInvalidArg;
    const std::filesystem::path file(WideToUtf8(linkFile));
    std::error_code error;
    std::string target;
    std::string url;
    const std::string extension = Lower(file.extension().string());
    if (std::filesystem::is_symlink(file, error)) {
        std::filesystem::path pointed = std::filesystem::read_symlink(file, error);
        if (!error && pointed.is_relative())
            pointed = file.parent_path() / pointed;
        target = error ? std::string() : pointed.lexically_normal().string();
    } else if (extension == ".desktop") {
        if (KeyFileValue(file, "Desktop Entry", "Type") == "Link") {
            url = KeyFileValue(file, "Desktop Entry", "URL");
            target = FileUrlPath(url);
        }
    } else if (extension == ".url") {
        url = KeyFileValue(file, "InternetShortcut", "URL");
    }
    if (!target.empty() && target.size() <= kMaxPath) {
        const std::wstring wide = Utf8ToWide(target);
        *newPath = NewString(wide);
        if (itemIdList)
            *itemIdList = PathToPidl(wide.c_str(), nullptr);
        return kResultOk;
    }
    if (internetShortcut && !url.empty()) {
        *newPath = NewString(Utf8ToWide(url));
        return kResultOk;
    }
    return kShellLinkFailed;
}

HRESULT CreateShortcutToPidl(LPCITEMIDLIST target, LPCWSTR shortcutFile, LPCWSTR)
{
    const std::wstring path = PidlToPath(target);
    if (path.empty() || !shortcutFile || !*shortcutFile)
        return kShellLinkFailed;
    const std::filesystem::path link(WideToUtf8(shortcutFile));
    std::error_code error;
    const auto status = std::filesystem::symlink_status(link, error);
    if (std::filesystem::is_directory(status))
        return kShellLinkFailed;
    if (std::filesystem::exists(status) && !std::filesystem::remove(link, error))
        return kShellLinkFailed;
    std::filesystem::create_symlink(std::filesystem::path(WideToUtf8(path)), link, error);
    return error ? kShellLinkFailed : kResultOk;
}

HRESULT CreateShortcutToPath(LPCWSTR targetPath, LPCWSTR shortcutFile, LPCWSTR description)
{
    LPITEMIDLIST list = PathToPidl(targetPath, nullptr);
    if (!list)
        return kShellLinkFailed;
    const HRESULT result = CreateShortcutToPidl(list, shortcutFile, description);
    ShellFree(list);
    return result;
}
