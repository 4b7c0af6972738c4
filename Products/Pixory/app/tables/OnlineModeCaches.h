#pragma once
// Process-wide caches of the online mode, empty at start and filled on first
// use; each guards itself.
#include "app/tables/ScreenDpiValues.h"

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>

// File extension (lower case, with its dot) to the index of its icon in the
// system image list, for the sharing dialog's thumbnail list.
class ExtensionIconCache
{
public:
    // The cached index of the extension (lower-cased here); on a miss,
    // `askShell` gives the system icon index of a normal file with that
    // extension (without touching the disk) and the answer is kept.
    int IconIndexFor(const std::wstring& extension, const std::function<int(const std::wstring&)>& askShell);

    std::size_t Size() const;

private:
    mutable std::mutex lock_;
    std::map<std::wstring, int> indexes_;
};
ExtensionIconCache& SharedExtensionIconCache();

// The icons of the online file list's file-name column: one image list of
// 32-bit icons with masks, stepped 16 × 16 in size, and where each icon
// resource sits in it.
class FileNameColumnIcons
{
public:
    static constexpr std::array<int, 6> kIconResources = {21987, 21988, 22012, 22013, 22251, 22252};
    static constexpr int kInitialCapacity = 6;

    // Adds one icon to the image list and gives its index, or -1.
    using AddIcon = std::function<int(int resource, int cx, int cy)>;

    // The first call adds the icons, in order, at the size for `dpi`; later
    // calls find them there. False when an icon could not be added (those
    // that were added stay).
    bool FillOnce(const ScreenDpiValues& dpi, const AddIcon& addIcon);

    // The image index of an icon resource; nothing when it is not in the list.
    std::optional<int> ImageIndexFor(int resource) const;

    // The icon size the list was filled with (0 × 0 before).
    std::pair<int, int> IconSize() const;

private:
    mutable std::mutex lock_;
    bool filled_ = false;
    bool complete_ = false;
    int cx_ = 0;
    int cy_ = 0;
    std::map<int, int> indexes_;
};
FileNameColumnIcons& SharedFileNameColumnIcons();

// A command of the online file browser to the pair of numbers of its row in
// the online mode window's command table; the second is the command the
// browser carries out.
struct OnlineCommandRow
{
    int command;
    int first;
    int carriedOut;
};

class OnlineCommandMap
{
public:
    // Fills the map from the window's table on the first call only.
    void FillOnce(std::span<const OnlineCommandRow> rows);

    // The command to carry out; nothing for a command not in the map (the
    // browser disables it).
    std::optional<int> Translate(int command) const;

private:
    mutable std::mutex lock_;
    bool filled_ = false;
    std::map<int, std::pair<int, int>> commands_;
};
OnlineCommandMap& SharedOnlineCommandMap();
