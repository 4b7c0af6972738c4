#include "app/options/COptionsTemplate.h"

COptionsTemplate::COptionsTemplate(const wchar_t* keyPath)
    : m_root(HKEY_CURRENT_USER), m_keyPath(keyPath ? keyPath : L"")
{
}

COptionsTemplate::~COptionsTemplate() = default;

HKEY COptionsTemplate::GetRoot() const { return m_root; }

std::wstring COptionsTemplate::GetKeyPath() const { return m_keyPath; }

void COptionsTemplate::OpenKey(CRegistryKey& key) const { key.Open(m_root, m_keyPath.c_str()); }

void COptionsTemplate::WriteValues(OptionsValueWriter&) {}

void COptionsTemplate::RememberLoadedValues()
{
    OptionsValueSnapshot loaded;
    WriteValues(loaded);
    m_lastSynced = std::move(loaded);
}

void COptionsTemplate::SaveAllValues()
{
    OptionsValueSnapshot current;
    WriteValues(current);
    CRegistryKey key;
    OpenKey(key);
    RegistryValueWriter writer(key);
    WriteValues(writer);
    m_lastSynced = std::move(current);
}

void COptionsTemplate::SaveChangedValues()
{
    OptionsValueSnapshot current;
    WriteValues(current);
    OptionsValueSnapshot changed;
    current.WriteChangedTo(m_lastSynced, changed);
    if (!changed.Values().empty()) {
        CRegistryKey key;
        OpenKey(key);
        RegistryValueWriter writer(key);
        changed.WriteChangedTo(OptionsValueSnapshot(), writer);
    }
    m_lastSynced = std::move(current);
}
