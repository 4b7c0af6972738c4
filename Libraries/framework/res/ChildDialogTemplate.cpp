#include "framework/res/ChildDialogTemplate.h"

#include "framework/res/Resources.h"
#include "framework/win/Styles.h"

#include <cstring>

namespace {

constexpr DWORD kTopLevelStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE |
                                  WS_DISABLED | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD kChildStyles = WS_CHILD | DS_CONTROL;

} // namespace

std::optional<ChildDialogTemplate> LoadChildDialogTemplate(HMODULE module, LPCWSTR name)
{
    ResourceBytes found = FindResourceBytes(module, name, RT_DIALOG);
    if (!found)
        return std::nullopt;
    return MakeChildDialogTemplate(found.data, found.size);
}

std::optional<ChildDialogTemplate> MakeChildDialogTemplate(const BYTE* data, size_t size)
{
    if (!data)
        return std::nullopt;
    auto parsed = ParseDialogTemplate(data, size);
    if (!parsed)
        return std::nullopt;
    ChildDialogTemplate child{std::vector<BYTE>(data, data + size), *parsed};
    // The style sits at offset 12 of an extended template, 0 of a classic one.
    const size_t styleOffset = parsed->extended ? 12 : 0;
    const DWORD style = (parsed->style & ~kTopLevelStyles) | kChildStyles;
    std::memcpy(child.bytes.data() + styleOffset, &style, sizeof style);
    child.parsed.style = style;
    return child;
}
