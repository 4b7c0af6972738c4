#include "common/registry/RegKeyMonitor.h"

#include "platform/DebugOutput.h"
#include "platform/Handle.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

#include "platform/CodePages.h"

#include <cwchar>
#include <exception>
#include <string>

namespace {

constexpr DWORD kWatchedChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
constexpr DWORD kRetryAfterFailedWaitMs = 100;

}  // namespace

RegKeyMonitor::RegKeyMonitor() = default;

// A watching thread must never outlive the object it reads; stopping here is
// a no-op for an owner that already called Stop.
RegKeyMonitor::~RegKeyMonitor() { Stop(); }

bool RegKeyMonitor::Start(HKEY root, const wchar_t* keyPath, Callback callback, void* argument)
{
    if (!root || !keyPath || m_thread)
        return false;
    size_t length = std::wcslen(keyPath);
    if (length >= kMaxKeyPath)
        return false;
    m_root = root;
    std::wmemcpy(m_keyPath, keyPath, length + 1);
    m_callback = callback;
    m_argument = argument;
    m_stopFlag = 0;
    m_stopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!m_stopEvent)
        return false;
    m_thread = CreateThread(nullptr, 0, &RegKeyMonitor::WatchThread, this, 0, nullptr);
    if (!m_thread) {
        CloseHandle(m_stopEvent);
        m_stopEvent = nullptr;
        return false;
    }
    return true;
}

void RegKeyMonitor::Stop()
{
    if (!m_thread)
        return;
    m_stopFlag = 1;
    SetEvent(m_stopEvent);
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
    CloseHandle(m_stopEvent);
    m_stopEvent = nullptr;
}

DWORD RegKeyMonitor::WatchThread(LPVOID parameter)
{
    if (parameter)
        static_cast<RegKeyMonitor*>(parameter)->Watch();
    return 0;
}

void RegKeyMonitor::CallCallback()
{
    if (!m_callback)
        return;
    // The mailboxes depend on the monitor outliving a faulty callback.
    try {
        m_callback(m_argument);
    } catch (const std::exception& error) {
        std::wstring text = L"RegKeyMonitor: exception in callback for " + std::wstring(m_keyPath) + L": " +
                            Utf8ToWide(error.what()) + L"\n";
        OutputDebugStringW(text.c_str());
    } catch (...) {
        std::wstring text = L"RegKeyMonitor: exception in callback for " + std::wstring(m_keyPath) + L"\n";
        OutputDebugStringW(text.c_str());
    }
}

void RegKeyMonitor::Watch()
{
    HANDLE notification = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!notification)
        return;
    for (;;) {
        HKEY key = nullptr;
        // One request signals once, so the key is opened and the request
        // made anew each time round. A key that cannot be opened leaves only
        // the stop event to wake the thread.
        if (RegOpenKeyExW(m_root, m_keyPath, 0, KEY_NOTIFY, &key) == ERROR_SUCCESS)
            RegNotifyChangeKeyValue(key, TRUE, kWatchedChanges, notification, TRUE);
        else
            key = nullptr;
        HANDLE objects[2] = {notification, m_stopEvent};
        DWORD woken = WaitForMultipleObjects(2, objects, FALSE, INFINITE);
        if (key)
            RegCloseKey(key);
        if (woken == WAIT_OBJECT_0) {
            CallCallback();
            continue;
        }
        if (m_stopFlag == 1)
            break;
        if (woken == WAIT_FAILED)
            Sleep(kRetryAfterFailedWaitMs);  // never spin on a wait that keeps failing
    }
    CloseHandle(notification);
}
