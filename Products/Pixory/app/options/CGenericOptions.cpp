#include "app/options/CGenericOptions.h"

#include "app/options/DwordOptionTable.h"
#include "app/options/OptionsText.h"

#include <cwchar>
#include <memory>

namespace {

using G = CGenericOptions;

constexpr DwordOption<G> kBehaviourDwords[] = {
    Kept(L"LockContext", &G::LockContext, 1),
    Resettable(L"StretchWallpaper", &G::StretchWallpaper, 1, 1),
    Resettable(L"ShowShellContextAsDefault", &G::ShowShellContextAsDefault, 0, 0),
    Resettable(L"AutoRotateBrowserWarning", &G::AutoRotateBrowserWarning, 1, 1),
    Resettable(L"AutoRotateViewerWarning", &G::AutoRotateViewerWarning, 1, 1),
};

constexpr DwordOption<G> kHeaderDwords[] = {
    Resettable(L"PropertyPaneHeaderRow1", &G::PropertyPaneHeaderRow1, 1, 1),
    Resettable(L"PropertyPaneHeaderRow2", &G::PropertyPaneHeaderRow2, 1, 1),
};

// The default layout: a title names its text by number; a field gives its
// tag and group.
struct DefaultEntry {
    UINT titleId;  // 0 for a field
    LONG tag;
    LONG group;
};

constexpr DefaultEntry kDefaultLayout[] = {
    {IDS_GROUP_CATALOG, -1, -1},
    {0, 19, 2}, {0, 21, 2}, {0, 22, 2},
    {IDS_GROUP_FILE, -1, -1},
    {0, 4, 1}, {0, 7, 1}, {0, 11, 1}, {0, 10, 1}, {0, 9, 1}, {0, 52, 1}, {0, 43, 1},
    {IDS_GROUP_EXIF, -1, -1},
    {0, 59, 7}, {0, 65, 7}, {0, 90, 8}, {0, 91, 8}, {0, 77, 8}, {0, 93, 8}, {0, 96, 8}, {0, 98, 8}, {0, 99, 8},
    {0, 126, 8},
    {IDS_GROUP_IPTC, -1, -1},
    {0, 512, 24}, {0, 513, 24}, {0, 508, 24}, {0, 494, 24}, {0, 511, 24}, {0, 500, 24},
};

std::wstring EntryValueName(const wchar_t* format, int index)
{
    wchar_t name[64];
    std::swprintf(name, 64, format, index);
    return name;
}

std::wstring ReadText(const CRegistryKey& key, const wchar_t* name)
{
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    return text ? text.get() : L"";
}

}  // namespace

CGenericOptions::CGenericOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath)
{
    PropertyList.SetOwnsElements(TRUE);
    Load();
}

CGenericOptions::~CGenericOptions() { SaveChangedValues(); }

void CGenericOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kBehaviourDwords);
    Theme = ReadText(key, L"Theme");
    LoadDwordOptions(key, *this, kHeaderDwords);
    PropertyPaneInfoCount = static_cast<LONG>(key.ReadDword(L"PropertyPaneInfoCount", static_cast<DWORD>(-1)));
    PropertyList.RemoveAll();
    if (PropertyPaneInfoCount >= 1)
        LoadStoredLayout(key);
    else
        UseDefaultLayout();
    RememberLoadedValues();
}

void CGenericOptions::LoadStoredLayout(const CRegistryKey& key)
{
    PropertyPaneTitle = ReadText(key, L"PropertyPaneTitle");
    const LONG count = PropertyPaneInfoCount > kMaxPropertyEntries ? kMaxPropertyEntries : PropertyPaneInfoCount;
    for (LONG i = 0; i < count; ++i) {
        auto* entry = new CCustomPropertyData;
        entry->Group = static_cast<LONG>(key.ReadDword(EntryValueName(L"Property%02dGroup", i).c_str(), 0));
        entry->IsTitle = static_cast<LONG>(key.ReadDword(EntryValueName(L"Property%02dIsTitle", i).c_str(), 0));
        entry->IsCollapsed = static_cast<LONG>(key.ReadDword(EntryValueName(L"Property%02dIsCollapsed", i).c_str(), 0));
        entry->Title = ReadText(key, EntryValueName(L"Property%02dTitle", i).c_str());
        entry->Tag = static_cast<LONG>(key.ReadDword(EntryValueName(L"Property%02dTag", i).c_str(), 0));
        PropertyList.Add(entry);
    }
    // The count always describes the table the pane indexes.
    PropertyPaneInfoCount = PropertyList.GetCount();
}

void CGenericOptions::UseDefaultLayout()
{
    PropertyPaneTitle = LoadOptionsText(IDS_PROPERTY_PANE_TITLE);
    for (const DefaultEntry& preset : kDefaultLayout) {
        auto* entry = new CCustomPropertyData;
        if (preset.titleId != 0) {
            entry->IsTitle = 1;
            entry->Title = LoadOptionsText(preset.titleId);
        }
        entry->Tag = preset.tag;
        entry->Group = preset.group;
        PropertyList.Add(entry);
    }
    PropertyPaneInfoCount = PropertyList.GetCount();
}

void CGenericOptions::Save() { SaveAllValues(); }

void CGenericOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kBehaviourDwords);
    WriteDwordOptions(writer, *this, kHeaderDwords);
    writer.WriteString(L"Theme", Theme);
    writer.WriteInt(L"PropertyPaneInfoCount", PropertyPaneInfoCount);
    writer.WriteString(L"PropertyPaneTitle", PropertyPaneTitle);
    if (PropertyPaneInfoCount <= 0)
        return;
    // Values of entries beyond the table are left in place.
    int index = 0;
    for (const CCustomPropertyData* entry : PropertyList) {
        writer.WriteInt(EntryValueName(L"Property%02dIsTitle", index).c_str(), entry->IsTitle);
        writer.WriteString(EntryValueName(L"Property%02dTitle", index).c_str(), entry->Title);
        writer.WriteInt(EntryValueName(L"Property%02dIsCollapsed", index).c_str(), entry->IsCollapsed);
        writer.WriteInt(EntryValueName(L"Property%02dTag", index).c_str(), entry->Tag);
        writer.WriteInt(EntryValueName(L"Property%02dGroup", index).c_str(), entry->Group);
        ++index;
    }
}

void CGenericOptions::Reset()
{
    // The theme and the properties pane layout are kept.
    ResetDwordOptions(*this, kBehaviourDwords);
    ResetDwordOptions(*this, kHeaderDwords);
}

std::wstring GetGenericOptionsTheme(const CGenericOptions& options) { return options.Theme; }
