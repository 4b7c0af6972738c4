#include "app/options/CSearchOptions.h"

#include "app/options/DwordOptionTable.h"

namespace {

using S = CSearchOptions;

constexpr DwordOption<S> kSearchDwords[] = {
    Kept(L"SearchQuickFlags", &S::SearchQuickFlags, 0x5D),
    Kept(L"SearchBasicFlags", &S::SearchBasicFlags, 3),
    Kept(L"SearchPaneFlags", &S::SearchPaneFlags, 7),
    Kept(L"SearchType", &S::SearchType, 0),
    Kept(L"SearchUseBrowserSettings", &S::SearchUseBrowserSettings, 1),
    Kept(L"SearchFastDBSearch", &S::SearchFastDBSearch, 1),
};

}  // namespace

CSearchOptions::CSearchOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CSearchOptions::~CSearchOptions() { SaveChangedValues(); }

void CSearchOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kSearchDwords);
    RememberLoadedValues();
}

void CSearchOptions::Save() { SaveAllValues(); }

void CSearchOptions::WriteValues(OptionsValueWriter& writer) { WriteDwordOptions(writer, *this, kSearchDwords); }

void CSearchOptions::Reset() {}
