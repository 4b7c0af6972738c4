#include "app/application/CAssociatedModes.h"

#include "app/application/CModeWnd.h"

#include <algorithm>

BOOL CAssociatedModes::Contains(const CModeWnd* window) const
{
    return std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end() ? TRUE : FALSE;
}

CModeWnd* CAssociatedModes::First(ModeKind kind) const
{
    for (CModeWnd* window : m_windows) {
        if (window->Kind() == kind)
            return window;
    }
    return nullptr;
}

bool CAssociatedModes::Remove(const CModeWnd* window)
{
    const auto found = std::find(m_windows.begin(), m_windows.end(), window);
    if (found == m_windows.end())
        return false;
    m_windows.erase(found);
    return true;
}
