#include "app/options/DocumentsFolder.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr char kDocumentsKey[] = "XDG_DOCUMENTS_DIR=";

// A line such as XDG_DOCUMENTS_DIR="$HOME/Documents": the value is quoted and
// either absolute or starts with $HOME/. Anything else is not taken.
std::string DocumentsFromUserDirs(const fs::path& home)
{
    std::ifstream file(zvk::platform::ConfigHome() / "user-dirs.dirs");
    std::string line;
    std::string found;
    while (std::getline(file, line)) {
        if (line.rfind(kDocumentsKey, 0) != 0)
            continue;
        std::string value = line.substr(sizeof kDocumentsKey - 1);
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME/", 0) == 0)
            found = (home / value.substr(6)).string();
        else if (!value.empty() && value.front() == '/')
            found = value;
    }
    return found;
}

}  // namespace

bool GetDocumentsFolder(std::wstring& displayName, std::wstring& path)
{
    displayName.clear();
    path.clear();
    const fs::path home = zvk::platform::HomeFolder();
    if (home.empty())
        return false;
    std::string folder = DocumentsFromUserDirs(home);
    // A value naming the home itself means the user has no Documents folder
    // of its own; the usual one is taken then.
    if (folder.empty() || fs::path(folder).lexically_normal() == home.lexically_normal())
        folder = (home / "Documents").string();
    path = Utf8ToWide(folder);
    displayName = Utf8ToWide(fs::path(folder).filename().string());
    return true;
}

std::wstring GetDocumentsFolderPath()
{
    std::wstring name;
    std::wstring path;
    GetDocumentsFolder(name, path);
    return path;
}
