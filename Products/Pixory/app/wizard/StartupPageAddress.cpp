#include "app/wizard/StartupPageAddress.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <cwchar>
#include <filesystem>

PageParameters MakePageParameters(const StartupPageValues& values)
{
    PageParameters parameters;
    parameters.emplace_back(L"scaling", std::to_wstring(values.scaling));
    if (values.openLast)
        parameters.emplace_back(L"OpenLast", L"true");
    parameters.emplace_back(L"BackupInterval", std::to_wstring(values.backupInterval));
    if (values.scanTargetIsSet)
        parameters.emplace_back(L"ScanTargetIsSet", L"true");
    parameters.emplace_back(L"DefaultPath", values.defaultPath);
    return parameters;
}

std::wstring PercentEncode(const std::wstring& value)
{
    std::wstring out;
    for (unsigned char byte : WideToUtf8(value)) {
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            out += static_cast<wchar_t>(byte);
        } else {
            wchar_t escaped[4];
            std::swprintf(escaped, 4, L"%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::wstring BuildPageQuery(const PageParameters& parameters)
{
    std::wstring query;
    for (const auto& [name, value] : parameters)
        query += L"&" + name + L"=" + PercentEncode(value);
    return query;
}

std::wstring PageAddress(const std::wstring& folder, UINT page, const std::wstring& query)
{
    return folder + L"/" + std::to_wstring(page) + L".html?" + query;
}

std::wstring MenuAddress(const std::wstring& folder, BOOL catalogueFound, UINT page, BOOL viewer, int scaling)
{
    wchar_t query[128];
    std::swprintf(query, 128, L"?founddb=%d&pagenum=%u&viewer=%d&scaling=%d", catalogueFound ? 1 : 0, page,
                  viewer ? 1 : 0, scaling);
    return L"file://" + folder + L"/menu.html" + query;
}

UINT LastStartupPage(const std::wstring& folder)
{
    UINT count = 0;
    std::error_code error;
    while (std::filesystem::exists(WideToUtf8(folder + L"/" + std::to_wstring(count) + L".html"), error))
        ++count;
    return count >= 2 ? count - 1 : count;
}

std::wstring ProgramStartupFolder()
{
    const std::filesystem::path program = zvk::platform::ExecutableFolder();
    return Utf8ToWide(((program.empty() ? std::filesystem::path(".") : program) / "startup").string());
}
