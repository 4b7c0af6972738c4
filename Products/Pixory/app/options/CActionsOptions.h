#pragma once
// The option group of the action scripts: the folder the actions live in,
// stored as "ActionsPath". While the group exists a monitor watches its key,
// so that changes made elsewhere (another instance, the options dialog of
// another window) are noticed; the group's own writes pause the monitor.
#include "app/options/COptionsTemplate.h"
#include "common/registry/RegKeyMonitor.h"

#include <atomic>
#include <string>

inline constexpr wchar_t kActionsKeyPath[] = L"Software\\Zvk Systems\\Actions\\V10";

// The default actions folder under the local application-data folder; empty
// when that folder is unknown.
std::wstring GetDefaultActionsPath();

class CActionsOptions : public COptionsTemplate {
public:
    explicit CActionsOptions(const wchar_t* keyPath = kActionsKeyPath);
    // Stops the monitor and writes "ActionsPath".
    ~CActionsOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    // Writes "ActionsPath" at once, with the monitor paused.
    void SaveActionsPath();
    // The stored "ActionsPath", read afresh; empty when absent. The folder in
    // memory is not changed.
    std::wstring ReadStoredPath() const;

    // How often the monitor has seen the key change since the group was made.
    LONG GetExternalChangeCount() const { return m_externalChanges.load(); }

    std::wstring ActionsPath;

private:
    static void OnKeyChanged(void* argument);
    void StartMonitor();
    void WritePath();

    RegKeyMonitor m_monitor;
    std::atomic<LONG> m_externalChanges{0};
};
