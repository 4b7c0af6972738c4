#pragma once
// The process-wide table of special folders: an item identifier list, a
// shown name and a parsing name per folder, empty until InitSpecialFolders
// fills them from the user's folders. Folders without a counterpart here
// (Libraries, Links, Network, the public desktop) stay empty.
#include "commonui/shell/CItemIdList.h"

#include <string>

enum class SpecialFolder {
    Profile,
    Desktop,
    Libraries,
    Links,
    Computer,
    Documents,
    Music,
    Network,
    Pictures,
    Videos,
    PublicDesktop,
    RecentPlaces,
    PublicDocuments,
};

// Resolves every row; start-up calls it once on the main thread, before
// any reader. Calling it again resolves the rows anew.
void InitSpecialFolders();

// The row's shown name (Recent Places: "Recent Places") and parsing name
// (Desktop: its directory's path), and when `list` is given a copy of its
// item identifier list. False for an empty row.
bool GetSpecialFolder(SpecialFolder folder, std::wstring* shownName, std::wstring* parsingName, CItemIdList* list);

// Compares `name` without regard to case with the shown names of
// Documents, Desktop, Computer, Network, Pictures, the profile, the public
// desktop, Public Documents and Libraries, in this order; then "Recent
// Places", "RecentPlaces" or a path ending with the Recent Places token
// select Recent Places. On a match writes the parsing name to `path`,
// copies the list into `list` when given, and returns 1; else returns 0
// and changes nothing.
int FindSpecialFolderByName(LPCWSTR name, std::wstring& path, CItemIdList* list);
