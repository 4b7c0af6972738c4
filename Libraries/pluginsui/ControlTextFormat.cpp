#include "pluginsui/ControlTextFormat.h"

#include "framework/user/Dialog.h"
#include "platform/CodePages.h"
#include "plugins/host/PlugInHostContext.h"

#include <cstring>

void FillControlFormat(HWND dialog, int id, const std::wstring& value)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(dialog, id, text, 512);
    std::wstring filled = text;
    const std::size_t at = filled.find(L"%s");
    if (at != std::wstring::npos)
        filled.replace(at, 2, value);
    SetDlgItemTextW(dialog, id, filled.c_str());
}

std::wstring HostApplicationName()
{
    const char* name = HostContext().initBlock.applicationName;
    return AnsiToWide(std::string(name, strnlen(name, sizeof(HostContext().initBlock.applicationName))));
}
