#include "commonui/clipboard/ClipboardText.h"

#include "common/text/LocaleFormat.h"
#include "framework/ole/Clipboard.h"
#include "platform/CodePages.h"
#include "globalmem/GlobalMemory.h"

#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

namespace {

constexpr int kMaxDateText = 128;
constexpr size_t kRecordSize = 16;

UINT DateTimeFormat()
{
    static const UINT format = RegisterClipboardFormatW(L"PixorySYSTEMTIME");
    return format;
}

HGLOBAL BlockWith(const void* data, size_t bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block)
        return nullptr;
    if (void* p = GlobalLock(block)) {
        std::memcpy(p, data, bytes);
        GlobalUnlock(block);
        return block;
    }
    GlobalFree(block);
    return nullptr;
}

bool Usable(const SYSTEMTIME& t) { return t.wYear >= 1701 && t.wYear <= 2399 && t.wMonth <= 12 && t.wDay <= 31; }

// Day, month and year from the text in the order the short date pattern
// gives them; two-digit years below 30 are in the 2000s.
bool ParseShortDate(const std::wstring& text, SYSTEMTIME& out)
{
    std::wstring order;
    for (wchar_t c : UserShortDatePattern()) {
        const wchar_t lower = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        if ((lower == L'd' || lower == L'm' || lower == L'y') && order.find(lower) == std::wstring::npos)
            order += lower;
    }
    if (order.size() != 3)
        order = L"mdy";
    std::vector<long> numbers;
    for (size_t i = 0; i < text.size() && numbers.size() < 3;) {
        if (!std::iswdigit(static_cast<wint_t>(text[i]))) {
            ++i;
            continue;
        }
        long value = 0;
        size_t digits = 0;
        while (i < text.size() && std::iswdigit(static_cast<wint_t>(text[i])) && digits < 6) {
            value = value * 10 + (text[i] - L'0');
            ++i;
            ++digits;
        }
        numbers.push_back(value);
    }
    if (numbers.size() != 3)
        return false;
    long day = 0, month = 0, year = 0;
    for (size_t k = 0; k < 3; ++k) {
        (order[k] == L'd' ? day : order[k] == L'm' ? month : year) = numbers[k];
    }
    if (year < 100)
        year += year < 30 ? 2000 : 1900;
    if (day < 1 || day > 31 || month < 1 || month > 12 || year > 9999)
        return false;
    out = SYSTEMTIME{};
    out.wYear = static_cast<WORD>(year);
    out.wMonth = static_cast<WORD>(month);
    out.wDay = static_cast<WORD>(day);
    return true;
}

} // namespace

bool PutUnicodeTextOnClipboard(LPCWSTR text)
{
    if (!text || !OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    // Clipboard text is UTF-16 with its terminator.
    const std::u16string units = WideToUtf16(text);
    HGLOBAL block = BlockWith(units.c_str(), (units.size() + 1) * sizeof(char16_t));
    const bool taken = block && SetClipboardData(CF_UNICODETEXT, block);
    if (block && !taken)
        GlobalFree(block); // a refused block stays ours
    CloseClipboard();
    return taken;
}

bool CopyDateTimeToClipboard(HWND owner, const SYSTEMTIME& time)
{
    if (time.wYear < 1701 || time.wYear > 2399 || time.wMonth > 12 || time.wDay > 31)
        return false;
    static_assert(sizeof(SYSTEMTIME) == kRecordSize);
    HGLOBAL record = BlockWith(&time, kRecordSize);
    if (!record)
        return false;
    wchar_t text[kMaxDateText] = {};
    FormatDateTimeForLocale(time, text, kMaxDateText, TRUE, TRUE);
    const std::u16string units = WideToUtf16(text);
    HGLOBAL textBlock = BlockWith(units.c_str(), (units.size() + 1) * sizeof(char16_t));
    if (!textBlock) {
        GlobalFree(record);
        return false;
    }
    if (!OpenClipboard(owner)) {
        // Nothing reached the clipboard; saying otherwise would let the
        // user paste something older believing it is this date.
        GlobalFree(record);
        GlobalFree(textBlock);
        return false;
    }
    EmptyClipboard();
    SetClipboardData(DateTimeFormat(), record);
    SetClipboardData(CF_UNICODETEXT, textBlock);
    CloseClipboard();
    return true;
}

bool GetDateTimeFromClipboard(HWND owner, SYSTEMTIME* time)
{
    if (!time)
        return false;
    *time = SYSTEMTIME{};
    if (!OpenClipboard(owner))
        return false;
    if (HANDLE data = GetClipboardData(DateTimeFormat())) {
        if (GlobalSize(data) >= kRecordSize) {
            if (const void* p = GlobalLock(data)) {
                std::memcpy(time, p, kRecordSize);
                GlobalUnlock(data);
            }
        }
    } else if (HANDLE textData = GetClipboardData(CF_UNICODETEXT)) {
        const SIZE_T bytes = GlobalSize(textData);
        if (const void* p = GlobalLock(textData)) {
            std::u16string units(bytes / sizeof(char16_t), u'\0');
            std::memcpy(units.data(), p, units.size() * sizeof(char16_t));
            GlobalUnlock(textData);
            units.resize(std::char_traits<char16_t>::length(units.c_str()));
            ParseShortDate(Utf16ToWide(units), *time);
        }
    }
    CloseClipboard();
    return Usable(*time);
}
