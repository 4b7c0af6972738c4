// A decoder module for the image object's tests that delivers its picture
// in every line order a decoder may choose. It opens data of the form
//   "STEP", delivery flags (1 rows top first, 2 rows bottom first, 4 columns
//   left first, 8 columns right first, 16 rows in any order; with 32 the
//   second step has no data, with 64 it names rows below the picture),
//   grey (0/1),
//   width, height  (one byte each)
// as a page of 24-bit colour or 8-bit grey whose pixels follow Value(). The
// image's kind list names the comment kind; the page says whether it is grey.
// The page's metadata list holds an audio item of kAudio and a nested list
// that holds a comment item.
#include "globalmem/GlobalMemory.h"
#include "metadata/model/MetadataKinds.h"
#include "platform/BitmapRecords.h"
#include "plugins/interface/PlugInInterface.h"

#include <cstring>
#include <set>
#include <vector>

namespace {

bool g_initialised = false;
const char kExtensions[] = "stp\0";
const char kDefaultExtension[] = "stp";
IDP_FormatInfoS g_row = {IDP_FORMAT_VIEW, MakeFormatCode("STP"), "Step test images", "STP", kExtensions,
                         kDefaultExtension, 0x00102030, 7, nullptr};
PlugInInfo g_info = {0, 200, "Step test decoder", 0, 1, &g_row};

struct StepImage {
    std::uint8_t flags = 1;
    bool grey = false;
    int width = 0;
    int height = 0;
    int lines = 0;        // lines delivered so far
    std::vector<std::uint8_t> line;
};
std::set<StepImage*> g_open;
const char kAudio[] = "RIFF audio bytes";
const char kNestedComment[] = "nested";

std::uint8_t Value(int x, int y, int channel)
{
    return static_cast<std::uint8_t>(x * 40 + y * 7 + channel * 90);
}

int Bytes(const StepImage& image)
{
    return image.grey ? 1 : 3;
}

void FillPixel(const StepImage& image, int x, int y, std::uint8_t* out)
{
    for (int c = 0; c < Bytes(image); ++c)
        out[c] = Value(x, y, c);
}

int LineCount(const StepImage& image)
{
    return (image.flags & 0x0C) ? image.width : image.height;
}

// Rows in any order: the even rows first, then the odd ones.
int AnyOrderRow(const StepImage& image, int n)
{
    const int evens = (image.height + 1) / 2;
    return n < evens ? 2 * n : 2 * (n - evens) + 1;
}

}  // namespace

PIXORY_PLUGIN_EXPORT std::int32_t IDP_Init(const PlugInInitBlock* block)
{
    if (!block)
        return PI_ERR_ARGUMENT;
    g_initialised = true;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_Free()
{
    for (StepImage* image : g_open)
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
    if (!g_initialised || !info || !handle || !info->data)
        return PI_ERR_ARGUMENT;
    if (info->size < 8 || std::memcmp(info->data, "STEP", 4) != 0 || info->data[6] == 0 || info->data[7] == 0)
        return PI_ERR_BAD_FORMAT;
    auto* image = new StepImage;
    image->flags = info->data[4];
    image->grey = info->data[5] != 0;
    image->width = info->data[6];
    image->height = info->data[7];
    g_open.insert(image);
    *handle = image;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_CloseImage(void* handle)
{
    auto* image = static_cast<StepImage*>(handle);
    if (g_open.erase(image) == 0)
        return PI_ERR_ARGUMENT;
    delete image;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetImageInfo(void* handle, IDP_ImageInfo* info)
{
    if (!handle || !info)
        return PI_ERR_ARGUMENT;
    const auto* image = static_cast<StepImage*>(handle);
    info->formatCode = g_row.formatCode;
    info->width = static_cast<std::uint32_t>(image->width);
    info->height = static_cast<std::uint32_t>(image->height);
    info->bitsPerSample = 8;
    info->samplesPerPixel = image->grey ? 1 : 3;
    info->pageCount = 1;
    if (info->imageFlags & IDP_IMAGE_WANTS_KINDS) {
        HGLOBAL list = GlobalAlloc(GMEM_FIXED, sizeof(GUID));
        if (!list)
            return PI_ERR_NO_MEMORY;
        std::memcpy(GlobalLock(list), &MetadataKindGuid::Comment, sizeof(GUID));
        GlobalUnlock(list);
        info->kindList = list;
        info->kindCount = 1;
    }
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetPageInfo(void* handle, std::uint32_t page, IDP_PageInfo* info)
{
    if (!handle || !info)
        return PI_ERR_ARGUMENT;
    if (page > 0)
        return PI_ERR_NO_PAGE;
    const auto* image = static_cast<StepImage*>(handle);
    info->pageFlags = image->grey ? 0x02 : 0;
    info->width = static_cast<std::uint32_t>(image->width);
    info->height = static_cast<std::uint32_t>(image->height);
    info->bitsPerSample = 8;
    info->samplesPerPixel = image->grey ? 1 : 3;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecode(void* handle, const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (!handle || !params || !page)
        return PI_ERR_ARGUMENT;
    const auto* image = static_cast<StepImage*>(handle);
    const int colours = image->grey ? 256 : 0;
    const SIZE_T stride = ((static_cast<SIZE_T>(image->width) * Bytes(*image)) + 3) & ~SIZE_T(3);
    const SIZE_T size = sizeof(BITMAPINFOHEADER) + 4 * colours + stride * image->height;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
    if (!block)
        return PI_ERR_NO_MEMORY;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = image->width;
    header->biHeight = image->height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(8 * Bytes(*image));
    header->biClrUsed = static_cast<DWORD>(colours);
    auto* palette = reinterpret_cast<std::uint8_t*>(header + 1);
    for (int i = 0; i < colours; ++i)
        palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = static_cast<std::uint8_t>(i);
    std::uint8_t* pixels = palette + 4 * colours;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            FillPixel(*image, x, y, pixels + (image->height - 1 - y) * stride + x * Bytes(*image));
    GlobalUnlock(block);
    page->packedDib = block;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecodeStart(void* handle, const IDP_DecodeParams* params,
                                                      IDP_DecodeStart* start)
{
    if (!handle || !params || !start)
        return PI_ERR_ARGUMENT;
    auto* image = static_cast<StepImage*>(handle);
    const bool columns = (image->flags & 0x0C) != 0;
    start->deliveryFlags = image->flags & 0x1F;
    start->width = static_cast<std::uint32_t>(columns ? image->height : image->width);
    start->height = static_cast<std::uint32_t>(columns ? image->width : image->height);
    start->bitsPerPixel = static_cast<std::uint32_t>(8 * Bytes(*image));
    start->paletteSize = image->grey ? 256 : 0;
    for (std::uint32_t i = 0; i < start->paletteSize; ++i)
        start->palette[4 * i] = start->palette[4 * i + 1] = start->palette[4 * i + 2] = static_cast<std::uint8_t>(i);
    image->lines = 0;
    image->line.assign(static_cast<std::size_t>(start->width) * Bytes(*image) + 4, 0);
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecodeStep(void* handle, IDP_DecodeStep* step)
{
    if (!handle || !step)
        return PI_ERR_ARGUMENT;
    auto* image = static_cast<StepImage*>(handle);
    const int total = LineCount(*image);
    if (image->lines >= total)
        return PI_ERR_GENERAL;
    const int n = image->lines++;
    int deliveredRow = n;
    if (image->flags & 0x01) {
        for (int x = 0; x < image->width; ++x)
            FillPixel(*image, x, n, &image->line[x * Bytes(*image)]);
    } else if (image->flags & 0x02) {
        deliveredRow = image->height - 1 - n;
        for (int x = 0; x < image->width; ++x)
            FillPixel(*image, x, deliveredRow, &image->line[x * Bytes(*image)]);
    } else if (image->flags & 0x0C) {
        const int column = (image->flags & 0x04) ? n : image->width - 1 - n;
        for (int y = 0; y < image->height; ++y)
            FillPixel(*image, column, y, &image->line[y * Bytes(*image)]);
    } else {
        deliveredRow = AnyOrderRow(*image, n);
        for (int x = 0; x < image->width; ++x)
            FillPixel(*image, x, deliveredRow, &image->line[x * Bytes(*image)]);
    }
    const bool columns = (image->flags & 0x0C) != 0;
    step->left = 0;
    step->top = deliveredRow;
    step->right = columns ? image->height : image->width;
    step->bottom = deliveredRow + 1;
    step->rows = image->line.data();
    step->done = static_cast<std::uint32_t>(n + 1);
    step->total = static_cast<std::uint32_t>(total);
    step->done2 = step->done;
    step->total2 = step->total;
    if (n == 1 && (image->flags & 0x20))
        step->rows = nullptr;
    if (n == 1 && (image->flags & 0x40))
        step->bottom = (columns ? image->width : image->height) + 3;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecodeStop(void* handle)
{
    return handle ? PI_OK : PI_ERR_ARGUMENT;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetMetadataList(void* handle, std::uint32_t page, std::int32_t /*kindCount*/,
                                                      const GUID* /*kinds*/, MD_MetadataList* list)
{
    if (!handle || !list || page > 0)
        return PI_ERR_ARGUMENT;
    MD_MetadataItem audio{};
    audio.structSize = sizeof audio;
    audio.kind = MetadataKindGuid::Audio;
    audio.data = kAudio;
    audio.size = sizeof kAudio - 1;
    MD_MetadataItem comment{};
    comment.structSize = sizeof comment;
    comment.kind = MetadataKindGuid::Comment;
    comment.data = kNestedComment;
    comment.size = sizeof kNestedComment - 1;
    const MD_MetadataItem* children[] = {&comment};
    MD_MetadataItem nested{};
    nested.structSize = sizeof nested;
    nested.kind = MetadataKindGuid::NestedList;
    nested.children = children;
    nested.childCount = 1;
    if (list->Add(list, &audio) != 0 || list->Add(list, &nested) != 0)
        return PI_ERR_GENERAL;
    return PI_OK;
}
