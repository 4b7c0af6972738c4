#include "platform/EventLog.h"

#include "platform/CodePages.h"
#include "platform/LastError.h"
#include "platform/detail/HandleTable.h"

#include <syslog.h>

#include <mutex>
#include <new>
#include <string>

using namespace zvk::platform::detail;

namespace {

class EventSourceObject : public KernelObject {
public:
    explicit EventSourceObject(std::wstring name) : KernelObject(ObjectKind::EventSource), source(std::move(name)) {}
    const std::wstring source;
};

struct EventLogState {
    std::mutex lock;
    zvk::platform::EventLogHook hook;
};

EventLogState& State()
{
    static EventLogState* state = new EventLogState;
    return *state;
}

// Control characters would let a text forge extra log lines.
std::string ToLogText(std::wstring text)
{
    for (wchar_t& c : text)
        if (c < 0x20 || c == 0x7F)
            c = L' ';
    return WideToUtf8(text);
}

int SyslogPriority(WORD type)
{
    switch (type) {
    case EVENTLOG_ERROR_TYPE:
    case EVENTLOG_AUDIT_FAILURE:
        return LOG_ERR;
    case EVENTLOG_WARNING_TYPE:
        return LOG_WARNING;
    default:
        return LOG_INFO;
    }
}

void WriteToSyslog(const zvk::platform::EventLogRecord& record)
{
    std::string message = "pixory[" + ToLogText(record.source) + "] category " + std::to_string(record.category) +
                          " event " + std::to_string(record.eventId) + ":";
    for (const std::wstring& text : record.strings)
        message += " " + ToLogText(text);
    syslog(LOG_USER | SyslogPriority(record.type), "%s", message.c_str());
}

}  // namespace

HANDLE RegisterEventSourceW(LPCWSTR serverName, LPCWSTR sourceName)
{
    if ((serverName && serverName[0] != L'\0') || !sourceName || sourceName[0] == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    try {
        return HandleTable::Insert(std::make_shared<EventSourceObject>(sourceName));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

BOOL DeregisterEventSource(HANDLE eventLog)
{
    if (!HandleTable::ResolveAs<EventSourceObject>(eventLog, ObjectKind::EventSource))
        return FALSE;
    HandleTable::Close(eventLog);
    return TRUE;
}

BOOL ReportEventW(HANDLE eventLog, WORD type, WORD category, DWORD eventId, PSID, WORD numStrings, DWORD dataSize,
                  LPCWSTR* strings, LPVOID rawData)
{
    auto source = HandleTable::ResolveAs<EventSourceObject>(eventLog, ObjectKind::EventSource);
    if (!source)
        return FALSE;
    if ((numStrings > 0 && !strings) || (dataSize > 0 && !rawData)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    try {
        zvk::platform::EventLogRecord record;
        record.source = source->source;
        record.type = type;
        record.category = category;
        record.eventId = eventId;
        for (WORD i = 0; i < numStrings; ++i)
            record.strings.emplace_back(strings[i] ? strings[i] : L"");
        if (dataSize > 0) {
            const BYTE* bytes = static_cast<const BYTE*>(rawData);
            record.data.assign(bytes, bytes + dataSize);
        }
        EventLogState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.hook)
            state.hook(record);
        else
            WriteToSyslog(record);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}

namespace zvk::platform {

void SetEventLogHook(EventLogHook hook)
{
    EventLogState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.hook = std::move(hook);
}

}  // namespace zvk::platform
