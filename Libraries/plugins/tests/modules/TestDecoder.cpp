// A small decoder module for the host's tests. One source, built into
// several modules that differ by one definition each:
//   TEST_INIT_FAILS        IDP_Init answers -1
//   TEST_NO_DECODE         IDP_PageDecode is not exported
//   TEST_FAULT             IDP_PageDecode faults: 1 SIGSEGV, 2 C++ throw,
//                          3 stack overflow
//   TEST_ERROR_ACTIONS     IDP_ErrorHandler is exported and answers this
//   TEST_RAW               a camera RAW decoder: format "CR2", extension
//                          "cr2", opening only data that begins with "RAW"
// Any data opens; a page is 2 x 2 pixels of 24 bits. Data that begins with
// "LIE" decodes into a packed bitmap whose header claims more rows than the
// block holds. Data that begins with "WAIT" makes IDP_GetImageInfo set the
// first event of the two the open record's user value points to and wait
// for the second.
#include "globalmem/GlobalMemory.h"
#include "platform/BitmapRecords.h"
#include "platform/Sync.h"
#include "plugins/interface/PlugInInterface.h"

#include <cstring>
#include <set>
#include <stdexcept>

namespace {

bool g_initialised = false;

#ifdef TEST_RAW
const char kExtensions[] = "cr2\0";
const char kDefaultExtension[] = "cr2";
IDP_FormatInfoS g_row = {IDP_FORMAT_VIEW, MakeFormatCode("CR2"), "Camera RAW images", "CR2", kExtensions,
                         kDefaultExtension, 0x00445566, 8, nullptr};
#else
const char kExtensions[] = "TST\0TEST\0";
const char kDefaultExtension[] = "tst";
IDP_FormatInfoS g_row = {IDP_FORMAT_VIEW, MakeFormatCode("TST"), "Test images", "TST", kExtensions,
                         kDefaultExtension, 0x00112233, 7, "image/x-test"};
#endif
PlugInInfo g_info = {0, 200, "Test decoder", 0, 1, &g_row};
const GUID kKinds[2] = {{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}},
                        {0x44444444, 0x5555, 0x6666, {9, 10, 11, 12, 13, 14, 15, 16}}};

struct OpenImage {
    bool lies = false;
    HANDLE* events = nullptr;   // entered, release
};
// Images still open when the host frees the module are released with it.
std::set<OpenImage*> g_open;

#if TEST_FAULT == 1
// Unmapped but not null, so that the sanitizer lets the processor fault.
volatile int* volatile g_unmapped = reinterpret_cast<int*>(16);
#endif

#if TEST_FAULT == 3
// Volatile, so that neither the recursion nor the frame can be optimised away.
volatile int g_stop = -1;
int Recurse(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == g_stop)
        return frame[0];
    return Recurse(depth + 1) + frame[0];
}
#endif

}  // namespace

PIXORY_PLUGIN_EXPORT std::int32_t IDP_Init(const PlugInInitBlock* block)
{
#ifdef TEST_INIT_FAILS
    (void)block;
    return PI_ERR_GENERAL;
#else
    if (!block)
        return PI_ERR_ARGUMENT;
    g_initialised = true;
    return PI_OK;
#endif
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_Free()
{
    for (OpenImage* image : g_open)
        delete image;
    g_open.clear();
    g_initialised = false;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetPlugInInfo(const void** info)
{
    if (!g_initialised)
        return PI_ERR_GENERAL;
    *info = &g_info;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_OpenImageW(const IDP_OpenInfo* info, void** handle)
{
    if (!g_initialised)
        return PI_ERR_GENERAL;
    if (!info || !handle || !info->data)
        return PI_ERR_ARGUMENT;
#ifdef TEST_RAW
    if (info->size < 3 || std::memcmp(info->data, "RAW", 3) != 0)
        return PI_ERR_BAD_FORMAT;
#endif
    auto* image = new OpenImage;
    image->lies = info->size >= 3 && std::memcmp(info->data, "LIE", 3) == 0;
    if (info->size >= 4 && std::memcmp(info->data, "WAIT", 4) == 0)
        image->events = static_cast<HANDLE*>(info->userValue);
    g_open.insert(image);
    *handle = image;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_CloseImage(void* handle)
{
    auto* image = static_cast<OpenImage*>(handle);
    if (g_open.erase(image) == 0)
        return handle ? PI_ERR_ARGUMENT : PI_OK;
    delete image;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetImageInfo(void* handle, IDP_ImageInfo* info)
{
    if (!handle || !info)
        return PI_ERR_ARGUMENT;
    if (HANDLE* events = static_cast<OpenImage*>(handle)->events) {
        SetEvent(events[0]);
        WaitForSingleObject(events[1], INFINITE);
    }
    info->formatCode = g_row.formatCode;
    info->width = 2;
    info->height = 2;
    info->bitsPerSample = 8;
    info->samplesPerPixel = 3;
    info->pageCount = 1;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetPageInfo(void* handle, std::uint32_t page, IDP_PageInfo* info)
{
    if (!handle || !info)
        return PI_ERR_ARGUMENT;
    if (page > 0)
        return PI_ERR_NO_PAGE;
    info->pageFlags = 1;
    info->width = 2;
    info->height = 2;
    return PI_OK;
}

#ifndef TEST_NO_DECODE
PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecode(void* handle, const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (!handle || !params || !page)
        return PI_ERR_ARGUMENT;
#if TEST_FAULT == 1
    *g_unmapped = 1;
#elif TEST_FAULT == 2
    throw std::runtime_error("decoder failure");
#elif TEST_FAULT == 3
    return Recurse(0);
#endif
    constexpr SIZE_T kStride = 8;  // 2 pixels of 3 bytes, padded to 4
    const SIZE_T size = sizeof(BITMAPINFOHEADER) + 2 * kStride;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
    if (!block)
        return PI_ERR_NO_MEMORY;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 2;
    header->biHeight = static_cast<OpenImage*>(handle)->lies ? 4000 : 2;
    header->biPlanes = 1;
    header->biBitCount = 24;
    GlobalUnlock(block);
    page->packedDib = block;
    return PI_OK;
}
#endif

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetSupportedMetadata(std::uint32_t formatCode, std::int32_t* count,
                                                           const GUID** kinds)
{
    const bool known = formatCode == g_row.formatCode;
    *count = known ? 2 : 0;
    *kinds = known ? kKinds : nullptr;
    return PI_OK;
}

#ifdef TEST_ERROR_ACTIONS
PIXORY_PLUGIN_EXPORT std::uint32_t IDP_ErrorHandler(std::uint32_t* /*quiet*/)
{
    return TEST_ERROR_ACTIONS;
}
#endif
