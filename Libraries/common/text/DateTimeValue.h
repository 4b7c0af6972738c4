#pragma once
// The date and time the program carries for items, catalogue records and
// calendar days: 100-nanosecond ticks since 1 January 1601 UTC (the FILETIME
// count), 0 meaning "no date". Values compare in whole milliseconds. Two
// text forms, "YYYYMMDD" and "YYYYMMDD hh:mm:ss.mmm", are what the catalogue
// stores.
#include "platform/FileTime.h"

#include <string>

class CDateTimeValue {
public:
    static constexpr ULONGLONG kTicksPerMillisecond = 10000;
    static constexpr ULONGLONG kTicksPerDay = 864000000000ULL;

    CDateTimeValue() = default;
    explicit CDateTimeValue(ULONGLONG ticks) : ticks_(ticks) {}

    ULONGLONG Ticks() const { return ticks_; }
    FILETIME ToFileTime() const { return UInt64ToFileTime(ticks_); }

    // All-zero fields give 0. Fields that form no valid time leave the
    // value as it was and answer false.
    bool FromSystemTime(const SYSTEMTIME& time);
    bool DateFromSystemTime(const SYSTEMTIME& time);
    void DateFrom(const CDateTimeValue& other);
    // Keeps year, month and day; 0 stays 0.
    void TruncateToDate();
    // All zero for 0 (and for a value beyond the calendar).
    void ToSystemTime(SYSTEMTIME* time) const;
    // Below one millisecond.
    bool IsZero() const { return ticks_ < kTicksPerMillisecond; }
    void AddDays(LONGLONG days) { ticks_ += static_cast<ULONGLONG>(days) * kTicksPerDay; }
    // The current UTC time; 0 when the clock reads all zeros.
    static void GetSystemFileTime(CDateTimeValue* now);

    void FormatDateTime(std::string* text) const;
    void FormatDate(std::string* text) const;
    // Fields are read at their positions, each up to its first non-digit; a
    // missing or non-numeric field reads 0. All fields 0 give 0; fields that
    // form no valid date leave the value as it was and answer false.
    bool ParseDate(const wchar_t* text);
    bool ParseDateTime(const wchar_t* text);

    bool operator==(const CDateTimeValue& o) const { return Ms() == o.Ms(); }
    bool operator!=(const CDateTimeValue& o) const { return Ms() != o.Ms(); }
    bool operator<(const CDateTimeValue& o) const { return Ms() < o.Ms(); }
    bool operator<=(const CDateTimeValue& o) const { return Ms() <= o.Ms(); }
    bool operator>(const CDateTimeValue& o) const { return Ms() > o.Ms(); }
    bool operator>=(const CDateTimeValue& o) const { return Ms() >= o.Ms(); }

private:
    ULONGLONG Ms() const { return ticks_ / kTicksPerMillisecond; }

    ULONGLONG ticks_ = 0;
};
