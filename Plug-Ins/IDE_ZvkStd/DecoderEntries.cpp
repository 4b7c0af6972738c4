// The decoder family's entries: each hands the call to the open image's
// decoder, which answers -4 for what its format lacks.
#include "FormatTables.h"
#include "ModuleState.h"
#include "metalist/MetadataListing.h"
#include "metalist/SupportedMetadata.h"

#include "platform/CodePages.h"

#include <string>

namespace {

DecodeImg* Image(void* handle)
{
    return static_cast<DecodeImg*>(handle);
}

// The checks that head every entry taking a handle: 0 when it may go on.
std::int32_t CheckHandle(void* handle)
{
    if (!ModuleInitialised(kDecoderFamily))
        return PI_ERR_GENERAL;
    return handle ? PI_OK : PI_ERR_ARGUMENT;
}

std::int32_t Open(const IDP_OpenInfo* info, void** handle)
{
    if (!ModuleInitialised(kDecoderFamily))
        return PI_ERR_GENERAL;
    if (!info || !handle || !info->data)
        return PI_ERR_ARGUMENT;
    *handle = nullptr;
    for (DecoderOpener open : DecoderOpeners()) {
        if (DecodeImg* image = open(*info)) {
            *handle = image;
            return PI_OK;
        }
    }
    return PI_ERR_CANNOT_OPEN;
}

std::int32_t ColorProfile(void* handle, const IDP_ColorProfileRequest* request, bool wide)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    if (!request || !request->path)
        return PI_ERR_ARGUMENT;
    const std::string path = wide ? WideToUtf8(static_cast<const wchar_t*>(request->path))
                                  : WideToUtf8(AnsiToWide(static_cast<const char*>(request->path)));
    return Image(handle)->GetColorProfile(path);
}

}  // namespace

PIXORY_PLUGIN_EXPORT std::int32_t IDP_OpenImageW(const IDP_OpenInfo* info, void** handle)
{
    return Open(info, handle);
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_OpenImage(const IDP_OpenInfo* info, void** handle)
{
    return Open(info, handle);
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_CloseImage(void* handle)
{
    if (!ModuleInitialised(kDecoderFamily))
        return PI_ERR_GENERAL;
    delete Image(handle);
    return PI_OK;
}

// The flags and the kind list are filled here for every format; the host
// frees the list only when 0x40 comes back, so 0x40 is kept only with it.
PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetImageInfo(void* handle, IDP_ImageInfo* info)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    if (!info)
        return PI_ERR_ARGUMENT;
    const bool wantsKinds = (info->imageFlags & IDP_IMAGE_WANTS_KINDS) != 0;
    info->imageFlags = 0;
    info->kindCount = 0;
    info->kindList = nullptr;
    DecodeImg* image = Image(handle);
    if (const std::int32_t result = image->GetImageInfo(info))
        return result;
    if (info->pageCount > 1)
        info->imageFlags |= IDP_IMAGE_SEVERAL_PAGES;
    if (image->IsAnimated())
        info->imageFlags |= IDP_IMAGE_ANIMATED;
    if (wantsKinds) {
        info->kindList = EmbeddedKindList(image->Embedded(0), &info->kindCount);
        info->imageFlags |= IDP_IMAGE_WANTS_KINDS;
    }
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetPageInfo(void* handle, std::uint32_t page, IDP_PageInfo* info)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    if (!info)
        return PI_ERR_ARGUMENT;
    const bool wantsKinds = (info->pageFlags & IDP_PAGE_WANTS_KINDS) != 0;
    info->pageFlags = 0;
    info->kindCount = 0;
    info->kindList = nullptr;
    DecodeImg* image = Image(handle);
    if (const std::int32_t result = image->GetPageInfo(page, info))
        return result;
    if (image->IsPageGrey(page))
        info->pageFlags |= IDP_PAGE_GREY;
    if (wantsKinds) {
        info->kindList = EmbeddedKindList(image->Embedded(page), &info->kindCount);
        info->pageFlags |= IDP_PAGE_WANTS_KINDS;
    }
    return PI_OK;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_IsAutoRotated(void* handle)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    return Image(handle)->IsAutoRotated() == 0 ? 0 : PI_ERR_GENERAL;
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecode(void* handle, const IDP_DecodeParams* params, IDP_DecodedPage* page)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    if (!params || !page)
        return PI_ERR_ARGUMENT;
    page->packedDib = nullptr;
    return Image(handle)->PageDecode(params, page);
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecodeStart(void* handle, const IDP_DecodeParams* params,
                                                      IDP_DecodeStart* start)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    if (!params || !start)
        return PI_ERR_ARGUMENT;
    return Image(handle)->PageDecodeStart(params, start);
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecodeStep(void* handle, IDP_DecodeStep* step)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    if (!step)
        return PI_ERR_ARGUMENT;
    return Image(handle)->PageDecodeStep(step);
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_PageDecodeStop(void* handle)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    return Image(handle)->PageDecodeStop();
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetColorProfileW(void* handle, const IDP_ColorProfileRequest* request)
{
    return ColorProfile(handle, request, true);
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetColorProfile(void* handle, const IDP_ColorProfileRequest* request)
{
    return ColorProfile(handle, request, false);
}

// The blocks the decoder kept for the page, copied into the host's list.
PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetMetadataList(void* handle, std::uint32_t page, std::int32_t kindCount,
                                                      const GUID* kinds, MD_MetadataList* list)
{
    if (const std::int32_t result = CheckHandle(handle))
        return result;
    return ListEmbeddedMetadata(Image(handle)->Embedded(page), kindCount, kinds, list);
}

PIXORY_PLUGIN_EXPORT std::int32_t IDP_GetSupportedMetadata(std::uint32_t formatCode, std::int32_t* count,
                                                           const GUID** kinds)
{
    if (!ModuleInitialised(kDecoderFamily))
        return PI_ERR_GENERAL;
    if (!count || !kinds)
        return PI_ERR_ARGUMENT;
    SupportedMetadataKinds(formatCode, count, kinds);
    return PI_OK;
}
