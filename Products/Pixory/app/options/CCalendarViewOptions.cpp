#include "app/options/CCalendarViewOptions.h"

#include "app/options/DwordOptionTable.h"

#include <memory>

namespace {

using C = CCalendarViewOptions;

constexpr DwordOption<C> kCalendarDwords[] = {
    Kept(L"CalendarViewMode", &C::CalendarViewMode, 0),
    Resettable(L"CalendarGroupName", &C::CalendarGroupName, 8, 8),
    Resettable(L"CalendarTagName", &C::CalendarTagName, 86, 86),
    Resettable(L"CalendarUse24HourClock", &C::CalendarUse24HourClock, 0, 0),
    Resettable(L"CalendarStartOfWeek", &C::CalendarStartOfWeek, 0, 0),
    Resettable(L"CalendarUseFileListFilters", &C::CalendarUseFileListFilters, 0, 0),
};

struct TextOption {
    const wchar_t* name;
    std::wstring C::*field;
};

constexpr TextOption kCalendarTexts[] = {
    {L"CalendarYearTime", &C::CalendarYearTime},
    {L"CalendarMonthTime", &C::CalendarMonthTime},
    {L"CalendarMonthExpandedTime", &C::CalendarMonthExpandedTime},
    {L"CalendarDayTime", &C::CalendarDayTime},
};

}  // namespace

CCalendarViewOptions::CCalendarViewOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CCalendarViewOptions::~CCalendarViewOptions() { SaveChangedValues(); }

void CCalendarViewOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kCalendarDwords);
    for (const TextOption& option : kCalendarTexts) {
        std::unique_ptr<wchar_t[]> text(key.ReadString(option.name));
        this->*option.field = text ? text.get() : L"";
    }
    RememberLoadedValues();
}

void CCalendarViewOptions::Save() { SaveAllValues(); }

void CCalendarViewOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kCalendarDwords);
    for (const TextOption& option : kCalendarTexts)
        writer.WriteString(option.name, this->*option.field);
}

void CCalendarViewOptions::Reset() { ResetDwordOptions(*this, kCalendarDwords); }
