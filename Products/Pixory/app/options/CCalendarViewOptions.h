#pragma once
// The calendar pane: view mode, clock and week settings, the metadata field
// whose date places the pictures, and four texts of its views.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

#include <string>

class CCalendarViewOptions : public COptionsTemplate {
public:
    explicit CCalendarViewOptions(const wchar_t* keyPath);
    ~CCalendarViewOptions() override;

    void Load() override;
    void Save() override;
    // Keeps the view mode and the four texts.
    void Reset() override;

    LONG CalendarViewMode = 0;
    // Numbers, not names: the metadata group and tag of the dating field.
    LONG CalendarGroupName = 8;
    LONG CalendarTagName = 86;
    LONG CalendarUse24HourClock = 0;
    LONG CalendarStartOfWeek = 0;
    LONG CalendarUseFileListFilters = 0;
    std::wstring CalendarYearTime;
    std::wstring CalendarMonthTime;
    std::wstring CalendarMonthExpandedTime;
    std::wstring CalendarDayTime;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
