#pragma once
// Three texts, each for one component: the marker of recorded offline discs,
// the device-path fragment of storage volumes, and the client name the online
// storage client sends.
#include <string>

// Marker text of the catalogue folder roots that record offline discs;
// compared exactly (case-sensitive).
inline constexpr wchar_t kOfflineDiscRootMarker[] = L"Shelfcase";

// An imaging device whose PnP id, lowered, contains this is a storage volume.
inline constexpr wchar_t kStorageVolumeFragment[] = L"storage#volume";

// "User-Agent:" of the online storage client's requests: "PixoryNimboClient"
// until the online services start and set the versioned text once. Safe to
// read and set from any thread.
std::wstring OnlineClientName();
void SetOnlineClientName(const std::wstring& name);
