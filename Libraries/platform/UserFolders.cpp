#include "platform/UserFolders.h"

#include "platform/LastError.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace zvk::platform {

namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return value;
}

std::filesystem::path XdgFolder(const char* name, const char* fallbackBelowHome)
{
    std::filesystem::path folder = AbsoluteFromEnvironment(name);
    if (!folder.empty())
        return folder;
    std::filesystem::path home = HomeFolder();
    return home.empty() ? std::filesystem::path() : home / fallbackBelowHome;
}

// The folder must be a real folder (not a link) of this user; one that
// others could enter is closed to them again.
bool MakePrivateFolder(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    if ((info.st_mode & 0777) != 0700 && chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

}  // namespace

std::filesystem::path HomeFolder()
{
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path ConfigHome()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataHome()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path CacheHome()
{
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

std::filesystem::path RuntimeFolder()
{
    std::string folder;
    std::filesystem::path runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.empty()) {
        folder = (runtime / "pixory").string();
    } else {
        std::filesystem::path temp = AbsoluteFromEnvironment("TMPDIR");
        if (temp.empty())
            temp = "/tmp";
        folder = (temp / ("pixory-" + std::to_string(geteuid()))).string();
    }
    // mkdir never follows a link in the last component; lstat then shows
    // what actually stands there.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    if (!MakePrivateFolder(folder)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    return folder;
}

std::filesystem::path ExecutablePath()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::filesystem::path ExecutableFolder()
{
    std::filesystem::path path = ExecutablePath();
    return path.empty() ? path : path.parent_path();
}

}  // namespace zvk::platform
