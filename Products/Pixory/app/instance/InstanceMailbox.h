#pragma once
// The program runs once per user. The first process to take the instance
// lock is the first instance; every later start leaves its command line as a
// line in the registry mailbox under the product key and ends. The first
// instance takes each line out as soon as it is written, queues it while its
// own start-up runs and afterwards hands it to the main thread.
//
// The instance lock is the named mutex "PixoryWqt100-Instance" (a flocked
// file the kernel lets go of when its process dies, so a crashed first
// instance never blocks the next start). Only the process that owns it reads
// the mailbox. The named semaphore "PixoryWqt100-AllowWrite" admits one
// writer at a time: a writer takes its count and the reader gives it back
// for each line it takes out.
//
// Mailbox key: HKEY_CURRENT_USER\<product key>\Mbx, one REG_SZ value per
// pending line, named with the writer's tick count ("%u"); a line is
// "[verb(argument)]", and a second instance writes "[cmd-line(<its command
// line>)]".
//
// A line belongs to whoever deletes its value: the reader runs only lines it
// deleted itself, and a writer whose line was not taken in time deletes it
// again and reports that it could not hand it over.
#include "app/instance/MailboxActions.h"
#include "common/registry/RegKeyMonitor.h"
#include "platform/Handle.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

inline constexpr wchar_t kInstanceMutexName[] = L"PixoryWqt100-Instance";
inline constexpr wchar_t kAllowWriteSemaphoreName[] = L"PixoryWqt100-AllowWrite";
inline constexpr DWORD kMailboxMessage = 0x0400 + 100;  // WM_USER+100 to the tray window

class InstanceMailbox {
public:
    // Hands one line to the main thread (the tray window's WM_USER+100).
    // False when there is no one to take it; the line is then dropped.
    using LinePoster = std::function<bool(const std::wstring& line)>;

    InstanceMailbox();
    // Closes what CloseInstanceMailbox has not closed, without dispatching.
    ~InstanceMailbox();
    InstanceMailbox(const InstanceMailbox&) = delete;
    InstanceMailbox& operator=(const InstanceMailbox&) = delete;

    // Decides whether this process is the first instance. A second instance
    // has, on return, handed its line over (lineDelivered set) or given up
    // and taken the line back (lineDelivered clear); start-up then ends.
    void CheckSingleInstance(std::wstring productKeyPath, std::wstring commandLine);

    // The monitor's callback; takes every pending line out of the key.
    static void OnInstanceMailboxChanged(void* mailbox);
    void ReadInstanceMailbox();

    // Main thread: runs one line. 1 or 0 as the verb says; 0 for a refused
    // or malformed line.
    int DispatchMailboxCommand(const std::wstring& line);
    int OpenFromMailbox(const std::wstring& verb, const std::wstring& argument);

    // End of start-up: from now on lines go to the poster; the lines queued
    // so far are dispatched here, oldest first.
    void ReplayInstanceMailbox();
    // Shut-down: stops reading, closes the handles and dispatches what is
    // still queued.
    void CloseInstanceMailbox();

    void SetActions(MailboxActions* actions) { m_actions = actions; }
    void SetLinePoster(LinePoster poster);

    // How long a second instance tries to hand its line over, for each of
    // its two waits (for its turn, then for the line to be taken).
    DWORD handOverTimeoutMs = 5000;

    HANDLE mutex = nullptr;
    HANDLE allowWriteSemaphore = nullptr;
    HANDLE startedEvent = nullptr;
    BOOL isFirstInstance = 0;
    // Second instance only: whether the running instance took the line.
    BOOL lineDelivered = 0;
    // Program-wide busy flag: while 1, lines are refused with message 11.
    std::atomic<LONG> commandsBlocked{0};
    std::wstring keyPath;
    RegKeyMonitor monitor;

private:
    bool BecomeFirstInstance();
    void HandOverLine(const std::wstring& commandLine);
    // Takes the lines out once; true when at least one was taken.
    bool TakePendingLines();
    void TakeLine(const std::wstring& line);
    void CloseHandles();

    std::mutex m_queueLock;  // guards queue and the started hand-over
    std::deque<std::wstring> m_queue;
    LinePoster m_poster;
    MailboxActions* m_actions = nullptr;
    bool m_ownsMutex = false;
};

// The one mailbox of the program.
InstanceMailbox& TheInstanceMailbox();
