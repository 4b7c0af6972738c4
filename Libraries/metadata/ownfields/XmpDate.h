#pragma once
// XMP date texts ("YYYY", "YYYY-MM", "YYYY-MM-DD", then optionally
// "Thh:mm", ":ss", ".fraction" and a time-zone designator) and the calendar
// record. The zone is read but not applied: the program shows the time the
// camera or person recorded.
#include "platform/FileTime.h"

#include <string>
#include <string_view>

// False, with `time` untouched, when the text is not such a date or names an
// impossible month, day or time.
bool ParseXmpDate(std::string_view text, SYSTEMTIME& time);
// "YYYY-MM-DDThh:mm:ss", with ".mmm" when there are milliseconds.
std::string FormatXmpDate(const SYSTEMTIME& time);
