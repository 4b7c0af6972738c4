#include "commonui/shell/XdgUserDirs.h"

#include "platform/UserFolders.h"

#include <fstream>
#include <map>

namespace {

constexpr std::uintmax_t kMaxConfigSize = 64 * 1024;

// Values of user-dirs.dirs with "$HOME" expanded; lines that do not have
// the form KEY="value", and values neither absolute nor under "$HOME", are
// skipped.
std::map<std::string, std::string> ReadUserDirs(const std::filesystem::path& home)
{
    std::map<std::string, std::string> values;
    const std::filesystem::path file = zvk::platform::ConfigHome() / "user-dirs.dirs";
    std::error_code error;
    if (std::filesystem::file_size(file, error) > kMaxConfigSize || error)
        return values;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || line.size() < equals + 3 || line[equals + 1] != '"' || line.back() != '"')
            continue;
        std::string value = line.substr(equals + 2, line.size() - equals - 3);
        if (value == "$HOME" || value.compare(0, 6, "$HOME/") == 0)
            value = home.string() + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue;
        values[line.substr(0, equals)] = value;
    }
    return values;
}

std::string ConventionalName(const std::string& key)
{
    static const std::map<std::string, std::string> names = {
        {"DESKTOP", "Desktop"},   {"DOCUMENTS", "Documents"}, {"DOWNLOAD", "Downloads"},
        {"MUSIC", "Music"},       {"PICTURES", "Pictures"},   {"VIDEOS", "Videos"},
        {"PUBLICSHARE", "Public"}, {"TEMPLATES", "Templates"},
    };
    auto it = names.find(key);
    return it == names.end() ? std::string() : it->second;
}

} // namespace

std::filesystem::path ConfiguredXdgUserDir(const std::string& key)
{
    const std::filesystem::path home = zvk::platform::HomeFolder();
    if (home.empty())
        return {};
    const auto values = ReadUserDirs(home);
    auto it = values.find("XDG_" + key + "_DIR");
    if (it == values.end())
        return {};
    std::filesystem::path folder = std::filesystem::path(it->second).lexically_normal();
    // "$HOME/Pictures/" names the folder, not an unnamed entry inside it.
    if (!folder.has_filename() && folder != folder.root_path())
        folder = folder.parent_path();
    return folder;
}

std::filesystem::path XdgUserDir(const std::string& key)
{
    const std::filesystem::path home = zvk::platform::HomeFolder();
    if (home.empty())
        return {};
    std::error_code error;
    if (const std::filesystem::path configured = ConfiguredXdgUserDir(key); !configured.empty()) {
        // A folder set to the home folder itself is switched off.
        if (configured.lexically_relative(home).empty() || configured.lexically_relative(home) == ".")
            return {};
        return std::filesystem::is_directory(configured, error) ? configured : std::filesystem::path();
    }
    const std::string name = ConventionalName(key);
    if (name.empty())
        return {};
    const std::filesystem::path conventional = home / name;
    return std::filesystem::is_directory(conventional, error) ? conventional : std::filesystem::path();
}
