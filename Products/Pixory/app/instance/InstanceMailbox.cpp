#include "app/instance/InstanceMailbox.h"

#include "app/cmdline/ParseCommandLine.h"
#include "app/cmdline/QuotedTexts.h"
#include "common/registry/RegistryKey.h"
#include "common/registry/RegistryTree.h"
#include "common/text/StringTable.h"
#include "platform/LastError.h"
#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/Time.h"

#include <cwctype>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kMaxVerbChars = 29;
// A line not taken by then may have been written in the instant the reader
// was not watching; writing it anew raises a fresh change.
constexpr DWORD kRewriteAfterMs = 500;
constexpr DWORD kPollMs = 10;

bool EqualsNoCase(const std::wstring& a, const wchar_t* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    }
    return i == a.size() && !b[i];
}

DWORD Remaining(ULONGLONG deadline)
{
    ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

// Writes line as a new value named with the tick count; the name, or empty
// when the key could not take it.
std::wstring WriteLine(const std::wstring& keyPath, const std::wstring& line)
{
    std::wstring name = std::to_wstring(GetTickCount());
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, keyPath.c_str());
    return key.WriteString(name.c_str(), line.c_str()) == ERROR_SUCCESS ? name : std::wstring();
}

bool LineIsPending(const std::wstring& keyPath, const std::wstring& name)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, keyPath.c_str());
    DWORD size = 0;
    return key.QueryValue(name.c_str(), nullptr, &size) == ERROR_SUCCESS;
}

// True when this call deleted the line, so that no reader will run it.
bool TakeLineBack(const std::wstring& keyPath, const std::wstring& name)
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, keyPath.c_str());
    return key.DeleteValue(name.c_str()) == ERROR_SUCCESS;
}

}  // namespace

InstanceMailbox::InstanceMailbox() = default;

InstanceMailbox::~InstanceMailbox()
{
    monitor.Stop();
    CloseHandles();
}

void InstanceMailbox::SetLinePoster(LinePoster poster)
{
    std::lock_guard guard(m_queueLock);
    m_poster = std::move(poster);
}

void InstanceMailbox::CheckSingleInstance(std::wstring productKeyPath, std::wstring commandLine)
{
    keyPath = productKeyPath + L"\\Mbx";
    lineDelivered = 0;
    mutex = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
    if (!mutex) {
        // Without the named objects no other start can reach this one: it
        // runs on its own.
        isFirstInstance = 1;
        return;
    }
    // Ownership, not the mere existence of the name, decides: a start that
    // only probed the name, or a first instance that died, leaves the name
    // without an owner.
    const DWORD wait = WaitForSingleObject(mutex, 0);
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED_0) {
        m_ownsMutex = true;
        isFirstInstance = 1;
        BecomeFirstInstance();
        return;
    }
    isFirstInstance = 0;
    HandOverLine(commandLine);
}

bool InstanceMailbox::BecomeFirstInstance()
{
    startedEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    allowWriteSemaphore = CreateSemaphoreW(nullptr, 0, 1, kAllowWriteSemaphoreName);
    if (allowWriteSemaphore && GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS)) {
        // Writers still waiting for a first instance that died keep the
        // semaphore alive with whatever count it gave out; this instance
        // admits writers only once it reads the key.
        while (WaitForSingleObject(allowWriteSemaphore, 0) == WAIT_OBJECT_0) {
        }
    }
    // Lines of an earlier run are never replayed.
    DeleteRegistryTree(HKEY_CURRENT_USER, keyPath.c_str());
    {
        CRegistryKey key;
        key.Open(HKEY_CURRENT_USER, keyPath.c_str());
    }
    const bool watching = monitor.Start(HKEY_CURRENT_USER, keyPath.c_str(), &OnInstanceMailboxChanged, this);
    // A writer admitted by a count of the dead instance may have written
    // after the key was cleared and before the monitor watched it.
    ReadInstanceMailbox();
    if (allowWriteSemaphore && watching)
        ReleaseSemaphore(allowWriteSemaphore, 1, nullptr);
    return watching;
}

void InstanceMailbox::HandOverLine(const std::wstring& commandLine)
{
    const ULONGLONG turnDeadline = GetTickCount64() + handOverTimeoutMs;
    // The first instance holds the lock a moment before its semaphore exists.
    while (!(allowWriteSemaphore = OpenSemaphoreW(SEMAPHORE_ALL_ACCESS, FALSE, kAllowWriteSemaphoreName))) {
        if (Remaining(turnDeadline) == 0)
            return;
        Sleep(kPollMs);
    }
    if (WaitForSingleObject(allowWriteSemaphore, Remaining(turnDeadline)) != WAIT_OBJECT_0)
        return;

    const std::wstring line = L"[cmd-line(" + commandLine + L")]";
    std::wstring name = WriteLine(keyPath, line);
    const ULONGLONG takenDeadline = GetTickCount64() + handOverTimeoutMs;
    ULONGLONG rewriteAt = GetTickCount64() + kRewriteAfterMs;
    while (!name.empty()) {
        if (!LineIsPending(keyPath, name)) {
            lineDelivered = 1;
            return;
        }
        if (Remaining(takenDeadline) == 0)
            break;
        if (GetTickCount64() >= rewriteAt) {
            if (!TakeLineBack(keyPath, name)) {
                lineDelivered = 1;  // the reader deleted it first
                return;
            }
            name = WriteLine(keyPath, line);
            rewriteAt = GetTickCount64() + kRewriteAfterMs;
            continue;
        }
        Sleep(kPollMs);
    }
    if (!name.empty() && !TakeLineBack(keyPath, name)) {
        lineDelivered = 1;
        return;
    }
    // No reader will give the count back for a line it never took.
    ReleaseSemaphore(allowWriteSemaphore, 1, nullptr);
}

void InstanceMailbox::OnInstanceMailboxChanged(void* mailbox)
{
    if (mailbox)
        static_cast<InstanceMailbox*>(mailbox)->ReadInstanceMailbox();
}

void InstanceMailbox::ReadInstanceMailbox()
{
    // Changes made while this runs raise no notification of their own, so
    // the key is listed again until a listing finds nothing to take.
    while (TakePendingLines()) {
    }
}

bool InstanceMailbox::TakePendingLines()
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, keyPath.c_str());
    StringTable names;
    names.SetOwnsElements(TRUE);
    key.EnumValueNames(names);
    bool took = false;
    for (const wchar_t* name : names) {
        std::unique_ptr<wchar_t[]> text(key.ReadString(name));
        // A value this call did not delete was taken back by its writer.
        if (key.DeleteValue(name) != ERROR_SUCCESS)
            continue;
        took = true;
        TakeLine(text ? std::wstring(text.get()) : std::wstring());
        if (allowWriteSemaphore)
            ReleaseSemaphore(allowWriteSemaphore, 1, nullptr);  // beyond the maximum fails harmlessly
    }
    return took;
}

void InstanceMailbox::TakeLine(const std::wstring& line)
{
    // Under the lock the replay takes the queue and sets the event, so each
    // line is either queued before the replay or posted after it.
    std::lock_guard guard(m_queueLock);
    if (!startedEvent || WaitForSingleObject(startedEvent, 0) != WAIT_OBJECT_0) {
        m_queue.push_back(line);
        return;
    }
    if (m_poster)
        m_poster(line);
}

void InstanceMailbox::ReplayInstanceMailbox()
{
    std::deque<std::wstring> queued;
    {
        std::lock_guard guard(m_queueLock);
        if (startedEvent)
            SetEvent(startedEvent);
        queued.swap(m_queue);
    }
    for (const std::wstring& line : queued)
        DispatchMailboxCommand(line);
}

void InstanceMailbox::CloseInstanceMailbox()
{
    if (isFirstInstance)
        monitor.Stop();
    CloseHandles();
    std::deque<std::wstring> queued;
    {
        std::lock_guard guard(m_queueLock);
        queued.swap(m_queue);
    }
    for (const std::wstring& line : queued)
        DispatchMailboxCommand(line);
}

void InstanceMailbox::CloseHandles()
{
    if (mutex) {
        if (m_ownsMutex)
            ReleaseMutex(mutex);
        m_ownsMutex = false;
        CloseHandle(mutex);
        mutex = nullptr;
    }
    if (allowWriteSemaphore) {
        CloseHandle(allowWriteSemaphore);
        allowWriteSemaphore = nullptr;
    }
    std::lock_guard guard(m_queueLock);
    if (startedEvent) {
        CloseHandle(startedEvent);
        startedEvent = nullptr;
    }
}

int InstanceMailbox::DispatchMailboxCommand(const std::wstring& line)
{
    if (commandsBlocked.load() != 0) {
        if (m_actions)
            m_actions->ShowBusyMessage();
        return 0;
    }
    const std::size_t open = line.find(L'[');
    const std::size_t paren = line.find(L'(');
    if (open == std::wstring::npos || paren == std::wstring::npos || paren < open)
        return 0;
    const std::wstring verb = line.substr(open + 1, paren - open - 1);
    // A longer verb part is no verb of any writer's; it is not run cut short.
    if (verb.size() > kMaxVerbChars)
        return 0;
    const std::size_t close = line.rfind(L')');
    if (close == std::wstring::npos || close < paren)
        return 0;
    const std::wstring argument = line.substr(paren + 1, close - paren - 1);

    if (EqualsNoCase(verb, L"cmd-line")) {
        if (!m_actions)
            return 0;
        ModeRequest request;
        ParseCommandLine(request, argument, *m_actions);
        return 1;
    }
    if (EqualsNoCase(verb, L"edit"))
        return 0;
    if (verb.compare(0, 4, L"open") == 0)
        return OpenFromMailbox(verb, argument);
    return 0;
}

int InstanceMailbox::OpenFromMailbox(const std::wstring& verb, const std::wstring& argument)
{
    std::vector<std::wstring> paths;
    for (const QuotedText& text : FindQuotedTexts(argument))
        paths.push_back(text.content);
    if (paths.empty() || !m_actions)
        return 0;
    DWORD startupMode = 0;
    BOOL viewAllOption = 0;
    if (!m_actions->GetViewerListOptions(startupMode, viewAllOption))
        return 0;
    bool add = startupMode == 2;
    bool viewAll = viewAllOption != 0;
    if (verb.find(L"-add") != std::wstring::npos)
        add = true;
    if (verb.find(L"-noadd") != std::wstring::npos)
        add = false;
    if (verb.find(L"-viewall") != std::wstring::npos)
        viewAll = true;
    if (verb.find(L"-noviewall") != std::wstring::npos)
        viewAll = false;
    m_actions->OpenInViewer(paths, add, viewAll);
    return 1;
}

InstanceMailbox& TheInstanceMailbox()
{
    // Never destroyed: its monitor thread and handles must not meet the
    // platform's objects half torn down at exit; shut-down closes it.
    static InstanceMailbox* mailbox = new InstanceMailbox;
    return *mailbox;
}
