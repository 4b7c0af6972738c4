#include "metadata/ownfields/XmpDate.h"

#include <cstdio>

namespace {

// Reads exactly `digits` decimal digits at `at`.
bool ReadNumber(std::string_view text, std::size_t& at, int digits, int& value)
{
    if (at + digits > text.size())
        return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ReadZone(std::string_view text, std::size_t& at)
{
    if (at == text.size())
        return true;
    if (text[at] == 'Z')
        return ++at == text.size();
    if (text[at] != '+' && text[at] != '-')
        return false;
    ++at;
    int hours = 0, minutes = 0;
    return ReadNumber(text, at, 2, hours) && Expect(text, at, ':') && ReadNumber(text, at, 2, minutes) &&
           at == text.size() && hours <= 23 && minutes <= 59;
}

}  // namespace

bool ParseXmpDate(std::string_view text, SYSTEMTIME& time)
{
    std::size_t at = 0;
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!ReadNumber(text, at, 4, year))
        return false;
    if (at < text.size() && (!Expect(text, at, '-') || !ReadNumber(text, at, 2, month)))
        return false;
    if (at < text.size() && (!Expect(text, at, '-') || !ReadNumber(text, at, 2, day)))
        return false;
    if (at < text.size() && text[at] == 'T') {
        ++at;
        if (!ReadNumber(text, at, 2, hour) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, minute))
            return false;
        if (at < text.size() && text[at] == ':') {
            ++at;
            if (!ReadNumber(text, at, 2, second))
                return false;
            if (at < text.size() && text[at] == '.') {
                ++at;
                int scale = 100;
                const std::size_t first = at;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                    millisecond += (text[at] - '0') * scale;
                    scale /= 10;
                    ++at;
                }
                if (at == first)
                    return false;
            }
        }
        if (!ReadZone(text, at))
            return false;
    }
    if (at != text.size() || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    time = SYSTEMTIME{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    time.wMilliseconds = static_cast<WORD>(millisecond);
    return true;
}

std::string FormatXmpDate(const SYSTEMTIME& time)
{
    char text[64];
    if (time.wMilliseconds)
        std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", time.wYear, time.wMonth, time.wDay,
                      time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    else
        std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", time.wYear, time.wMonth, time.wDay,
                      time.wHour, time.wMinute, time.wSecond);
    return text;
}
