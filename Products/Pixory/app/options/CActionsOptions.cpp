#include "app/options/CActionsOptions.h"

#include "app/options/OptionsFolders.h"

#include <memory>

std::wstring GetDefaultActionsPath()
{
    return PathUnderFolder(GetLocalAppDataFolder(), L"Zvk Systems/Actions/V10");
}

CActionsOptions::CActionsOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath)
{
    Load();
    StartMonitor();
}

CActionsOptions::~CActionsOptions()
{
    m_monitor.Stop();
    WritePath();
}

void CActionsOptions::Load()
{
    ActionsPath = ReadStoredPath();
    if (ActionsPath.empty())
        ActionsPath = GetDefaultActionsPath();
}

std::wstring CActionsOptions::ReadStoredPath() const
{
    CRegistryKey key;
    OpenKey(key);
    std::unique_ptr<wchar_t[]> text(key.ReadString(L"ActionsPath"));
    return text ? text.get() : L"";
}

void CActionsOptions::Save() { SaveActionsPath(); }

void CActionsOptions::SaveActionsPath()
{
    m_monitor.Stop();
    WritePath();
    StartMonitor();
}

void CActionsOptions::Reset() {}

void CActionsOptions::WritePath()
{
    CRegistryKey key;
    OpenKey(key);
    key.WriteString(L"ActionsPath", ActionsPath.c_str());
}

void CActionsOptions::StartMonitor()
{
    std::wstring path = GetKeyPath();
    m_monitor.Start(GetRoot(), path.c_str(), &CActionsOptions::OnKeyChanged, this);
}

void CActionsOptions::OnKeyChanged(void* argument)
{
    static_cast<CActionsOptions*>(argument)->m_externalChanges.fetch_add(1);
}
