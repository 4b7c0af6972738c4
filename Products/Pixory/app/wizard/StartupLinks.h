#pragma once
// The "startup://" links of the start-up wizard's pages and menu, turned
// into the wizard's commands. Addresses are compared lower-cased, so
// "/Open_Last/" and "CHECKED=ON" count.
#include "framework/win/WinDefs.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr UINT kStartupConvertCatalogue = 21525;
inline constexpr UINT kStartupCatalogueFolders = 21526;
inline constexpr UINT kStartupGoToPage = 21527;
inline constexpr UINT kStartupChooseDefaultFolder = 29410;
inline constexpr UINT kStartupChooseIndexerFolders = 29412;
inline constexpr UINT kStartupOpenLastOn = 29414;
inline constexpr UINT kStartupOpenLastOff = 29415;
inline constexpr UINT kStartupSetBackupInterval = 29416;

// A message for the wizard: WM_COMMAND with a command id (notification 1,
// no control), or one of its own messages with its parameters.
struct StartupCommand {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Whether the address is one of the wizard's links, which never load.
bool IsStartupLink(const std::wstring& address);

// The commands of a page link, in the order of the link texts: catalogue
// conversion, default folder, open-last on or off, indexer folders,
// backup interval (only with a number after "backup_interval=").
std::vector<StartupCommand> PageLinkCommands(const std::wstring& address);

// The page change of a menu link "startup://<page>/" or
// "startup://<page>:prefs<panel>/"; none for other addresses.
std::optional<StartupCommand> MenuLinkCommand(const std::wstring& address);
