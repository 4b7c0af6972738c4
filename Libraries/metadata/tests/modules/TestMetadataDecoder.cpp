// A decoder module that hands the host metadata items from its own static
// data, so that a test can unload it and then read what the host kept.
// The open data chooses what IDP_GetMetadataList adds:
//   "GOOD"   an EXIF, an XMP and a comment item and a nested list of two
//   "CYCLE"  a nested list whose child lists its parent again
//   "DEEP"   nested lists 20 levels deep
// It answers the Add code of the last item it added; "GOOD" then reads the
// items back through GetItem and answers -1 when they differ.
#include "plugins/interface/PlugInInterface.h"

#include <cstring>

namespace {

bool g_initialised = false;

const char kExtensions[] = "TMD\0";
const char kDefaultExtension[] = "tmd";
IDP_FormatInfoS g_row = {IDP_FORMAT_VIEW, MakeFormatCode("TMD"), "Metadata test images", "TMD", kExtensions,
                         kDefaultExtension, 0, 0, "image/x-test-metadata"};
PlugInInfo g_info = {0, 200, "Metadata test decoder", 0, 1, &g_row};

constexpr GUID kExif = {0x51493775, 0xa5b1, 0x4ca7, {0xbb, 0x31, 0x7c, 0x46, 0x85, 0x6d, 0x35, 0xb9}};
constexpr GUID kXmp = {0x3b66f00f, 0x4ad0, 0x11d9, {0xb0, 0x8f, 0x00, 0xe0, 0x18, 0x76, 0x3f, 0x3c}};
constexpr GUID kComment = {0x1fa6ddae, 0x02ff, 0x4e86, {0x9d, 0xaa, 0x64, 0xb7, 0xe4, 0x25, 0x33, 0x39}};
constexpr GUID kNested = {0xbea4fc56, 0xf9a0, 0x43ff, {0x81, 0x91, 0xef, 0x2f, 0x49, 0xf2, 0x90, 0xaf}};

// A TIFF block with no directory entries.
const unsigned char kExifBytes[] = {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const char kXmpText[] = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
const char kCommentText[] = "module comment";

MD_MetadataItem Item(const GUID& kind, const void* data, std::uint64_t size)
{
    MD_MetadataItem item{};
    item.structSize = sizeof(item);
    item.kind = kind;
    item.data = data;
    item.size = size;
    return item;
}

MD_MetadataItem Nested(const MD_MetadataItem* const* children, std::uint32_t count)
{
    MD_MetadataItem item = Item(kNested, nullptr, 0);
    item.children = children;
    item.childCount = count;
    return item;
}

std::int32_t AddGood(MD_MetadataList* list)
{
    const MD_MetadataItem exif = Item(kExif, kExifBytes, sizeof(kExifBytes));
    const MD_MetadataItem xmp = Item(kXmp, kXmpText, sizeof(kXmpText) - 1);
    const MD_MetadataItem comment = Item(kComment, kCommentText, sizeof(kCommentText) - 1);
    const MD_MetadataItem* children[] = {&exif, &comment};
    const MD_MetadataItem nested = Nested(children, 2);
    std::int32_t result = list->Add(list, &exif);
    if (result == 0)
        result = list->Add(list, &xmp);
    if (result == 0)
        result = list->Add(list, &comment);
    if (result == 0)
        result = list->Add(list, &nested);
    // Read back as an encoder would: the first item is the EXIF block.
    MD_MetadataItem first{};
    if (result == 0 && (list->GetItem(list, 0, &first) != 0 || first.size != sizeof(kExifBytes) ||
                        std::memcmp(first.data, kExifBytes, sizeof(kExifBytes)) != 0 ||
                        list->GetItem(list, list->GetCount(list), &first) == 0))
        result = PI_ERR_GENERAL;
    return result;
}

std::int32_t AddCycle(MD_MetadataList* list)
{
    const MD_MetadataItem comment = Item(kComment, kCommentText, sizeof(kCommentText) - 1);
    MD_MetadataItem parent = Nested(nullptr, 0);
    const MD_MetadataItem* childChildren[] = {&comment, &parent};
    const MD_MetadataItem child = Nested(childChildren, 2);
    const MD_MetadataItem* parentChildren[] = {&child};
    parent.children = parentChildren;
    parent.childCount = 1;
    return list->Add(list, &parent);
}

std::int32_t AddDeep(MD_MetadataList* list)
{
    constexpr int kLevels = 20;
    MD_MetadataItem levels[kLevels];
    const MD_MetadataItem* links[kLevels];
    levels[kLevels - 1] = Item(kComment, kCommentText, sizeof(kCommentText) - 1);
    for (int i = kLevels - 2; i >= 0; --i) {
        links[i] = &levels[i + 1];
        levels[i] = Nested(&links[i], 1);
    }
    return list->Add(list, &levels[0]);
}

struct OpenImage {
    char mode[8] = {};
};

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
    if (!info || !handle || !info->data)
        return PI_ERR_ARGUMENT;
    auto* image = new OpenImage;
    std::memcpy(image->mode, info->data, info->size < 7 ? info->size : 7);
    *handle = image;
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_CloseImage(void* handle)
{
    delete static_cast<OpenImage*>(handle);
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetImageInfo(void*, IDP_ImageInfo*)
{
    return PI_ERR_GENERAL;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetPageInfo(void*, std::uint32_t, IDP_PageInfo*)
{
    return PI_ERR_GENERAL;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecode(void*, const IDP_DecodeParams*, IDP_DecodedPage*)
{
    return PI_ERR_GENERAL;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetMetadataList(void* handle, std::uint32_t, std::int32_t, const GUID*,
                                                      MD_MetadataList* list)
{
    const auto* image = static_cast<const OpenImage*>(handle);
    if (!image || !list)
        return PI_ERR_ARGUMENT;
    if (std::strcmp(image->mode, "GOOD") == 0)
        return AddGood(list);
    if (std::strcmp(image->mode, "CYCLE") == 0)
        return AddCycle(list);
    if (std::strcmp(image->mode, "DEEP") == 0)
        return AddDeep(list);
    return PI_ERR_ARGUMENT;
}
