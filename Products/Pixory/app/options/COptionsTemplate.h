#pragma once
// The base of every option group: the registry key the group lives under
// and the rules by which groups load and save.
//
// A group reads its values in Load and writes them in Save, opening its key
// anew each time (created for writing when possible, else read-only) and
// closing it before returning. Groups that write through WriteValues get two
// helpers:
// - SaveAllValues writes every value (an explicit Save);
// - SaveChangedValues writes only the values that differ from what the group
//   last loaded or saved. Groups that save themselves when deleted use it, so
//   that deleting a store that merely read its settings cannot put back old
//   values over what another store saved in the meantime.
#include "app/options/OptionsValueWriter.h"
#include "platform/registry/Registry.h"

#include <string>

class COptionsTemplate {
public:
    explicit COptionsTemplate(const wchar_t* keyPath);
    virtual ~COptionsTemplate();
    COptionsTemplate(const COptionsTemplate&) = delete;
    COptionsTemplate& operator=(const COptionsTemplate&) = delete;

    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual HKEY GetRoot() const;
    virtual std::wstring GetKeyPath() const;
    virtual void Reset() = 0;

protected:
    // Opens the group's key for a load or a save.
    void OpenKey(CRegistryKey& key) const;

    // The group's values as its Save writes them; groups that use the helpers
    // below override it.
    virtual void WriteValues(OptionsValueWriter& writer);

    // Call at the end of Load: remembers the values as loaded.
    void RememberLoadedValues();
    void SaveAllValues();
    void SaveChangedValues();

private:
    HKEY m_root;
    std::wstring m_keyPath;
    OptionsValueSnapshot m_lastSynced;
};
