#include "common/text/DateTimeValue.h"

#include <cstdio>
#include <cwchar>

namespace {

// The number at positions [first, first + width) of the text, up to its
// first non-digit; 0 when the text is shorter or the field starts with no
// digit.
WORD Field(const wchar_t* text, SIZE_T length, SIZE_T first, SIZE_T width)
{
    unsigned value = 0;
    for (SIZE_T i = first; i < first + width && i < length; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            break;
        value = value * 10 + static_cast<unsigned>(text[i] - L'0');
    }
    return static_cast<WORD>(value);
}

// The fields of the date text, or of the date-and-time text.
SYSTEMTIME FieldsOf(const wchar_t* text, bool withTime)
{
    const SIZE_T length = text ? std::wcslen(text) : 0;
    SYSTEMTIME t{};
    t.wYear = Field(text, length, 0, 4);
    t.wMonth = Field(text, length, 4, 2);
    t.wDay = Field(text, length, 6, 2);
    if (withTime) {
        t.wHour = Field(text, length, 9, 2);
        t.wMinute = Field(text, length, 12, 2);
        t.wSecond = Field(text, length, 15, 2);
        t.wMilliseconds = Field(text, length, 18, 3);
    }
    return t;
}

bool AllZero(const SYSTEMTIME& t)
{
    return !t.wYear && !t.wMonth && !t.wDay && !t.wHour && !t.wMinute && !t.wSecond && !t.wMilliseconds &&
           !t.wDayOfWeek;
}

} // namespace

bool CDateTimeValue::FromSystemTime(const SYSTEMTIME& time)
{
    if (AllZero(time)) {
        ticks_ = 0;
        return true;
    }
    FILETIME converted{};
    if (!SystemTimeToFileTime(&time, &converted))
        return false;
    ticks_ = FileTimeToUInt64(converted);
    return true;
}

bool CDateTimeValue::DateFromSystemTime(const SYSTEMTIME& time)
{
    if (!FromSystemTime(time))
        return false;
    TruncateToDate();
    return true;
}

void CDateTimeValue::DateFrom(const CDateTimeValue& other)
{
    ticks_ = other.ticks_;
    TruncateToDate();
}

void CDateTimeValue::TruncateToDate()
{
    SYSTEMTIME t{};
    ToSystemTime(&t);
    if (!t.wYear && !t.wMonth && !t.wDay) {
        ticks_ = 0;
        return;
    }
    t.wHour = t.wMinute = t.wSecond = t.wMilliseconds = 0;
    FromSystemTime(t);
}

void CDateTimeValue::ToSystemTime(SYSTEMTIME* time) const
{
    *time = SYSTEMTIME{};
    if (ticks_ == 0)
        return;
    const FILETIME ft = ToFileTime();
    if (!FileTimeToSystemTime(&ft, time))
        *time = SYSTEMTIME{};
}

void CDateTimeValue::GetSystemFileTime(CDateTimeValue* now)
{
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    SYSTEMTIME t{};
    if (!FileTimeToSystemTime(&ft, &t) || AllZero(t))
        now->ticks_ = 0;
    else
        now->ticks_ = FileTimeToUInt64(ft);
}

void CDateTimeValue::FormatDateTime(std::string* text) const
{
    SYSTEMTIME t{};
    ToSystemTime(&t);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04u%02u%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    *text = buffer;
}

void CDateTimeValue::FormatDate(std::string* text) const
{
    SYSTEMTIME t{};
    ToSystemTime(&t);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04u%02u%02u", t.wYear, t.wMonth, t.wDay);
    *text = buffer;
}

bool CDateTimeValue::ParseDate(const wchar_t* text)
{
    return DateFromSystemTime(FieldsOf(text, false));
}

bool CDateTimeValue::ParseDateTime(const wchar_t* text)
{
    return FromSystemTime(FieldsOf(text, true));
}
