#pragma once
// Turns each catalogue update into message 20147 (wParam the change mask)
// to every mode window that wants catalogue updates. The windows are kept
// most recently registered first; a window takes itself out before it goes.
//
// Notify runs on the catalogue layer's thread while the main thread adds
// and removes windows, so the list is guarded by a lock. The lock is held
// only to read the window handles, never while a message is delivered: a
// window that handles a sent message may register or leave meanwhile.
#include "app/application/CatalogueNotifications.h"
#include "framework/win/WinDefs.h"

#include <list>
#include <mutex>

class CWnd;

constexpr UINT WM_CATALOGUE_CHANGED = 20147;

class CDBNotificationHandlers : public CNotificationHandlers {
public:
    // Adds the window at the head of the list with the handle it has now;
    // called on the window's thread once its window exists.
    void AddHandler(CWnd* window);
    // Removes the window's entry; nothing when it has none.
    void RemoveHandler(CWnd* window);
    std::size_t HandlerCount() const;

    // Posts (or, with the post flag 0, sends) message 20147 with the change
    // mask to each window, head first. Other kinds and an empty mask reach
    // no window. Always 1.
    BOOL Notify(CNotification* notification) override;

private:
    mutable std::mutex m_lock;
    struct Entry {
        CWnd* window;
        // Read on the window's own thread when it registered, so the
        // delivering thread never reads the window object.
        HWND hwnd;
    };
    std::list<Entry> m_windows;
};
