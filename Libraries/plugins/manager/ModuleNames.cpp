#include "plugins/manager/ModuleNames.h"

#include <cwctype>

std::wstring LowerCase(const std::wstring& text)
{
    std::wstring lower = text;
    for (wchar_t& letter : lower)
        letter = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(letter)));
    return lower;
}

bool EqualNoCase(const std::wstring& first, const std::wstring& second)
{
    return first.size() == second.size() && LowerCase(first) == LowerCase(second);
}

std::wstring FileNamePart(const std::wstring& path)
{
    return path.substr(path.find_last_of(L'/') + 1);
}

std::wstring FileExtension(const std::wstring& path)
{
    const std::wstring name = FileNamePart(path);
    const std::size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}
