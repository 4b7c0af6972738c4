#include "app/shell/FileNameChecks.h"

#include "commonui/dialogs/ResourceMessageBoxes.h"
#include "framework/res/Resources.h"
#include "framework/user/MessageBox.h"

#include <cwctype>

namespace {

constexpr UINT kEmptyOrMisplacedDot = 1118;
constexpr UINT kForbiddenCharacter = 1119;
constexpr UINT kDotsOnly = 604;
constexpr UINT kRenameCaption = 1109;

std::wstring Trimmed(const std::wstring& text)
{
    std::size_t first = 0, end = text.size();
    while (first < end && std::iswspace(text[first]))
        ++first;
    while (end > first && std::iswspace(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

}  // namespace

UINT FileNameProblem(const std::wstring& name)
{
    const std::wstring trimmed = Trimmed(name);
    if (trimmed.empty())
        return kEmptyOrMisplacedDot;
    if (name.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos)
        return kForbiddenCharacter;
    if (trimmed == L"." || trimmed == L"..")
        return kDotsOnly;
    if (trimmed.rfind(L'.') == 0)
        return kEmptyOrMisplacedDot;
    return 0;
}

bool ValidateFileNameWithMessage(HMODULE module, HWND owner, const std::wstring& name, const std::wstring& caption)
{
    const UINT problem = FileNameProblem(name);
    if (problem && owner)
        MessageBoxFromResource(module, owner, problem, caption.c_str(), MB_OK | MB_ICONWARNING);
    return problem == 0;
}

bool ValidateFileName(HMODULE module, HWND owner, const std::wstring& name)
{
    wchar_t caption[256] = {};
    LoadStringW(module, kRenameCaption, caption, 256);
    return ValidateFileNameWithMessage(module, owner, name, caption);
}

bool IsNumberText(const std::wstring& text)
{
    std::size_t i = (!text.empty() && (text[0] == L'+' || text[0] == L'-')) ? 1 : 0;
    bool dot = false;
    for (; i < text.size(); ++i) {
        if (text[i] == L'.' && !dot)
            dot = true;
        else if (text[i] < L'0' || text[i] > L'9')
            return false;
    }
    return true;
}
