#include "app/options/DocumentsFolder.h"

#include "commonui/shell/XdgUserDirs.h"
#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

bool GetDocumentsFolder(std::wstring& displayName, std::wstring& path)
{
    displayName.clear();
    path.clear();
    const fs::path home = zvk::platform::HomeFolder();
    if (home.empty())
        return false;
    // The settings keep a configured folder even when it does not exist
    // (the shell's places skip it then).
    // A value naming the home itself means the user has no Documents folder
    // of its own; the usual one is taken then.
    std::string folder = ConfiguredXdgUserDir("DOCUMENTS").string();
    if (folder.empty() || fs::path(folder) == home.lexically_normal())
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
