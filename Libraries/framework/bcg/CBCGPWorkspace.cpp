#include "framework/bcg/CBCGPWorkspace.h"

#include "framework/afx/CWinApp.h"
#include "framework/bcg/CBCGPFrameWnd.h"
#include "framework/bcg/CBCGPRegistry.h"

namespace {

CBCGPWorkspace* g_workspace = nullptr;

CString WithBackslash(LPCWSTR path)
{
    CString result = path;
    if (result.IsEmpty() || result.Right(1) != L"\\")
        result += L'\\';
    return result;
}

} // namespace

CBCGPWorkspace::CBCGPWorkspace(BOOL resourceSmartUpdate) : m_bResourceSmartUpdate(resourceSmartUpdate)
{
    g_workspace = this;
}

CBCGPWorkspace::~CBCGPWorkspace()
{
    if (g_workspace == this)
        g_workspace = nullptr;
}

CBCGPWorkspace* GetWorkspace() { return g_workspace; }

void CBCGPWorkspace::SetRegistryBase(LPCWSTR base)
{
    m_strRegistryBase = base && *base ? base : L"Workspace";
}

CString CBCGPWorkspace::GetRegSectionPath(LPCWSTR postfix) const
{
    CString path = L"Software\\";
    const CWinApp* app = AfxGetApp();
    if (app && *app->GetRegistryKey()) {
        path += app->GetRegistryKey();
        path += L'\\';
    }
    path += app && !app->m_strAppName.IsEmpty() ? static_cast<LPCWSTR>(app->m_strAppName) : L"Application";
    path += L'\\';
    path += m_strRegistryBase;
    path += L'\\';
    if (postfix && *postfix)
        path = WithBackslash(path += postfix);
    return path;
}

CString BCGPGetRegPath(LPCWSTR postfix, LPCWSTR profileName)
{
    if (profileName && *profileName)
        return WithBackslash(profileName);
    if (const CBCGPWorkspace* workspace = GetWorkspace())
        return workspace->GetRegSectionPath(postfix);
    CBCGPWorkspace defaults;
    return defaults.GetRegSectionPath(postfix);
}

BOOL CBCGPWorkspace::SaveState(CBCGPFrameWnd* frame, LPCWSTR profileName)
{
    return frame ? frame->SaveDockingState(profileName) : FALSE;
}

BOOL CBCGPWorkspace::LoadState(CBCGPFrameWnd* frame, LPCWSTR profileName)
{
    return frame ? frame->LoadDockingState(profileName) : FALSE;
}

BOOL CBCGPWorkspace::CleanState(LPCWSTR profileName)
{
    return CBCGPRegistry::DeleteTree(profileName && *profileName ? static_cast<LPCWSTR>(WithBackslash(profileName))
                                                                 : static_cast<LPCWSTR>(GetRegSectionPath()));
}
