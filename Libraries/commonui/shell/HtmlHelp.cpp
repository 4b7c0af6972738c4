#include "commonui/shell/HtmlHelp.h"

#include "platform/CodePages.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>
#include <string>

namespace zvk {

std::wstring HelpPageFor(LPCWSTR file, UINT command, DWORD_PTR data)
{
    if (!file || !*file)
        return {};
    std::wstring path(file);
    // "file.chm::/page.htm" names a page inside the help file.
    std::wstring inner;
    if (const size_t separator = path.find(L"::"); separator != std::wstring::npos) {
        inner = path.substr(separator + 2);
        path.resize(separator);
    }
    const std::filesystem::path folder = std::filesystem::path(WideToUtf8(path)).replace_extension();
    std::filesystem::path page;
    if (command == HH_HELP_CONTEXT)
        page = folder / (std::to_string(data) + ".html");
    else if (command == HH_DISPLAY_TOPIC && !inner.empty())
        page = folder / std::filesystem::path(WideToUtf8(inner)).relative_path();
    else
        page = folder / "index.html";
    std::error_code error;
    // Only pages inside the help folder are opened.
    const auto relative = page.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
        return {};
    if (!std::filesystem::is_regular_file(page, error))
        return {};
    return Utf8ToWide(page.lexically_normal().string());
}

} // namespace zvk

HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data)
{
    const std::wstring page = zvk::HelpPageFor(file, command, data);
    if (page.empty())
        return nullptr;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdWString(page))) ? owner : nullptr;
}
