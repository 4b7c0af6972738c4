#include "app/application/TempFolderFiles.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <fnmatch.h>

#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kProgramTempFolder[] = "PixoryKeystone10";

// True when `folder` is the private temp folder or lies inside it, judged on
// the resolved paths so that ".." or a link cannot lead out of it.
bool IsInsidePrivateTemp(const fs::path& folder)
{
    const fs::path temp = zvk::platform::RuntimeFolder();
    if (temp.empty())
        return false;
    std::error_code error;
    const fs::path resolvedTemp = fs::weakly_canonical(temp, error);
    if (error)
        return false;
    const fs::path resolved = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    auto t = resolvedTemp.begin();
    auto f = resolved.begin();
    for (; t != resolvedTemp.end(); ++t, ++f) {
        if (f == resolved.end() || *t != *f)
            return false;
    }
    return true;
}

}  // namespace

int DeleteFilesByPattern(const fs::path& folder, const std::wstring& pattern)
{
    if (pattern.empty() || !IsInsidePrivateTemp(folder))
        return -1;
    const std::string narrowPattern = WideToUtf8(pattern);
    int deleted = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error || !(fs::is_regular_file(status) || fs::is_symlink(status)))
            continue;
        const std::string name = it->path().filename().string();
        if (fnmatch(narrowPattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0)
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            ++deleted;
    }
    return deleted;
}

fs::path CreateProgramTempFolder()
{
    const fs::path temp = zvk::platform::RuntimeFolder();
    if (temp.empty())
        return {};
    const fs::path folder = temp / kProgramTempFolder;
    std::error_code error;
    fs::remove_all(folder, error);
    if (!fs::create_directory(folder, error) || error)
        return {};
    return folder;
}
