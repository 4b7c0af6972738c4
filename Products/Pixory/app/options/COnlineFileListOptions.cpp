#include "app/options/COnlineFileListOptions.h"

#include "app/options/CFileListOptions.h"

#include <cstdio>
#include <string>

namespace {

std::wstring Numbered(const wchar_t* pattern, int n)
{
    wchar_t name[64];
    std::swprintf(name, sizeof name / sizeof name[0], pattern, n);
    return name;
}

}  // namespace

COnlineFileListOptions::COnlineFileListOptions(const wchar_t* keyPath, const CLockedRef<CFileListOptions>& base)
    : COptionsTemplate(keyPath), m_base(base)
{
    Load();
}

COnlineFileListOptions::~COnlineFileListOptions() { SaveChangedValues(); }

void COnlineFileListOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    OflSortField = static_cast<LONG>(key.ReadDword(L"OflSortField", 4));
    OflSortOrder = key.ReadDword(L"OflSortOrder", 1) != 0;
    OflViewMode = static_cast<LONG>(key.ReadDword(L"OflViewMode", 0));
    OflShowDataTransferWarning = key.ReadDword(L"OflShowDataTransferWarning", 1) != 0;
    OflImageHighlighting = static_cast<LONG>(key.ReadDword(L"OflImageHighlighting", 0));

    Columns.clear();
    ColumnOrder.clear();
    // Columns stored under the "OflColumns" sub-key are read when the
    // group's key has none of its own.
    CRegistryKey subKey;
    const CRegistryKey* source = &key;
    DWORD size = 0;
    if (key.QueryValue(L"OflColumnCount", nullptr, &size) != ERROR_SUCCESS) {
        subKey.SetReadKey(HKEY_CURRENT_USER, (GetKeyPath() + L"\\OflColumns").c_str());
        source = &subKey;
    }
    ReadColumns(*source);
    if (Columns.empty())
        SetDefaultColumns();
    RememberLoadedValues();
}

void COnlineFileListOptions::ReadColumns(const CRegistryKey& key)
{
    LONG count = static_cast<LONG>(key.ReadDword(L"OflColumnCount", 0));
    if (count > kMaxStoredColumns)
        count = 0;
    for (LONG n = 0; n < count; ++n) {
        Column column;
        column.tag = static_cast<LONG>(key.ReadDword(Numbered(L"OflColumn%02d_Tag", n).c_str(), static_cast<DWORD>(-1)));
        column.group =
            static_cast<LONG>(key.ReadDword(Numbered(L"OflColumn%02d_Group", n).c_str(), static_cast<DWORD>(-1)));
        column.width = static_cast<LONG>(key.ReadDword(Numbered(L"OflColumn%02d_Width", n).c_str(), 0));
        Columns.push_back(column);
    }
    for (LONG n = 0; n < count; ++n)
        ColumnOrder.push_back(static_cast<LONG>(key.ReadDword(Numbered(L"OflColumnOrder_%02d", n).c_str(), 0)));
}

void COnlineFileListOptions::Save() { SaveAllValues(); }

void COnlineFileListOptions::WriteValues(OptionsValueWriter& writer)
{
    writer.WriteInt(L"OflSortField", OflSortField);
    writer.WriteDword(L"OflSortOrder", OflSortOrder ? 1 : 0);
    writer.WriteInt(L"OflViewMode", OflViewMode);
    writer.WriteDword(L"OflShowDataTransferWarning", OflShowDataTransferWarning ? 1 : 0);
    writer.WriteInt(L"OflImageHighlighting", OflImageHighlighting);
    writer.WriteInt(L"OflColumnCount", static_cast<LONG>(Columns.size()));
    for (std::size_t n = 0; n < Columns.size(); ++n) {
        const int i = static_cast<int>(n);
        writer.WriteInt(Numbered(L"OflColumn%02d_Tag", i).c_str(), Columns[n].tag);
        writer.WriteInt(Numbered(L"OflColumn%02d_Group", i).c_str(), Columns[n].group);
        writer.WriteInt(Numbered(L"OflColumn%02d_Width", i).c_str(), Columns[n].width);
    }
    for (std::size_t n = 0; n < ColumnOrder.size(); ++n)
        writer.WriteInt(Numbered(L"OflColumnOrder_%02d", static_cast<int>(n)).c_str(), ColumnOrder[n]);
}

void COnlineFileListOptions::Reset()
{
    OflSortField = 4;
    OflSortOrder = true;
    OflViewMode = 0;
    OflShowDataTransferWarning = true;
    OflImageHighlighting = 0;
}

void COnlineFileListOptions::SetDefaultColumns()
{
    const Column defaults[] = {{4, 1, 100}, {9, 1, 100}, {10, 1, 100}, {50, 3, 100}};
    for (const Column& column : defaults)
        Columns.push_back(column);
    for (LONG order = 0; order < 4; ++order)
        ColumnOrder.push_back(order);
}

LONG COnlineFileListOptions::IsFullRowSelect() const
{
    auto guard = m_base.GetGuard();
    CFileListOptions* fileList = guard.Get();
    return fileList ? fileList->FullRowSelect : 0;
}
