#pragma once
// Sending, posting and retrieving window messages. PostMessage works from
// any thread; SendMessage to another thread's window blocks the caller,
// which keeps serving messages sent to it meanwhile.
#include "framework/user/MessageQueue.h"
#include "framework/win/Messages.h"

#include <memory>
#include <string>

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                            DWORD_PTR* result);
BOOL SendNotifyMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// 1 for a message, 0 for WM_QUIT, -1 for an invalid window filter.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags);
LRESULT DispatchMessageW(const MSG* msg);
BOOL WaitMessage();
// Waits for platform objects or for messages of the QS_ kinds in wakeMask;
// WAIT_OBJECT_0 + count means a message is there. Sent messages are
// served while waiting.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask);
DWORD GetQueueStatus(UINT flags);
DWORD GetMessageTime();

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// The same name always gives the same number, from 0xC000 up.
// Clipboard formats share the table, as on Windows.
UINT RegisterWindowMessageW(LPCWSTR name);
// The name registered for a number from 0xC000 up; empty for others.
std::wstring RegisteredNameOf(UINT number);

// Posts a message whose lParam is a heap record that the receiver owns. A
// refused post (stale window, full queue, ended thread) frees the record at
// once; a record still queued when its window dies is freed by the purge;
// a delivered one that its handler did not adopt is freed after dispatch.
BOOL PostMessageWithPayload(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter deleter);

template <typename T>
BOOL PostOwned(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<T> payload)
{
    const auto lParam = reinterpret_cast<LPARAM>(payload.release());
    return PostMessageWithPayload(hwnd, message, wParam, lParam,
                                  [](LPARAM p) { delete reinterpret_cast<T*>(p); });
}

// Takes ownership of the record that a posted message carries.
template <typename T>
std::unique_ptr<T> AdoptPosted(LPARAM lParam)
{
    if (MessageQueue* queue = MessageQueue::CurrentOrNull())
        queue->AdoptPayload(lParam);
    return std::unique_ptr<T>(reinterpret_cast<T*>(lParam));
}
