#pragma once
// How the program names itself, its registry homes, its help file and the
// programs it works with. Constants, fixed for the whole run and available
// before any other static object is built.
#include "platform/WinTypes.h"

#include <filesystem>

namespace product {

inline constexpr wchar_t kProductName[] = L"Pixory Keystone";
inline constexpr wchar_t kProductVersion[] = L"10.0";
// Opened under HKEY_CURRENT_USER by the settings store and every subsystem
// that keeps per-user values.
inline constexpr wchar_t kProductKey[] = L"Software\\Zvk Systems\\Pixory Keystone\\100";
// Handed to the shell integration with the association file name.
inline constexpr wchar_t kProductRegistrySubPath[] = L"Pixory Keystone\\100";
inline constexpr wchar_t kAssociationFileName[] = L"PixoryKeystone.sip";
// First component of the registry section of saved window layouts.
inline constexpr wchar_t kLayoutVersion[] = L"100";
inline constexpr wchar_t kCompanionProgram[] = L"PixoryStewardKeystone10.exe";
inline constexpr wchar_t kCompanionKey[] = L"Software\\Zvk Systems\\PixorySteward Keystone\\100";
inline constexpr wchar_t kCompanionName[] = L"PixorySteward Keystone";
// Sub-keys are formed by appending "\" and a name.
inline constexpr wchar_t kActionsKey[] = L"Software\\Zvk Systems\\Actions\\V10";
// A named event: when it already exists, a burn wizard is already running.
inline constexpr wchar_t kBurnWizardEventName[] = L"PixoryBurnBasketWizard";
inline constexpr wchar_t kHelpFile[] = L"PixoryKeystone10.chm";
inline constexpr wchar_t kQuickViewerProgram[] = L"PixoryXqKeystone10.exe";

// What start-up hands to the companion-program link when it initialises it:
// the product name, the companion's product name, key and program, and the
// two kinds 1 (this program) and 3 (the companion), in that order.
struct CompanionLinkIdentity {
    const wchar_t* ownName;
    const wchar_t* peerName;
    const wchar_t* peerKeyPath;
    const wchar_t* peerProgram;
    DWORD ownKind;
    DWORD peerKind;
};

inline constexpr CompanionLinkIdentity kCompanionLink{kProductName, kCompanionName, kCompanionKey,
                                                      kCompanionProgram, 1, 3};

// The quick viewer beside the running program.
std::filesystem::path QuickViewerPath();

}  // namespace product
