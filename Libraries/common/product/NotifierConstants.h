#pragma once
// The names the program shares with the maker's update notifier (a separate
// program) and the account service: registry paths and value names, switches
// of the notifier program, named kernel objects, the notifier-client log and
// the usage counters. Constants, available before any static object is built.
namespace notifier {

// Below the per-user product key (HKEY_CURRENT_USER): the notifier's state
// for this product.
inline constexpr wchar_t kPingwellSubKey[] = L"\\Pingwell2";
inline constexpr wchar_t kUpdateVersionValue[] = L"uv";                  // REG_SZ, decimal
inline constexpr wchar_t kUpdateAddressValue[] = L"udu";                 // REG_SZ, address
inline constexpr wchar_t kUnreadMessageCountValue[] = L"UnreadMessageCount";  // REG_DWORD
inline constexpr wchar_t kLastMessageTimeValue[] = L"LastMessageModificationTime";  // REG_SZ
inline constexpr wchar_t kCanDisplayMessageNotificationValue[] = L"CanDisplayMessageNotification";  // REG_DWORD
inline constexpr wchar_t kAdsManifestValue[] = L"AdsManifest2";          // REG_SZ, file path
inline constexpr wchar_t kBannerManifestValue[] = L"BannerManifest2";    // REG_SZ, file path

// Read under HKEY_LOCAL_MACHINE and under HKEY_CURRENT_USER.
inline constexpr wchar_t kNotifierSettingsKey[] = L"SOFTWARE\\Zvk Systems\\zvkIDPingwell2\\20";
inline constexpr wchar_t kEnableLogValue[] = L"EnableLog";               // REG_DWORD, exactly 1 = on
inline constexpr wchar_t kLogFileName[] = L"PW2.log";
inline constexpr wchar_t kLogMutexName[] = L"PW2LogMutex";

// Relative to the user's local application-data folder.
inline constexpr wchar_t kNotifierDataFolder[] = L"Zvk Systems\\zvkIDPingwell2\\20";
inline constexpr wchar_t kUpdateSubFolder[] = L"update";
inline constexpr wchar_t kUpdateListMutexName[] = L"pw2_update_repos_file_access";

// Switches of the notifier program.
inline constexpr wchar_t kStartSwitch[] = L"/start";
inline constexpr wchar_t kShowUiSwitch[] = L"/showui";
inline constexpr wchar_t kCheckSilentSwitch[] = L"/checksilent";

// Manual-reset, starts signalled; the notifier sets it when a silent check
// is done.
inline constexpr wchar_t kSilentCheckEventName[] = L"Global\\pw2_silent_check_for_updates";
inline constexpr unsigned kSilentCheckWaitMs = 10000;

// The usage counters: a named mutex per instance name (this prefix and the
// name) guards the two values under the counters' key.
inline constexpr wchar_t kStatCountersMutexPrefix[] = L"zvkIDStatCountersSync_";
inline constexpr wchar_t kCountersValue[] = L"scd";
inline constexpr wchar_t kPropertiesValue[] = L"spd";

// The account service's last resort; empty: no fallback host.
inline constexpr wchar_t kAccountServiceFallbackHost[] = L"";

}  // namespace notifier
