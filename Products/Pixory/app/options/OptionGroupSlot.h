#pragma once
// The option groups of one COptions store, in declaration order, and the
// orders in which the store saves and resets them.

enum class OptionGroupSlot : int {
    FileList,
    BurnBasket,
    Viewer,
    EditMode,
    DevelopMode,
    Generic,
    Display,
    FolderTree,
    CategoryTree,
    CalendarView,
    MoveCopy,
    FileOperation,
    Browser,
    Thumbnail,
    Scanner,
    Search,
    Acquire,
    FileCache,
    ColorMgt,
    Properties,
    Compare,
    RawFileList,
    OnlineFileList,
    OnlineThumbnail,
    Online,
    Media,
    Crawler,
    Glintbar,
    Photos,
};

inline constexpr int kOptionGroupCount = 29;

constexpr int SlotIndex(OptionGroupSlot slot) { return static_cast<int>(slot); }

// Every slot, in the order SaveAll visits the groups that exist.
inline constexpr OptionGroupSlot kSaveAllOrder[kOptionGroupCount] = {
    OptionGroupSlot::Viewer,        OptionGroupSlot::DevelopMode,    OptionGroupSlot::EditMode,
    OptionGroupSlot::Generic,       OptionGroupSlot::FolderTree,     OptionGroupSlot::CategoryTree,
    OptionGroupSlot::CalendarView,  OptionGroupSlot::MoveCopy,       OptionGroupSlot::FileList,
    OptionGroupSlot::BurnBasket,    OptionGroupSlot::FileOperation,  OptionGroupSlot::Browser,
    OptionGroupSlot::Thumbnail,     OptionGroupSlot::Scanner,        OptionGroupSlot::Search,
    OptionGroupSlot::Acquire,       OptionGroupSlot::Display,        OptionGroupSlot::FileCache,
    OptionGroupSlot::ColorMgt,      OptionGroupSlot::Properties,     OptionGroupSlot::Compare,
    OptionGroupSlot::RawFileList,   OptionGroupSlot::OnlineFileList, OptionGroupSlot::OnlineThumbnail,
    OptionGroupSlot::Online,        OptionGroupSlot::Media,          OptionGroupSlot::Crawler,
    OptionGroupSlot::Glintbar,      OptionGroupSlot::Photos,
};

// The groups ResetAll makes and resets, in its order: all but the RAW file
// list and the media group.
inline constexpr int kResetAllCount = 27;
inline constexpr OptionGroupSlot kResetAllOrder[kResetAllCount] = {
    OptionGroupSlot::Viewer,        OptionGroupSlot::EditMode,       OptionGroupSlot::DevelopMode,
    OptionGroupSlot::Generic,       OptionGroupSlot::FolderTree,     OptionGroupSlot::CategoryTree,
    OptionGroupSlot::CalendarView,  OptionGroupSlot::MoveCopy,       OptionGroupSlot::FileList,
    OptionGroupSlot::BurnBasket,    OptionGroupSlot::FileOperation,  OptionGroupSlot::Browser,
    OptionGroupSlot::Thumbnail,     OptionGroupSlot::Scanner,        OptionGroupSlot::Search,
    OptionGroupSlot::Acquire,       OptionGroupSlot::Display,        OptionGroupSlot::FileCache,
    OptionGroupSlot::ColorMgt,      OptionGroupSlot::Properties,     OptionGroupSlot::Compare,
    OptionGroupSlot::OnlineFileList, OptionGroupSlot::OnlineThumbnail, OptionGroupSlot::Online,
    OptionGroupSlot::Crawler,       OptionGroupSlot::Glintbar,       OptionGroupSlot::Photos,
};
