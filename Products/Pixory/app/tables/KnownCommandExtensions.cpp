#include "app/tables/KnownCommandExtensions.h"

#include <cwctype>

constinit const std::array<KnownCommandExtension, kKnownCommandExtensionCount> KnownCommandExtensions = {{
    {L"CX_Archiver.zpm", 1, 0, 2070},
    {L"CX_Twinseek.zpm", 2, 0, 2073},
    {L"CX_Mailer.zpm", 0, 0, 2071},
    {L"CX_PictureSend.zpm", 1, 0, 2072},
    {L"CX_FtpUpload.zpm", 0, 0, 21803},
    {L"CX_MobileSend.zpm", 1, 0, 2066},
    {L"CX_Show.zpm", 1, 0, 2074},
}};

namespace {

bool EqualsIgnoringCase(const std::wstring& left, const wchar_t* right)
{
    std::size_t i = 0;
    for (; i < left.size() && right[i] != L'\0'; ++i)
        if (std::towlower(static_cast<wint_t>(left[i])) != std::towlower(static_cast<wint_t>(right[i])))
            return false;
    return i == left.size() && right[i] == L'\0';
}

std::wstring FileNamePart(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace

int FindKnownCommandExtension(const std::wstring& modulePath)
{
    const std::wstring fileName = FileNamePart(modulePath);
    for (int row = 0; row < kKnownCommandExtensionCount; ++row)
        if (EqualsIgnoringCase(fileName, KnownCommandExtensions[row].fileName))
            return row;
    return -1;
}

bool IsKnownCommandExtensionOffered(int row)
{
    return row >= 0 && row < kKnownCommandExtensionCount && row != 3 && row != 5;
}

std::int32_t CommandExtensionCommandId(const std::wstring& modulePath, int commandsAlreadyInTable)
{
    const int row = FindKnownCommandExtension(modulePath);
    if (row >= 0)
        return KnownCommandExtensions[row].commandId;
    return kFirstUnknownExtensionCommandId + commandsAlreadyInTable;
}
