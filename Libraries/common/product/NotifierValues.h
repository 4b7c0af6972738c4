#pragma once
// Reading the notifier's shared values as the program understands them, and
// the few actions on them that must not trust what another program wrote:
// an update address is opened only when it is a web address, and the account
// service is never sent to an empty host.
#include "platform/WinTypes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace notifier {

// "uv": a decimal number at the start of the text; 0 (no update) for an
// empty text, one that does not start with a digit, or a number beyond 32
// bits.
DWORD ParseUpdateVersion(std::wstring_view text);
// An update exists when "uv" is non-zero and above the program's own version.
bool IsUpdateNewer(std::wstring_view updateVersionText, DWORD ownVersion);

// "UnreadMessageCount": a value whose data is not exactly 4 bytes counts as
// missing (false).
bool ParseMessageCount(const BYTE* data, DWORD size, DWORD& count);

struct MessageTime {
    WORD year = 1970;
    WORD month = 1;
    WORD day = 1;
    WORD hour = 0;
    WORD minute = 0;
    WORD second = 0;
    bool operator==(const MessageTime&) const = default;
};
// "LastMessageModificationTime": year-month-day-hour-minute-second in local
// time. Valid only with exactly six decimal fields, year, month and day
// non-zero, hour at most 23, minute and second at most 59; otherwise false
// and the time is 1970-01-01 00:00:00.
bool ParseMessageTime(std::wstring_view text, MessageTime& time);

// "EnableLog": exactly 1 in 4 bytes means on.
bool IsLogSwitchOn(const BYTE* data, DWORD size);
// Reads "EnableLog" under the notifier settings key of both hives, each time
// it is asked; on when either says so.
bool IsNotifierLogEnabled();

// The shared update folder below the local application-data folder;
// the same whether or not that folder's path ends with a separator.
std::filesystem::path UpdateFolderPath(const std::filesystem::path& localAppData);
// Creates every missing level; true (with the path) only when the folder
// exists afterwards.
bool PrepareUpdateFolder(const std::filesystem::path& localAppData, std::filesystem::path& folder);

// The notifier writes "udu" and the program opens it. Only an http or https
// address (no spaces or control characters) is ever opened, and it is handed
// to the opener as one argument, never through a shell.
bool IsOpenableUpdateAddress(std::wstring_view address);
// Runs the argument vector; true when it was started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& arguments)>;
// Starts xdg-open with the address as its one argument, without waiting.
bool LaunchDetached(const std::vector<std::string>& arguments);
bool OpenUpdateAddress(std::wstring_view address, const ProgramLauncher& launcher = LaunchDetached);

// The hosts the account service's transport tries, in order: the override
// host when set, else the configured host, then the fallback host constant;
// empty hosts are skipped. The transport itself (HTTPS with certificate
// checks) belongs to the online client.
std::vector<std::wstring> AccountServiceHosts(std::wstring_view overrideHost, std::wstring_view configuredHost);

}  // namespace notifier
