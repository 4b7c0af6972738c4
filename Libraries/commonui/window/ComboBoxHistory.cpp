#include "commonui/window/ComboBoxHistory.h"

#include "framework/comctl/Controls.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "platform/CodePages.h"
#include "platform/registry/Registry.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxCurrentText = 259;

std::wstring ItemText(HWND combo, LRESULT index)
{
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

void MoveCurrentToTop(HWND combo)
{
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    std::wstring current = selected > 0 ? ItemText(combo, selected) : WindowTextOf(combo);
    if (current.size() > kMaxCurrentText)
        current.resize(kMaxCurrentText);
    if (current.empty())
        return;
    // The search ignores case and goes round from after the index given;
    // only an exact copy is removed, even behind copies in other cases.
    const auto find = [&](LRESULT after) {
        return SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(after),
                            reinterpret_cast<LPARAM>(current.c_str()));
    };
    const LRESULT first = find(-1);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    LRESULT found = first;
    for (LRESULT tries = 0; found != CB_ERR && tries < count; ++tries) {
        if (ItemText(combo, found) == current) {
            SendMessageW(combo, CB_DELETESTRING, static_cast<WPARAM>(found), 0);
            break;
        }
        found = find(found);
        if (found == first)
            break;
    }
    SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

} // namespace

bool SaveComboBoxHistory(HWND comboBox, bool takeCurrent, int maxCount, int maxBytes, LPCWSTR subKey,
                         LPCWSTR valueName)
{
    if (!IsWindow(comboBox))
        return false;
    if (takeCurrent)
        MoveCurrentToTop(comboBox);
    const LRESULT count = SendMessageW(comboBox, CB_GETCOUNT, 0, 0);
    std::u16string value;
    size_t bytes = 2; // the final terminator
    for (LRESULT i = 0; i < count; ++i) {
        if (maxCount > 0 && i >= maxCount)
            break;
        const std::u16string entry = WideToUtf16(ItemText(comboBox, i));
        const size_t entryBytes = (entry.size() + 1) * 2;
        if (maxBytes > 0 && bytes + entryBytes > static_cast<size_t>(maxBytes))
            break;
        value += entry;
        value += u'\0';
        bytes += entryBytes;
    }
    value += u'\0';
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LSTATUS status = RegSetValueExW(key, valueName, 0, REG_BINARY, reinterpret_cast<const BYTE*>(value.data()),
                                          static_cast<DWORD>(value.size() * 2));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool LoadComboBoxHistory(HWND comboBox, LPCWSTR subKey, LPCWSTR valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size);
    std::vector<BYTE> data(size);
    if (status == ERROR_SUCCESS && size > 0)
        status = RegQueryValueExW(key, valueName, nullptr, &type, data.data(), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    // A value cut short or without its terminators still ends at its end.
    const size_t units = size / 2;
    size_t start = 0;
    for (size_t i = 0; i <= units; ++i) {
        const bool end = i == units;
        char16_t unit = 0;
        if (!end)
            std::memcpy(&unit, data.data() + i * 2, 2);
        if (!end && unit != 0)
            continue;
        if (i == start)
            break; // an empty string ends the list
        std::u16string entry(i - start, u'\0');
        std::memcpy(entry.data(), data.data() + start * 2, (i - start) * 2);
        const std::wstring text = Utf16ToWide(entry);
        SendMessageW(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        start = i + 1;
    }
    return true;
}
