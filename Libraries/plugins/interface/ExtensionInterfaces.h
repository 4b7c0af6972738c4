#pragma once
// The command ("CXP"), pane ("PXP"), device ("DCP") and archive ("AMP")
// families: the records the host copies or fills and the entries it calls.
#include "plugins/interface/PlugInCommon.h"

constexpr std::uint32_t CXP_ROW_EXTENDED = 1;       // the row has its last 40 bytes
constexpr std::uint32_t CXP_ROW_KEEP_LINKS = 2;
constexpr std::size_t kCommandRowShortSize = 236;

struct CXP_CommandInfo {
    std::uint32_t flags;
    std::uint32_t enablingBits;
    std::int32_t imageTypes[16];
    char name[40];
    char secondText[40];
    char description[80];
    std::uint32_t value;
    char shortLabel[36];
    std::uint32_t placementFlags;
};
static_assert(sizeof(CXP_CommandInfo) == 276);
static_assert(offsetof(CXP_CommandInfo, name) == 72);
static_assert(offsetof(CXP_CommandInfo, description) == 152);
static_assert(offsetof(CXP_CommandInfo, shortLabel) == kCommandRowShortSize);
static_assert(offsetof(CXP_CommandInfo, placementFlags) == 272);

struct CXP_CommandItem {
    std::int32_t flags;
    std::uint32_t reserved;
    const char* path;
    std::int32_t imageType;
    std::int32_t zero;
    std::uint64_t reserved2;
};
static_assert(sizeof(CXP_CommandItem) == 32);

struct CXP_CommandContext {
    std::uint32_t magic;            // 0x1FFF
    std::uint32_t commandIndex;
    std::uint32_t itemCount;
    std::uint32_t reserved;
    CXP_CommandItem* items;
    void* ownerWindow;
    void* callbacks[21];
    std::uint8_t reserved2[32];
};
static_assert(sizeof(CXP_CommandContext) == 232);
static_assert(offsetof(CXP_CommandContext, callbacks) == 32);

// Written by the host services that describe an image or one of its pages.
struct CXP_ImageInfo {
    std::int32_t zero;
    std::int32_t width;
    std::int32_t height;
    std::int32_t formatCode;        // four letters, the first in the low byte
    std::int32_t bitsPerPixel;
    std::int32_t bitsPerChannel;
    std::int32_t pageCount;
};
static_assert(sizeof(CXP_ImageInfo) == 28);

struct CXP_PageInfo {
    std::int32_t zero;
    std::int32_t width;
    std::int32_t height;
    std::int32_t bitsPerPixel;
    std::int32_t bitsPerChannel;
};
static_assert(sizeof(CXP_PageInfo) == 20);

constexpr std::uint32_t CXP_CONTEXT_MAGIC = 0x1FFF;
constexpr std::int32_t CXP_ITEM_FILE = 0x04;
constexpr std::int32_t CXP_ITEM_IMAGE_TYPE = 0x08;
constexpr std::int32_t CXP_ITEM_FOLDER = 0x10;
constexpr std::int32_t CXP_ITEM_PATH_VALID = 0x20;
constexpr std::int32_t CXP_ITEM_READ_ONLY = 0x40;

// The host services of the context, by slot.
enum CXP_Service : std::size_t {
    CXP_SERVICE_ITEM_IMAGE_INFO = 0,
    CXP_SERVICE_ITEM_PAGE_INFO = 1,
    CXP_SERVICE_IMAGE_INFO = 5,
    CXP_SERVICE_PAGE_INFO = 6,
    CXP_SERVICE_COUNT = 21,
};
using CXP_ItemImageInfoFn = std::int32_t (*)(const CXP_CommandItem* item, CXP_ImageInfo* info);
using CXP_ItemPageInfoFn = std::int32_t (*)(const CXP_CommandItem* item, std::int32_t page, CXP_PageInfo* info);
using CXP_ImageInfoFn = std::int32_t (*)(const char* path, CXP_ImageInfo* info);
using CXP_PageInfoFn = std::int32_t (*)(const char* path, std::int32_t page, CXP_PageInfo* info);

// The pane family's head; each pane record starts with its own byte size.
struct PXP_PlugInInfo {
    std::uint32_t size;             // 72
    std::uint32_t version;
    std::uint32_t reserved;
    char displayName[40];
    std::uint32_t iconIndex;
    std::uint32_t paneCount;
    std::uint32_t reserved2;
    const void* const* panes;
};
static_assert(sizeof(PXP_PlugInInfo) == 72);
static_assert(offsetof(PXP_PlugInInfo, iconIndex) == 52);
static_assert(offsetof(PXP_PlugInInfo, panes) == 64);

// Device rows are copied whole; no field is read.
constexpr std::size_t kDeviceRowSize = 52;

using CXP_InvokeCommandFn = std::int32_t (*)(CXP_CommandContext* context, std::int32_t* changed);
using PXP_StartPaneFn = std::int32_t (*)(void* request);
using PXP_PreTranslateMessageFn = std::int32_t (*)(void* message, std::intptr_t value);
using DCP_ShowPlugInDialogFn = std::int32_t (*)(void* parentWindow, std::int32_t value);
// The archive records are designed with the archive folders; the host passes
// them through unchanged.
using AMP_TwoArgFn = std::int32_t (*)(void* first, void* second);
