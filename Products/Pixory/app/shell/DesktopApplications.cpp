#include "app/shell/DesktopApplications.h"

#include "platform/UserFolders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<fs::path> SplitFolders(const std::string& list)
{
    std::vector<fs::path> folders;
    std::stringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ':'))
        if (!item.empty() && item.front() == '/')
            folders.emplace_back(item);
    return folders;
}

// The data folders, the user's first.
std::vector<fs::path> DataFolders()
{
    std::vector<fs::path> folders{zvk::platform::DataHome()};
    const std::string system = Environment("XDG_DATA_DIRS");
    for (const fs::path& folder : SplitFolders(system.empty() ? "/usr/local/share:/usr/share" : system))
        folders.push_back(folder);
    return folders;
}

// The mimeapps.list files in order of precedence.
std::vector<fs::path> MimeAppsLists()
{
    std::vector<fs::path> lists{zvk::platform::ConfigHome() / "mimeapps.list"};
    const std::string system = Environment("XDG_CONFIG_DIRS");
    for (const fs::path& folder : SplitFolders(system.empty() ? "/etc/xdg" : system))
        lists.push_back(folder / "mimeapps.list");
    for (const fs::path& folder : DataFolders())
        lists.push_back(folder / "applications" / "mimeapps.list");
    return lists;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Reads "key=value" lines of a desktop-entry style file, calling `take`
// with the group, key and value.
template <typename Take>
void ReadKeyFile(const fs::path& path, Take take)
{
    std::ifstream file(path);
    std::string line, group;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            group = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        std::string value = line.substr(equals + 1);
        while (!value.empty() && value.front() == ' ')
            value.erase(value.begin());
        take(group, key, value);
    }
}

std::vector<std::string> SplitIds(const std::string& value)
{
    std::vector<std::string> ids;
    std::stringstream stream(value);
    std::string id;
    while (std::getline(stream, id, ';'))
        if (!id.empty())
            ids.push_back(id);
    return ids;
}

bool ReadApplication(const std::string& id, DesktopApplication& application)
{
    // A desktop id "a-b.desktop" may also live as applications/a/b.desktop.
    for (const fs::path& folder : DataFolders()) {
        fs::path path = folder / "applications" / id;
        std::string nested = id;
        std::replace(nested.begin(), nested.end(), '-', '/');
        if (!fs::is_regular_file(path))
            path = folder / "applications" / nested;
        if (!fs::is_regular_file(path))
            continue;
        bool hidden = false;
        application = DesktopApplication{id, {}, {}};
        ReadKeyFile(path, [&](const std::string& group, const std::string& key, const std::string& value) {
            if (group != "Desktop Entry")
                return;
            if (key == "Name")
                application.name = value;
            else if (key == "Exec")
                application.exec = value;
            else if (key == "Hidden" && value == "true")
                hidden = true;  // NoDisplay ones stay: they are hidden from menus only
        });
        return !hidden && !application.exec.empty();
    }
    return false;
}

}  // namespace

std::string MimeTypeOfFileName(const std::string& fileName)
{
    const std::string name = fs::path(fileName).filename().string();
    const std::string lowerName = Lower(name);
    std::string best;
    int bestWeight = -1;
    std::size_t bestLength = 0;
    for (const fs::path& folder : DataFolders()) {
        std::ifstream globs(folder / "mime" / "globs2");
        std::string line;
        while (std::getline(globs, line)) {
            if (line.empty() || line.front() == '#')
                continue;
            std::stringstream fields(line);
            std::string weight, type, pattern, flags;
            if (!std::getline(fields, weight, ':') || !std::getline(fields, type, ':') || !std::getline(fields, pattern, ':'))
                continue;
            std::getline(fields, flags, ':');
            const bool caseSensitive = flags.find("cs") != std::string::npos;
            const std::string& subject = caseSensitive ? name : lowerName;
            const std::string wanted = caseSensitive ? pattern : Lower(pattern);
            bool matches = false;
            if (wanted.size() > 1 && wanted[0] == '*' && wanted.find_first_of("*?[", 1) == std::string::npos)
                matches = subject.size() >= wanted.size() - 1 &&
                          subject.compare(subject.size() - (wanted.size() - 1), wanted.size() - 1, wanted, 1) == 0;
            else
                matches = subject == wanted;
            const int value = std::atoi(weight.c_str());
            if (matches && (value > bestWeight || (value == bestWeight && wanted.size() > bestLength))) {
                best = type;
                bestWeight = value;
                bestLength = wanted.size();
            }
        }
        if (!best.empty())
            break;  // the user's patterns override the system's
    }
    return best;
}

std::vector<DesktopApplication> ApplicationsForMimeType(const std::string& mimeType)
{
    std::vector<std::string> defaults, added, removed;
    for (const fs::path& list : MimeAppsLists())
        ReadKeyFile(list, [&](const std::string& group, const std::string& key, const std::string& value) {
            if (key != mimeType)
                return;
            std::vector<std::string>* target = group == "Default Applications"   ? &defaults
                                               : group == "Added Associations"   ? &added
                                               : group == "Removed Associations" ? &removed
                                                                                 : nullptr;
            if (target)
                for (const std::string& id : SplitIds(value))
                    target->push_back(id);
        });
    std::vector<std::string> cached;
    for (const fs::path& folder : DataFolders())
        ReadKeyFile(folder / "applications" / "mimeinfo.cache",
                    [&](const std::string& group, const std::string& key, const std::string& value) {
                        if (group == "MIME Cache" && key == mimeType)
                            for (const std::string& id : SplitIds(value))
                                cached.push_back(id);
                    });
    std::vector<DesktopApplication> applications;
    auto offer = [&](const std::string& id, bool evenIfRemoved) {
        if (!evenIfRemoved && std::find(removed.begin(), removed.end(), id) != removed.end())
            return;
        for (const DesktopApplication& known : applications)
            if (known.id == id)
                return;
        DesktopApplication application;
        if (ReadApplication(id, application))
            applications.push_back(application);
    };
    for (const std::string& id : defaults)
        offer(id, true);
    for (const std::string& id : added)
        offer(id, false);
    for (const std::string& id : cached)
        offer(id, false);
    return applications;
}

std::vector<std::string> ApplicationArguments(const std::string& exec, const std::string& file)
{
    std::vector<std::string> arguments;
    bool fileGiven = false;
    std::string current;
    bool inArgument = false, quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.size())
                current += exec[++i];
            else
                current += c;
        } else if (c == '"') {
            quoted = inArgument = true;
        } else if (c == ' ' || c == '\t') {
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else if (c == '%' && i + 1 < exec.size()) {
            const char code = exec[++i];
            if (code == '%') {
                current += '%';
                inArgument = true;
            } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                current += file;
                fileGiven = inArgument = true;
            }  // other codes (icon, name, location) are dropped
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return {};
    if (inArgument && !current.empty())
        arguments.push_back(current);
    if (arguments.empty())
        return {};
    if (!fileGiven)
        arguments.push_back(file);
    return arguments;
}
