#include "imaging/colour/ColorProfilePath.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <lcms2.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool IsPlainFileName(const std::wstring& name)
{
    return !name.empty() && name != L"." && name != L".." && name.find(L'/') == std::wstring::npos &&
           name.find(L'\\') == std::wstring::npos && name.find(L'\0') == std::wstring::npos;
}

fs::path NativePath(const std::wstring& path) { return fs::path(WideToUtf8(path)); }

// Made under a temporary name and renamed, so that no half-written profile
// is ever found under the real name.
bool MakeSrgbProfile(const fs::path& target)
{
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error)
        return false;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (!profile)
        return false;
    fs::path temporary = target;
    temporary += ".part";
    bool saved = cmsSaveProfileToFile(profile, temporary.string().c_str()) != 0;
    cmsCloseProfile(profile);
    if (!saved) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

std::mutex g_makeProfile;

}  // namespace

std::wstring GetSystemColorDirectory()
{
    const char* redirected = std::getenv("PIXORY_SYSTEM_COLOR_DIR");
    if (redirected && redirected[0] == '/')
        return Utf8ToWide(redirected);
    return L"/usr/share/color/icc";
}

std::wstring GetUserColorDirectory()
{
    const fs::path data = zvk::platform::DataHome();
    if (data.empty())
        return {};
    return Utf8ToWide((data / "icc").string());
}

bool ColorProfileFileExists(const std::wstring& path)
{
    if (path.empty() || path.find(L'\0') != std::wstring::npos)
        return false;
    std::error_code error;
    return fs::is_regular_file(NativePath(path), error);
}

std::wstring GetColorProfilePath(const std::wstring& fileName)
{
    if (!fileName.empty() && fileName[0] == L'/')
        return ColorProfileFileExists(fileName) ? fileName : std::wstring();
    if (!IsPlainFileName(fileName))
        return {};
    for (const std::wstring& folder : {GetSystemColorDirectory(), GetUserColorDirectory()}) {
        if (folder.empty())
            continue;
        std::wstring path = folder + L"/" + fileName;
        if (ColorProfileFileExists(path))
            return path;
    }
    if (fileName != kSrgbProfileName)
        return {};
    const std::wstring userFolder = GetUserColorDirectory();
    if (userFolder.empty())
        return {};
    const std::wstring path = userFolder + L"/" + fileName;
    std::lock_guard<std::mutex> lock(g_makeProfile);
    if (ColorProfileFileExists(path) || MakeSrgbProfile(NativePath(path)))
        return path;
    return {};
}
