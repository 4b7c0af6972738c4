#pragma once
// The image decoder family ("IDP"): records and entry points.
#include "plugins/interface/PlugInCommon.h"

// Format-row flags. Video, audio and camera RAW are the bits the browser and
// the metadata code test on a decoder's rows.
constexpr std::uint32_t IDP_FORMAT_THUMBNAIL = 0x01;
constexpr std::uint32_t IDP_FORMAT_VIEW = 0x02;
constexpr std::uint32_t IDP_FORMAT_VIDEO = 0x04;
constexpr std::uint32_t IDP_FORMAT_AUDIO = 0x08;
constexpr std::uint32_t IDP_FORMAT_CAMERA_RAW = 0x20;

struct IDP_FormatInfoS {
    std::uint32_t formatFlags;
    std::uint32_t formatCode;
    char description[40];
    char formatName[8];
    const char* extensions;         // zero-terminated names ended by an empty one
    const char* defaultExtension;
    std::uint32_t color;            // 0x00BBGGRR
    std::uint32_t formatNumber;
    const char* mimeType;
};
static_assert(sizeof(IDP_FormatInfoS) == 88);
static_assert(offsetof(IDP_FormatInfoS, formatName) == 48);
static_assert(offsetof(IDP_FormatInfoS, extensions) == 56);
static_assert(offsetof(IDP_FormatInfoS, defaultExtension) == 64);
static_assert(offsetof(IDP_FormatInfoS, color) == 72);
static_assert(offsetof(IDP_FormatInfoS, mimeType) == 80);

constexpr std::uint32_t IDP_SOURCE_MEMORY = 1;
using IDP_DataRequestFn = std::int32_t (*)(void* userValue, std::uint32_t byteCount, std::uint32_t* available);

// IDP_OpenImageW takes wchar_t paths, IDP_OpenImage ANSI ones.
struct IDP_OpenInfo {
    std::uint32_t sourceFlags;
    std::uint32_t reserved;
    const void* path;
    const std::uint8_t* data;
    std::uint32_t size;
    std::uint32_t reserved2;
    IDP_DataRequestFn dataRequest;
    void* userValue;
};
static_assert(sizeof(IDP_OpenInfo) == 48);
static_assert(offsetof(IDP_OpenInfo, path) == 8);
static_assert(offsetof(IDP_OpenInfo, size) == 24);
static_assert(offsetof(IDP_OpenInfo, dataRequest) == 32);

constexpr std::uint32_t IDP_IMAGE_SEVERAL_PAGES = 0x01;
constexpr std::uint32_t IDP_IMAGE_ANIMATED = 0x02;
constexpr std::uint32_t IDP_IMAGE_WANTS_KINDS = 0x40;
struct IDP_ImageInfo {
    std::uint32_t imageFlags;
    std::uint32_t formatCode;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bitsPerSample;
    std::uint32_t samplesPerPixel;
    std::uint32_t pageCount;
    std::uint32_t kindCount;
    HGLOBAL kindList;
};
static_assert(sizeof(IDP_ImageInfo) == 40);
static_assert(offsetof(IDP_ImageInfo, kindList) == 32);

constexpr std::uint32_t IDP_PAGE_GREY = 0x02;
constexpr std::uint32_t IDP_PAGE_WANTS_KINDS = 0x800;
constexpr std::uint32_t IDP_PAGE_ONE_SHOT = 0x10;
struct IDP_PageInfo {
    std::uint32_t pageFlags;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bitsPerSample;
    std::uint32_t samplesPerPixel;
    std::uint8_t reserved[44];
    std::uint32_t kindCount;
    std::uint32_t reserved2;
    HGLOBAL kindList;
};
static_assert(sizeof(IDP_PageInfo) == 80);
static_assert(offsetof(IDP_PageInfo, kindCount) == 64);
static_assert(offsetof(IDP_PageInfo, kindList) == 72);

struct IDP_DecodeParams {
    std::uint32_t requestFlags;
    std::uint32_t page;
    std::uint8_t reserved[16];
    std::uint32_t wantedWidth;
    std::uint32_t wantedHeight;
    std::uint32_t decodeMode;
    std::uint32_t reserved2;
    PI_ProgressCallback progress;
    void* userValue;
    const wchar_t* developSettings;
};
static_assert(sizeof(IDP_DecodeParams) == 64);
static_assert(offsetof(IDP_DecodeParams, wantedWidth) == 24);
static_assert(offsetof(IDP_DecodeParams, progress) == 40);
static_assert(offsetof(IDP_DecodeParams, developSettings) == 56);

struct IDP_DecodedPage {
    std::uint32_t resultFlags;
    std::uint32_t reserved;
    HGLOBAL packedDib;              // the host frees it
    HANDLE metafile;
    std::uint8_t reserved2[16];
    const float* extraValues;
};
static_assert(sizeof(IDP_DecodedPage) == 48);
static_assert(offsetof(IDP_DecodedPage, packedDib) == 8);
static_assert(offsetof(IDP_DecodedPage, extraValues) == 40);

struct IDP_DecodeStart {
    std::uint32_t deliveryFlags;
    std::uint8_t reserved[16];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bitsPerPixel;
    std::uint32_t paletteSize;
    std::uint8_t palette[1024];
    std::uint32_t reserved2;
};
static_assert(sizeof(IDP_DecodeStart) == 1064);
static_assert(offsetof(IDP_DecodeStart, width) == 20);
static_assert(offsetof(IDP_DecodeStart, palette) == 36);

struct IDP_DecodeStep {
    std::uint32_t reserved;
    std::int32_t left, top, right, bottom;
    std::uint32_t reserved2;
    const std::uint8_t* rows;
    std::uint32_t done;
    std::uint32_t total;
    std::uint32_t done2;
    std::uint32_t total2;
};
static_assert(sizeof(IDP_DecodeStep) == 48);
static_assert(offsetof(IDP_DecodeStep, rows) == 24);

struct IDP_ColorProfileRequest {
    std::int32_t reserved;
    std::uint32_t reserved2;
    const void* path;               // wchar_t in the "W" entry, ANSI otherwise
    std::int32_t reserved3;
    std::uint32_t reserved4;
};
static_assert(sizeof(IDP_ColorProfileRequest) == 24);

struct IDP_ViewRecord {
    std::int32_t one;
    std::uint32_t formatCode;
    void* parentWindow;
    void* viewWindow;
};
static_assert(sizeof(IDP_ViewRecord) == 24);

struct MD_MetadataList;  // plugins/interface/MetadataInterface.h

using IDP_OpenImageFn = std::int32_t (*)(const IDP_OpenInfo* info, void** handle);
using IDP_CloseImageFn = std::int32_t (*)(void* handle);
using IDP_GetImageInfoFn = std::int32_t (*)(void* handle, IDP_ImageInfo* info);
using IDP_GetPageInfoFn = std::int32_t (*)(void* handle, std::uint32_t page, IDP_PageInfo* info);
using IDP_IsAutoRotatedFn = std::int32_t (*)(void* handle);
using IDP_GetRAWRotateInfoFn = std::int32_t (*)(void* handle, std::int32_t* rotation, std::int32_t* second);
using IDP_PageDecodeFn = std::int32_t (*)(void* handle, const IDP_DecodeParams* params, IDP_DecodedPage* page);
using IDP_PageDecodeStartFn = std::int32_t (*)(void* handle, const IDP_DecodeParams* params, IDP_DecodeStart* start);
using IDP_PageDecodeStepFn = std::int32_t (*)(void* handle, IDP_DecodeStep* step);
using IDP_PageDecodeStopFn = std::int32_t (*)(void* handle);
using IDP_GetColorProfileFn = std::int32_t (*)(void* handle, const IDP_ColorProfileRequest* request);
using IDP_GetMetadataListFn = std::int32_t (*)(void* handle, std::uint32_t page, std::int32_t kindCount,
                                                const GUID* kinds, MD_MetadataList* list);
using IDP_GetSupportedMetadataFn = std::int32_t (*)(std::uint32_t formatCode, std::int32_t* count, const GUID** kinds);
using IDP_CreateViewFn = std::int32_t (*)(IDP_ViewRecord* view);
using IDP_PreTranslateMessageFn = std::int32_t (*)(void* message, std::intptr_t value);
