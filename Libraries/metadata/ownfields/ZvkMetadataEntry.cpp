#include "metadata/ownfields/ZvkMetadataEntry.h"

#include "metadata/ownfields/XmpDate.h"
#include "platform/CodePages.h"

#include <charconv>
#include <cwchar>

OwnValueForm OwnValueFormOf(std::uint32_t type)
{
    switch (type) {
    case kOwnDate:
        return OwnValueForm::kDate;
    case kOwnRating:
    case kOwnTagged:
    case kOwnEdited:
    case kOwnGpsLatitudeExists:
    case kOwnGpsLongitudeExists:
        return OwnValueForm::kInteger;
    case kOwnKeywords:
    case kOwnSnapshots:
        return OwnValueForm::kStringList;
    default:
        return OwnValueForm::kText;
    }
}

ZvkMetadataEntry::ZvkMetadataEntry(std::uint32_t type) : m_type(type) {}

void ZvkMetadataEntry::SetText(const wchar_t* text, int length)
{
    std::wstring value;
    if (text != nullptr)
        value = length < 0 ? std::wstring(text) : std::wstring(text, wcsnlen(text, std::size_t(length)));
    switch (Form()) {
    case OwnValueForm::kText:
        m_value = std::move(value);
        break;
    case OwnValueForm::kStringList:
        m_value = std::vector<std::wstring>{std::move(value)};
        break;
    case OwnValueForm::kInteger: {
        const std::string narrow = WideToUtf8(value);
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), number);
        if (error == std::errc() && end == narrow.data() + narrow.size() && !narrow.empty())
            m_value = number;
        else
            m_value = std::monostate();
        break;
    }
    case OwnValueForm::kDate: {
        SYSTEMTIME date{};
        if (ParseXmpDate(WideToUtf8(value), date))
            m_value = date;
        else
            m_value = std::monostate();
        break;
    }
    }
}

void ZvkMetadataEntry::SetInteger(std::int64_t value)
{
    if (Form() == OwnValueForm::kInteger) {
        m_value = value;
        return;
    }
    const std::wstring text = std::to_wstring(value);
    SetText(text.c_str());
}

void ZvkMetadataEntry::SetDate(const SYSTEMTIME& date)
{
    if (Form() == OwnValueForm::kDate) {
        m_value = date;
        return;
    }
    const std::wstring text = Utf8ToWide(FormatXmpDate(date));
    SetText(text.c_str());
}

void ZvkMetadataEntry::SetStringList(std::vector<std::wstring> items)
{
    if (Form() == OwnValueForm::kStringList) {
        m_value = std::move(items);
        return;
    }
    std::wstring joined;
    for (const std::wstring& item : items)
        joined += (joined.empty() ? L"" : L"; ") + item;
    SetText(joined.c_str());
}

bool ZvkMetadataEntry::GetInteger(std::int64_t& value) const
{
    if (const auto* number = std::get_if<std::int64_t>(&m_value)) {
        value = *number;
        return true;
    }
    if (const auto* text = std::get_if<std::wstring>(&m_value)) {
        const std::string narrow = WideToUtf8(*text);
        const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
        return error == std::errc() && !narrow.empty();
    }
    return false;
}

bool ZvkMetadataEntry::GetReal(double& value) const
{
    std::int64_t number = 0;
    if (!GetInteger(number))
        return false;
    value = static_cast<double>(number);
    return true;
}

bool ZvkMetadataEntry::GetDate(SYSTEMTIME& date) const
{
    if (const auto* stored = std::get_if<SYSTEMTIME>(&m_value)) {
        date = *stored;
        return true;
    }
    if (const auto* text = std::get_if<std::wstring>(&m_value))
        return ParseXmpDate(WideToUtf8(*text), date);
    return false;
}

std::wstring ZvkMetadataEntry::Text() const
{
    if (const auto* text = std::get_if<std::wstring>(&m_value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&m_value))
        return std::to_wstring(*number);
    if (const auto* date = std::get_if<SYSTEMTIME>(&m_value))
        return Utf8ToWide(FormatXmpDate(*date));
    std::wstring joined;
    if (const auto* items = std::get_if<std::vector<std::wstring>>(&m_value))
        for (const std::wstring& item : *items)
            joined += (joined.empty() ? L"" : L"; ") + item;
    return joined;
}

bool ZvkMetadataEntry::GetText(wchar_t* buffer, int size) const
{
    if (buffer == nullptr || size <= 0 || IsEmpty())
        return false;
    const std::wstring text = Text();
    const std::size_t count = std::min(text.size(), std::size_t(size - 1));
    text.copy(buffer, count);
    buffer[count] = L'\0';
    return true;
}

std::vector<std::wstring> ZvkMetadataEntry::GetStringList() const
{
    if (const auto* items = std::get_if<std::vector<std::wstring>>(&m_value))
        return *items;
    if (IsEmpty())
        return {};
    return {Text()};
}
