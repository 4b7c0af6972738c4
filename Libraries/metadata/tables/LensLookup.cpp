#include "metadata/tables/LensLookup.h"

#include "metadata/tables/LensNameTables.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <span>

namespace {

constexpr wchar_t kAlternativesSuffix[] = L" or Other Lens";

bool EqualsIgnoringCase(const std::wstring& text, const wchar_t* upperCaseName)
{
    std::size_t i = 0;
    for (; i < text.size() && upperCaseName[i] != L'\0'; ++i) {
        if (static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i]))) != upperCaseName[i])
            return false;
    }
    return i == text.size() && upperCaseName[i] == L'\0';
}

std::optional<std::span<const LensNameEntry>> TableOfMaker(const std::wstring& makerName)
{
    if (EqualsIgnoringCase(makerName, L"PENTAX"))
        return PentaxLensTable();
    if (EqualsIgnoringCase(makerName, L"SONY"))
        return SonyLensTable();
    if (EqualsIgnoringCase(makerName, L"SAMSUNG"))
        return SamsungLensTable();
    if (EqualsIgnoringCase(makerName, L"CANON"))
        return CanonLensTable();
    return std::nullopt;
}

template <typename Entry, typename Key>
int FindFirstRow(std::span<const Entry> table, Key key)
{
    auto hit = std::lower_bound(table.begin(), table.end(), key,
                                [](const Entry& row, Key wanted) { return row.key < wanted; });
    if (hit == table.end() || hit->key != key)
        return -1;
    return static_cast<int>(hit - table.begin());
}

template <typename Entry>
int CountRun(std::span<const Entry> table, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        return 0;
    int count = 1;
    while (static_cast<std::size_t>(index + count) < table.size() && table[index + count].key == table[index].key)
        ++count;
    return count;
}

std::unique_ptr<wchar_t[]> NewString(const std::wstring& text)
{
    auto copy = std::make_unique<wchar_t[]>(text.size() + 1);
    std::wmemcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

template <typename Entry>
std::unique_ptr<wchar_t[]> DisplayNameOfRow(std::span<const Entry> table, int index, bool appendSuffix)
{
    std::wstring name = table[index].name;
    if (appendSuffix && CountRun(table, index) > 1)
        name += kAlternativesSuffix;
    return NewString(name);
}

// Reads a decimal integer the way the stored texts were written: optional
// blanks and sign, then digits up to the first other character, as a 32-bit
// integer that stops at the ends of its range however many digits follow.
// Only the low 16 bits of it are the key.
std::uint16_t ParseDecimalKey(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    constexpr std::int64_t kLimit = 2147483648;  // one past INT32_MAX, the magnitude of INT32_MIN
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[i] - L'0'), kLimit);
    const std::int64_t value = negative ? -magnitude : std::min<std::int64_t>(magnitude, kLimit - 1);
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
}

// Hexadecimal digits up to the first other character; a value beyond 32 bits
// saturates.
std::uint32_t ParseHex32(const std::wstring& text)
{
    std::uint64_t value = 0;
    for (wchar_t c : text) {
        unsigned digit;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<unsigned>(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<unsigned>(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<unsigned>(c - L'A' + 10);
        else
            break;
        value = std::min<std::uint64_t>(value * 16u + digit, 0xFFFFFFFFull + 1u);
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0xFFFFFFFFull));
}

std::wstring UpperHex(std::uint32_t value)
{
    wchar_t buffer[16];
    std::swprintf(buffer, std::size(buffer), L"%X", static_cast<unsigned>(value));
    return buffer;
}

} // namespace

int FindLensIndex(const std::wstring& makerName, int key)
{
    auto table = TableOfMaker(makerName);
    if (!table)
        return -1;
    return FindFirstRow(*table, static_cast<std::uint16_t>(key));
}

int FindNikonLensIndex(std::uint64_t key)
{
    return FindFirstRow(NikonLensTable(), key);
}

int CountLensAlternatives(const std::wstring& makerName, int index)
{
    auto table = TableOfMaker(makerName);
    return table ? CountRun(*table, index) : 0;
}

int CountNikonLensAlternatives(int index)
{
    return CountRun(NikonLensTable(), index);
}

std::wstring LensKeyText(const std::wstring& makerName, int key)
{
    return makerName + L"_" + std::to_wstring(key);
}

std::wstring NikonLensKeyText(std::uint64_t key)
{
    return L"NIKON_" + UpperHex(static_cast<std::uint32_t>(key >> 32)) + L"-" +
           UpperHex(static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
}

std::unique_ptr<wchar_t[]> GetLensDisplayName(const std::wstring& lensKeyText, bool appendAlternativesSuffix)
{
    const std::size_t separator = lensKeyText.find(L'_');
    if (separator == std::wstring::npos)
        return NewString(lensKeyText);
    auto table = TableOfMaker(lensKeyText.substr(0, separator));
    if (!table)
        return NewString(lensKeyText);
    const int index = FindFirstRow(*table, ParseDecimalKey(lensKeyText.substr(separator + 1)));
    if (index < 0)
        return NewString(lensKeyText);
    return DisplayNameOfRow(*table, index, appendAlternativesSuffix);
}

std::unique_ptr<wchar_t[]> GetNikonLensDisplayName(const std::wstring& lensKeyText, bool appendAlternativesSuffix)
{
    const std::size_t separator = lensKeyText.find(L'_');
    if (separator == std::wstring::npos || !EqualsIgnoringCase(lensKeyText.substr(0, separator), L"NIKON"))
        return NewString(lensKeyText);
    const std::wstring halves = lensKeyText.substr(separator + 1);
    const std::size_t dash = halves.find(L'-');
    if (dash == std::wstring::npos)
        return NewString(lensKeyText);
    const std::uint64_t key = (static_cast<std::uint64_t>(ParseHex32(halves.substr(0, dash))) << 32) |
                              ParseHex32(halves.substr(dash + 1));
    const int index = FindNikonLensIndex(key);
    if (index < 0)
        return NewString(lensKeyText);
    return DisplayNameOfRow(NikonLensTable(), index, appendAlternativesSuffix);
}
