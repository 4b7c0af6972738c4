#include "imaging/colour/ColorProfileList.h"

#include "imaging/colour/ColorProfilePath.h"
#include "imaging/colour/LibraryColorProfile.h"
#include "imaging/colour/SystemColorProfile.h"
#include "platform/CodePages.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kWorkingSpaces[] = {L"ColorMatchRGB.icc", L"ProPhoto.icm", L"AdobeRGB1998.icc",
                                             kSrgbProfileName};

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

std::wstring FileNamePart(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The regular files of the folder whose extension is `extension` (compared
// without regard to case, as the system's file search does), in the order
// the folder listing gives them.
std::vector<std::wstring> FilesWithExtension(const std::wstring& folder, const wchar_t* extension)
{
    std::vector<std::wstring> files;
    std::error_code error;
    fs::directory_iterator it(fs::path(WideToUtf8(folder)), error);
    if (error)
        return files;
    for (const fs::directory_entry& entry : it) {
        std::error_code statError;
        if (!entry.is_regular_file(statError))
            continue;
        std::wstring name = Utf8ToWide(entry.path().filename().string());
        if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == extension)
            files.push_back(folder + L"/" + name);
    }
    return files;
}

bool ListedUnderFileName(const ColorProfileList& list, const ColorProfileMap& map, const std::wstring& fileName)
{
    const std::wstring wanted = Lower(fileName);
    for (const std::wstring& description : list) {
        auto found = map.find(description);
        const std::wstring path = found == map.end() ? std::wstring() : found->second;
        if (Lower(FileNamePart(path)) == wanted)
            return true;
    }
    return false;
}

bool IsSrgbPath(const std::wstring& path) { return path.find(kSrgbProfileName) != std::wstring::npos; }

}  // namespace

bool GetColorProfileDescription(const std::wstring& path, std::wstring& description)
{
    if (path.empty())
        return false;
    LibraryProfileHolder profile(OpenLibraryColorProfile(path));
    if (!profile.Get())
        return false;
    wchar_t text[260] = {};
    cmsGetProfileInfo(profile.Get(), cmsInfoDescription, "en", "US", text, sizeof(text));
    text[259] = L'\0';
    description = text;
    return true;
}

bool AddColorProfile(const std::wstring& path, ColorProfileList& list, ColorProfileMap& map)
{
    if (!ColorProfileFileExists(path))
        return false;
    std::wstring description;
    GetColorProfileDescription(path, description);
    map.emplace(description, path);
    list.push_back(description);
    return true;
}

bool ListColorProfiles(ColorProfileList& list, ColorProfileMap& map, bool printersOnly)
{
    const std::wstring system = GetSystemColorDirectory();
    for (const wchar_t* extension : {L".icc", L".icm"}) {
        for (const std::wstring& path : FilesWithExtension(system, extension)) {
            if (!printersOnly || IsPrinterColorProfile(path) || IsSrgbPath(path))
                AddColorProfile(path, list, map);
        }
    }
    const std::wstring user = GetUserColorDirectory();
    if (!user.empty()) {
        for (const wchar_t* extension : {L".icc", L".icm"}) {
            for (const std::wstring& path : FilesWithExtension(user, extension)) {
                if (ListedUnderFileName(list, map, FileNamePart(path)))
                    continue;
                // The sRGB profile is taken from the system directory alone.
                if ((!printersOnly || IsPrinterColorProfile(path)) && !IsSrgbPath(path))
                    AddColorProfile(path, list, map);
            }
        }
    }
    return !list.empty();
}

void AddWorkingSpaceProfiles(ColorProfileList& list, ColorProfileMap& map)
{
    const std::wstring system = GetSystemColorDirectory();
    const std::wstring user = GetUserColorDirectory();
    for (const wchar_t* name : kWorkingSpaces) {
        if (AddColorProfile(system + L"/" + name, list, map))
            continue;
        if (!user.empty())
            AddColorProfile(user + L"/" + name, list, map);
    }
}
