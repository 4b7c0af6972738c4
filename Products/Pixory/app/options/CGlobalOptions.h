#pragma once
// The settings that exist once per user rather than once per window group:
// tray behaviour, device detection, the crash-dump filter, start-up pages,
// GPU computing, file associations, starting at log-in, the current
// catalogue with its history, and the folders of saved searches, metadata
// presets and actions.
//
// The application makes the one instance on first use, shares it through a
// CLockedRef and deletes it at exit; its destructor saves it. Its users read
// and write the fields under the holder's lock.
#include "app/options/COptionsTemplate.h"
#include "common/text/StringTable.h"
#include "platform/WinTypes.h"

#include <string>

class CActionsOptions;

class CGlobalOptions : public COptionsTemplate {
public:
    // Entries of the catalogue history that Save keeps (the most recent).
    static constexpr int kSavedHistoryEntries = 10;
    // The name of the log-in start entry.
    static constexpr const wchar_t* kLoginStartName = L"Pixory";

    explicit CGlobalOptions(const wchar_t* keyPath);
    ~CGlobalOptions() override;

    void Load() override;
    void Save() override;
    // Nothing to reset.
    void Reset() override;

    // Makes path (trimmed) the current catalogue and the newest history
    // entry, dropping an older entry equal to it but for letter case. In
    // memory only.
    void AddToRecentPathList(const wchar_t* path);
    // The actions folder, written by the actions group when it is saved or
    // deleted.
    void SetActionsPath(const wchar_t* path);
    std::wstring GetActionsPath() const;
    static std::wstring GetDefaultActionsPath();
    // "ActionsPath" as stored now; empty when absent.
    std::wstring ReadStoredActionsPath() const;
    CActionsOptions* GetActionsOptions() const { return m_actionsOptions; }

    // The catalogue used when none is stored.
    static std::wstring GetDefaultDBFile();

    LONG RunInTray = 0;
    LONG ShowTrayIcon = 0;
    LONG ShowNewDeviceDlg = 1;
    LONG AutoDetectInserts = 1;
    // Handed to the shell integration and back; never stored.
    LONG AssociationState = 0;
    LONG RunOnStartup = 0;
    LONG UseExceptionFilter = 1;
    LONG ShowQuickStart = 1;
    LONG ShowStartupWizard = 1;
    LONG EnableOpenCL = 1;
    std::wstring DBFile;
    // Computed, not stored.
    std::wstring SavedSearchesFolder;
    std::wstring MetadataPresetsFolder;
    // Oldest first; owns its strings.
    StringTable DBFileHistory;
    LONG FileAssocsDoNotAskMeAgain = 0;
    LONG FileAssocsOption = 0;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    void UpdateLoginStart() const;

    CActionsOptions* m_actionsOptions = nullptr;
};
