#include "app/options/CGlobalOptions.h"

#include "app/options/CActionsOptions.h"
#include "app/options/DwordOptionTable.h"
#include "app/options/LoginStartEntry.h"
#include "app/options/OptionsFolders.h"
#include "common/text/CaseFold.h"

#include <cwctype>
#include <memory>

namespace {

using G = CGlobalOptions;

// In the order Load reads them.
constexpr DwordOption<G> kLoadedDwords[] = {
    Kept(L"RunInTray", &G::RunInTray, 0),
    Kept(L"ShowTrayIcon", &G::ShowTrayIcon, 0),
    Kept(L"ShowNewDeviceDlg", &G::ShowNewDeviceDlg, 1),
    Kept(L"AutoDetectInserts", &G::AutoDetectInserts, 1),
    Kept(L"UseExceptionFilter", &G::UseExceptionFilter, 1),
    Kept(L"ShowQuickStart", &G::ShowQuickStart, 1),
    Kept(L"EnableOpenCL", &G::EnableOpenCL, 1),
    Kept(L"FileAssocsDoNotAskMeAgain", &G::FileAssocsDoNotAskMeAgain, 0),
    Kept(L"FileAssocsOption", &G::FileAssocsOption, 0),
    Kept(L"ShowStartupWizard", &G::ShowStartupWizard, 1),
};

bool IsBlank(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

std::wstring Trimmed(const wchar_t* text)
{
    std::wstring value = text ? text : L"";
    size_t first = 0;
    while (first < value.size() && IsBlank(value[first]))
        ++first;
    size_t last = value.size();
    while (last > first && IsBlank(value[last - 1]))
        --last;
    return value.substr(first, last - first);
}

}  // namespace

CGlobalOptions::CGlobalOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath)
{
    DBFileHistory.SetOwnsElements(TRUE);
    m_actionsOptions = new CActionsOptions(kActionsKeyPath);
    Load();
}

CGlobalOptions::~CGlobalOptions()
{
    Save();
    delete m_actionsOptions;
}

std::wstring CGlobalOptions::GetDefaultDBFile()
{
    return PathUnderFolder(GetLocalAppDataFolder(), L"Zvk Systems/Catalogs/100Wqt/Default.dbin");
}

void CGlobalOptions::Load()
{
    MetadataPresetsFolder.clear();
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kLoadedDwords);

    std::unique_ptr<wchar_t[]> dbFile(key.ReadString(L"DBFile"));
    if (dbFile)
        DBFile = dbFile.get();
    if (DBFile.empty())
        DBFile = GetDefaultDBFile();

    StringTable history;
    history.SetOwnsElements(TRUE);
    DBFileHistory.RemoveAll();
    DBFileHistory.SetOwnsElements(TRUE);
    if (key.ReadStringList(L"DBFileHistory", history) == ERROR_SUCCESS) {
        for (const wchar_t* entry : history)
            DBFileHistory.AddCopy(entry);
    }

    const std::wstring localData = GetLocalAppDataFolder();
    if (MetadataPresetsFolder.empty())
        MetadataPresetsFolder = PathUnderFolder(localData, L"Zvk Systems/MetadataPresets");
    if (SavedSearchesFolder.empty())
        SavedSearchesFolder = PathUnderFolder(localData, L"Zvk Systems/SavedSearches/V30");

    RunOnStartup = login_start::EntryExists(kLoginStartName) ? 1 : 0;
    RememberLoadedValues();
}

void CGlobalOptions::Save()
{
    if (DBFileHistory.IsEmpty())
        DBFileHistory.AddCopy(DBFile.c_str());
    SaveAllValues();
    UpdateLoginStart();
}

void CGlobalOptions::WriteValues(OptionsValueWriter& writer)
{
    writer.WriteInt(L"RunInTray", RunInTray);
    writer.WriteInt(L"ShowTrayIcon", ShowTrayIcon);
    writer.WriteInt(L"ShowNewDeviceDlg", ShowNewDeviceDlg);
    writer.WriteInt(L"AutoDetectInserts", AutoDetectInserts);
    writer.WriteInt(L"RunOnStartup", RunOnStartup);
    writer.WriteInt(L"UseExceptionFilter", UseExceptionFilter);
    writer.WriteString(L"DBFile", DBFile);
    writer.WriteInt(L"ShowQuickStart", ShowQuickStart);
    writer.WriteInt(L"EnableOpenCL", EnableOpenCL);

    StringTable newest;  // shares the strings, owns none
    const int count = DBFileHistory.GetCount();
    for (int i = count > kSavedHistoryEntries ? count - kSavedHistoryEntries : 0; i < count; ++i)
        newest.Add(DBFileHistory.GetAt(i));
    writer.WriteStringList(L"DBFileHistory", newest);

    writer.WriteInt(L"FileAssocsDoNotAskMeAgain", FileAssocsDoNotAskMeAgain);
    writer.WriteInt(L"FileAssocsOption", FileAssocsOption);
    writer.WriteInt(L"ShowStartupWizard", ShowStartupWizard);
}

void CGlobalOptions::UpdateLoginStart() const
{
    if (RunOnStartup)
        login_start::WriteEntry(kLoginStartName, GetProgramPath(), L"/tray");
    else
        login_start::RemoveEntry(kLoginStartName);
}

void CGlobalOptions::Reset() {}

void CGlobalOptions::AddToRecentPathList(const wchar_t* path)
{
    DBFile = Trimmed(path);
    for (int i = 0; i < DBFileHistory.GetCount(); ++i) {
        const wchar_t* entry = DBFileHistory.GetAt(i);
        if (entry && CompareNoCase(entry, DBFile.c_str()) == 0) {
            DBFileHistory.DeleteAt(i);
            break;
        }
    }
    DBFileHistory.AddCopy(DBFile.c_str());
}

void CGlobalOptions::SetActionsPath(const wchar_t* path) { m_actionsOptions->ActionsPath = path ? path : L""; }

std::wstring CGlobalOptions::GetActionsPath() const { return m_actionsOptions->ActionsPath; }

std::wstring CGlobalOptions::GetDefaultActionsPath() { return ::GetDefaultActionsPath(); }

std::wstring CGlobalOptions::ReadStoredActionsPath() const { return m_actionsOptions->ReadStoredPath(); }
