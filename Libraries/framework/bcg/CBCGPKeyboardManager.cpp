#include "framework/bcg/CBCGPKeyboardManager.h"

#include "framework/afx/CFrameWnd.h"
#include "framework/bcg/CBCGPRegistry.h"
#include "framework/bcg/CBCGPWorkspace.h"

#include <algorithm>
#include <cstring>

namespace {

CBCGPKeyboardManager* g_keyboardManager = nullptr;

constexpr int kMaxEntries = 4096;
constexpr BYTE kKnownFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

std::vector<ACCEL> TableOf(HACCEL table)
{
    std::vector<ACCEL> entries;
    if (!table)
        return entries;
    const int count = ::CopyAcceleratorTableW(table, nullptr, 0);
    entries.resize(static_cast<size_t>(std::max(count, 0)));
    if (count > 0)
        ::CopyAcceleratorTableW(table, entries.data(), count);
    return entries;
}

bool IsSound(const ACCEL* entries, int count)
{
    if (!entries || count <= 0 || count > kMaxEntries)
        return false;
    for (int i = 0; i < count; ++i)
        if ((entries[i].fVirt & ~kKnownFlags) != 0 || entries[i].key == 0 || entries[i].cmd == 0)
            return false;
    return true;
}

CString FrameKey(LPCWSTR profileName, const CFrameWnd* frame)
{
    CString key;
    key.Format(L"%sBCGPKeyboard-%u", BCGPGetRegPath(L"Keyboard", profileName).GetString(), frame->m_nIDHelp);
    return key;
}

} // namespace

CBCGPKeyboardManager::CBCGPKeyboardManager() { g_keyboardManager = this; }

CBCGPKeyboardManager::~CBCGPKeyboardManager()
{
    if (g_keyboardManager == this)
        g_keyboardManager = nullptr;
}

CBCGPKeyboardManager* GetKeyboardManager() { return g_keyboardManager; }

BOOL CBCGPKeyboardManager::UpdateAcellTable(const ACCEL* entries, int count, CFrameWnd* frame)
{
    if (!frame || !IsSound(entries, count))
        return FALSE;
    HACCEL table = ::CreateAcceleratorTableW(entries, count);
    if (!table)
        return FALSE;
    if (frame->m_hWnd && !m_defaults.contains(frame->m_hWnd))
        m_defaults[frame->m_hWnd] = Default{frame, TableOf(frame->m_hAccelTable)};
    HACCEL old = frame->m_hAccelTable;
    frame->m_hAccelTable = table;
    if (old)
        ::DestroyAcceleratorTable(old);
    return TRUE;
}

std::vector<ACCEL> CBCGPKeyboardManager::GetAccelerators(CFrameWnd* frame) const
{
    return frame ? TableOf(frame->m_hAccelTable) : std::vector<ACCEL>{};
}

BOOL CBCGPKeyboardManager::SaveState(LPCWSTR profileName, CFrameWnd* frame)
{
    if (!frame)
        return FALSE;
    const std::vector<ACCEL> entries = TableOf(frame->m_hAccelTable);
    CBCGPRegistry reg(FALSE);
    if (!reg.CreateKey(FrameKey(profileName, frame)))
        return FALSE;
    return reg.Write(L"Accelerators", reinterpret_cast<const BYTE*>(entries.data()),
                     static_cast<DWORD>(entries.size() * sizeof(ACCEL)));
}

BOOL CBCGPKeyboardManager::LoadState(LPCWSTR profileName, CFrameWnd* frame)
{
    if (!frame)
        return FALSE;
    CBCGPRegistry reg(TRUE);
    std::vector<BYTE> data;
    if (!reg.Open(FrameKey(profileName, frame)) || !reg.Read(L"Accelerators", data, kMaxEntries * sizeof(ACCEL)) ||
        data.empty() || data.size() % sizeof(ACCEL) != 0)
        return FALSE;
    std::vector<ACCEL> entries(data.size() / sizeof(ACCEL));
    std::memcpy(entries.data(), data.data(), data.size());
    return UpdateAcellTable(entries.data(), static_cast<int>(entries.size()), frame);
}

void CBCGPKeyboardManager::ResetAll()
{
    for (auto& [window, saved] : m_defaults) {
        CFrameWnd* frame = saved.frame;
        if (CWnd::FromHandlePermanent(window) != frame)
            continue;
        const std::vector<ACCEL>& entries = saved.entries;
        HACCEL old = frame->m_hAccelTable;
        frame->m_hAccelTable =
            entries.empty() ? nullptr : ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
        if (old)
            ::DestroyAcceleratorTable(old);
    }
    m_defaults.clear();
}
