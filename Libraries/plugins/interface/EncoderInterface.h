#pragma once
// The image encoder family ("IEP"): records and entry points.
#include "plugins/interface/PlugInCommon.h"

struct BITMAPINFOHEADER;
struct MD_MetadataList;  // plugins/interface/MetadataInterface.h

struct IEP_FormatInfoS {
    std::uint32_t capabilityFlags;
    std::uint32_t formatCode;
    char description[40];
    char formatName[8];
    char defaultExtension[8];
    std::uint32_t formatNumber;
};
static_assert(sizeof(IEP_FormatInfoS) == 68);
static_assert(offsetof(IEP_FormatInfoS, formatName) == 48);
static_assert(offsetof(IEP_FormatInfoS, defaultExtension) == 56);
static_assert(offsetof(IEP_FormatInfoS, formatNumber) == 64);

// Every option block starts with its size and a flags word; bit 0 of the
// flags is set by the encoder's options dialog when it changed the block.
constexpr std::uint32_t IEP_OPTIONS_CHANGED = 1;
struct IEP_OptionBlockHead {
    std::uint32_t size;
    std::uint32_t flags;
};

// The standard codec's JPEG block: the head, the quality, then six values of
// the codec's own.
struct IEP_JpegOptionBlock {
    std::uint32_t size;             // 36
    std::uint32_t flags;
    std::uint32_t quality;
    std::uint32_t codecValues[6];
};
static_assert(sizeof(IEP_JpegOptionBlock) == 36);
static_assert(offsetof(IEP_JpegOptionBlock, quality) == 8);

// IEP_ImageEncodeW and its siblings take wchar_t paths; the ANSI entries
// take the same record with ANSI text.
struct IEP_TargetInfoW {
    std::uint32_t reserved;
    std::uint32_t formatCode;
    const void* path;
    void* buffer;
    std::uint32_t* bufferSize;
};
static_assert(sizeof(IEP_TargetInfoW) == 32);

constexpr std::uint32_t IEP_PAGE_HAS_METADATA = 8;
// The page record. The metadata list, the real-transparency flag and the
// layered format's page-properties text sit in slots that older hosts leave
// zero, so an encoder that never reads them sees an ordinary page.
struct IEP_PageInfoW {
    std::uint32_t flags;                 // IEP_PAGE_HAS_METADATA
    std::uint32_t reserved;
    const BITMAPINFOHEADER* header;      // followed by its colour table
    const void* pixels;                  // bottom-up rows padded to 4 bytes
    std::uint32_t pixelFormat;
    std::uint32_t reserved2;
    MD_MetadataList* metadataList;       // with IEP_PAGE_HAS_METADATA
    std::uint64_t reserved3;
    std::int32_t realTransparency;
    std::int32_t indexValue;             // -1 for none
    std::uint64_t reserved4;
    const void* text1;                   // wide in "W" entries
    const char* pageProperties;          // 8-bit text, layered format only
    const void* text2;                   // wide in "W" entries
    std::uint64_t reserved5;
};
static_assert(sizeof(IEP_PageInfoW) == 96);
static_assert(offsetof(IEP_PageInfoW, header) == 8);
static_assert(offsetof(IEP_PageInfoW, pixelFormat) == 24);
static_assert(offsetof(IEP_PageInfoW, metadataList) == 32);
static_assert(offsetof(IEP_PageInfoW, realTransparency) == 48);
static_assert(offsetof(IEP_PageInfoW, indexValue) == 52);
static_assert(offsetof(IEP_PageInfoW, text1) == 64);
static_assert(offsetof(IEP_PageInfoW, pageProperties) == 72);
static_assert(offsetof(IEP_PageInfoW, text2) == 80);

struct IEP_ProgressRecord {
    PI_ProgressCallback callback;
    void* userValue;
};
static_assert(sizeof(IEP_ProgressRecord) == 16);

using IEP_GetDefaultEncodeParamsFn = std::int32_t (*)(std::uint32_t formatCode, std::uint32_t* size, void* block);
using IEP_ShowEncodeParamsDialogFn = std::int32_t (*)(std::uint32_t formatCode, void* parentWindow, void* block);
using IEP_GetValidPixelFormatsFn = std::int32_t (*)(std::uint32_t formatCode, const void* block, std::int32_t* count,
                                                     std::uint32_t* codes);
using IEP_ImageEncodeFn = std::int32_t (*)(const IEP_TargetInfoW* target, const void* block, std::intptr_t reserved,
                                           const IEP_PageInfoW* page, const IEP_ProgressRecord* progress);
using IEP_ImageEncodeStartFn = std::int32_t (*)(std::uint32_t mode, const IEP_TargetInfoW* target, const void* block,
                                                void** handle);
using IEP_ImageEncodePageFn = std::int32_t (*)(void* handle, std::uint32_t page, const void* block,
                                               const IEP_PageInfoW* info, const IEP_ProgressRecord* progress);
using IEP_ImageEncodeFinishFn = std::int32_t (*)(void* handle, std::intptr_t value);
using IEP_SetMetadataListFn = std::int32_t (*)(const void* path, std::uint32_t flags, MD_MetadataList* list,
                                               std::intptr_t value);
using IEP_GetSupportedMetadataFn = std::int32_t (*)(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds);
using IEP_SetEncodingInfoFn = std::int32_t (*)(const void* record);
