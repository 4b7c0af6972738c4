#include "app/shell/ShellOpen.h"

#include "common/product/NotifierValues.h"
#include "platform/CodePages.h"

#include <cwctype>

ShellLauncher DefaultShellLauncher() { return notifier::LaunchDetached; }

bool OpenFileWith(const std::wstring& file, const std::wstring& /*folder*/, const std::wstring& verb,
                  const ShellLauncher& launcher)
{
    if (file.empty() || !launcher || !(verb.empty() || verb == L"open"))
        return false;
    if (OpenWithApplications(file).empty())
        return false;
    // "--" is not understood by the opener; a leading "-" is made a path instead.
    const std::string path = WideToUtf8(file);
    return launcher({"xdg-open", path.front() == '-' ? "./" + path : path});
}

std::vector<DesktopApplication> OpenWithApplications(const std::wstring& file)
{
    const std::string type = MimeTypeOfFileName(WideToUtf8(file));
    return type.empty() ? std::vector<DesktopApplication>() : ApplicationsForMimeType(type);
}

bool OpenFileWithApplication(const DesktopApplication& application, const std::wstring& file,
                             const ShellLauncher& launcher)
{
    if (file.empty() || !launcher)
        return false;
    const std::vector<std::string> arguments = ApplicationArguments(application.exec, WideToUtf8(file));
    return !arguments.empty() && launcher(arguments);
}

bool OpenWebAddress(const std::wstring& address, const ShellLauncher& launcher)
{
    const bool known = address.rfind(L"http://", 0) == 0 || address.rfind(L"https://", 0) == 0 ||
                       address.rfind(L"mailto:", 0) == 0;
    if (!known || !launcher)
        return false;
    for (wchar_t c : address)
        if (std::iswspace(c) || std::iswcntrl(c))
            return false;
    return launcher({"xdg-open", WideToUtf8(address)});
}
