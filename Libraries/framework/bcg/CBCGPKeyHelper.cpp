#include "framework/bcg/CBCGPKeyHelper.h"

#include <vector>

namespace {

struct NamedKey {
    WORD key;
    const wchar_t* name;
};

constexpr NamedKey kNamedKeys[] = {
    {0x08, L"Backspace"}, {0x09, L"Tab"},   {0x0D, L"Enter"},  {0x13, L"Pause"},    {0x1B, L"Esc"},
    {0x20, L"Space"},     {0x21, L"PgUp"},  {0x22, L"PgDn"},   {0x23, L"End"},      {0x24, L"Home"},
    {0x25, L"Left"},      {0x26, L"Up"},    {0x27, L"Right"},  {0x28, L"Down"},     {0x2D, L"Ins"},
    {0x2E, L"Del"},       {0x6A, L"Num *"}, {0x6B, L"Num +"},  {0x6D, L"Num -"},    {0x6E, L"Num ."},
    {0x6F, L"Num /"},     {0xBA, L";"},     {0xBB, L"="},      {0xBC, L","},        {0xBD, L"-"},
    {0xBE, L"."},         {0xBF, L"/"},     {0xC0, L"`"},      {0xDB, L"["},        {0xDC, L"\\"},
    {0xDD, L"]"},         {0xDE, L"'"},
};

CString KeyName(WORD key)
{
    CString name;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        name.Format(L"%c", static_cast<wchar_t>(key));
    else if (key >= 0x60 && key <= 0x69)
        name.Format(L"Num %d", key - 0x60);
    else if (key >= 0x70 && key <= 0x87)
        name.Format(L"F%d", key - 0x70 + 1);
    else {
        for (const NamedKey& named : kNamedKeys)
            if (named.key == key)
                return named.name;
        name.Format(L"Key %d", key);
    }
    return name;
}

} // namespace

CString CBCGPKeyHelper::Format(const ACCEL& accel)
{
    CString text;
    if (accel.fVirt & FCONTROL)
        text += L"Ctrl+";
    if (accel.fVirt & FSHIFT)
        text += L"Shift+";
    if (accel.fVirt & FALT)
        text += L"Alt+";
    if (accel.fVirt & FVIRTKEY) {
        text += KeyName(accel.key);
    } else {
        CString character;
        character.Format(L"%c", static_cast<wchar_t>(accel.key));
        text += character;
    }
    return text;
}

CString CBCGPKeyHelper::FindShortcut(HACCEL table, UINT command)
{
    const int count = table ? CopyAcceleratorTableW(table, nullptr, 0) : 0;
    if (count <= 0)
        return CString();
    std::vector<ACCEL> entries(static_cast<size_t>(count));
    CopyAcceleratorTableW(table, entries.data(), count);
    for (const ACCEL& entry : entries)
        if (entry.cmd == command)
            return Format(entry);
    return CString();
}
