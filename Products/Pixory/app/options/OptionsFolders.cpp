#include "app/options/OptionsFolders.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"

namespace {

std::wstring Wide(const std::filesystem::path& path) { return Utf8ToWide(path.string()); }

}  // namespace

std::wstring GetLocalAppDataFolder() { return Wide(zvk::platform::DataHome()); }

std::wstring GetRoamingAppDataFolder() { return Wide(zvk::platform::ConfigHome()); }

std::wstring GetProgramPath() { return Wide(zvk::platform::ExecutablePath()); }

std::wstring PathUnderFolder(const std::wstring& folder, const wchar_t* relative)
{
    if (folder.empty())
        return {};
    return folder + L"/" + relative;
}
