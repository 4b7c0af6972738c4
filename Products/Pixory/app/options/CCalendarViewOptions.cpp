#include "app/options/CCalendarViewOptions.h"

CCalendarViewOptions::CCalendarViewOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CCalendarViewOptions::~CCalendarViewOptions() = default;

// Opening the key makes it, as every group's load does.
void CCalendarViewOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
}

void CCalendarViewOptions::Save() {}

void CCalendarViewOptions::Reset() {}
