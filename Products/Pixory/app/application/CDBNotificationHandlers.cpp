#include "app/application/CDBNotificationHandlers.h"

#include "framework/afx/CWnd.h"
#include "framework/user/Messaging.h"

#include <vector>

void CDBNotificationHandlers::AddHandler(CWnd* window)
{
    if (!window || !window->m_hWnd)
        return;
    std::lock_guard lock(m_lock);
    m_windows.push_front({window, window->m_hWnd});
}

void CDBNotificationHandlers::RemoveHandler(CWnd* window)
{
    std::lock_guard lock(m_lock);
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->window == window) {
            m_windows.erase(it);
            return;
        }
    }
}

std::size_t CDBNotificationHandlers::HandlerCount() const
{
    std::lock_guard lock(m_lock);
    return m_windows.size();
}

BOOL CDBNotificationHandlers::Notify(CNotification* notification)
{
    if (!notification || notification->GetKind() != kCatalogueUpdateNotification)
        return 1;
    const auto& update = static_cast<const CDBUpdateNotif&>(*notification);
    if (update.changeMask == 0)
        return 1;
    // The handles are copied under the lock and used after it: a handle of
    // a window that has gone meanwhile is refused, never followed.
    std::vector<HWND> targets;
    {
        std::lock_guard lock(m_lock);
        for (const Entry& entry : m_windows)
            targets.push_back(entry.hwnd);
    }
    for (HWND target : targets) {
        if (update.postFlag)
            ::PostMessageW(target, WM_CATALOGUE_CHANGED, update.changeMask, 0);
        else
            ::SendMessageW(target, WM_CATALOGUE_CHANGED, update.changeMask, 0);
    }
    return 1;
}
