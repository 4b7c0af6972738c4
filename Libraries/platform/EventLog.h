#pragma once
// The system event log: events go to syslog (facility user) under the
// source's name, and to the hook when one is set (tests read it there).
#include "platform/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

constexpr WORD EVENTLOG_SUCCESS = 0x0000;
constexpr WORD EVENTLOG_ERROR_TYPE = 0x0001;
constexpr WORD EVENTLOG_WARNING_TYPE = 0x0002;
constexpr WORD EVENTLOG_INFORMATION_TYPE = 0x0004;
constexpr WORD EVENTLOG_AUDIT_SUCCESS = 0x0008;
constexpr WORD EVENTLOG_AUDIT_FAILURE = 0x0010;

using PSID = void*;

// serverName must be null or empty (the local computer); a remote name fails
// with ERROR_INVALID_PARAMETER, as does an empty source name. The handle is
// closed with DeregisterEventSource, not CloseHandle.
HANDLE RegisterEventSourceW(LPCWSTR serverName, LPCWSTR sourceName);
BOOL DeregisterEventSource(HANDLE eventLog);
// strings: numStrings texts (null entries count as empty); rawData is not
// written to syslog.
BOOL ReportEventW(HANDLE eventLog, WORD type, WORD category, DWORD eventId, PSID userSid, WORD numStrings,
                  DWORD dataSize, LPCWSTR* strings, LPVOID rawData);

namespace zvk::platform {

struct EventLogRecord {
    std::wstring source;
    WORD type = 0;
    WORD category = 0;
    DWORD eventId = 0;
    std::vector<std::wstring> strings;
    std::vector<BYTE> data;
};

using EventLogHook = std::function<void(const EventLogRecord& record)>;
// Replaces the hook; an empty function clears it. While a hook is set,
// events go to it instead of syslog, so that tests leave the system log alone.
void SetEventLogHook(EventLogHook hook);

}  // namespace zvk::platform
