#pragma once
// The online file list's private clipboard format: the names of the copied
// items as UTF-16LE strings, each ended by a NUL, a folder's name followed by
// the folder marker before its NUL, and one more NUL after the last item.
#include "platform/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

inline constexpr wchar_t kOnlineFolderMarker[] = L"!@#$%&isFolder&%$#@!";

struct OnlineClipboardItem
{
    std::wstring name;
    bool isFolder = false;

    bool operator==(const OnlineClipboardItem&) const = default;
};

// Items with an empty name are left out; an empty list is a single NUL.
// Nothing when the text does not fit the buffer sized for it.
std::optional<std::vector<BYTE>> EncodeOnlineClipboardList(const std::vector<OnlineClipboardItem>& items);

// Strings up to the first empty one; one ending with the marker is a folder
// (marker removed). Nothing when the strings run past the data.
std::optional<std::vector<OnlineClipboardItem>> DecodeOnlineClipboardList(const BYTE* data, std::size_t size);
