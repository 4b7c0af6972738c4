#include "imagesource/image/ImagePage.h"

#include "globalmem/GlobalMemory.h"
#include "metadata/exif/ExifMetadata.h"
#include "metadata/iptc/IptcMetadata.h"
#include "metadata/model/CMetadataList.h"

ImagePage::~ImagePage()
{
    FreeDecoded();
    if ((info.pageFlags & IDP_PAGE_WANTS_KINDS) && info.kindList)
        GlobalFree(info.kindList);
    SetMetadataList(nullptr);
}

// Palettes and metafiles are not made on this platform yet: an owned handle
// is only forgotten.
void ImagePage::FreeDecoded()
{
    displayDib = CDIBPtr();
    deepDib = CDIBPtr();
    if (flags & kPageOwnsPalette)
        palette = nullptr;
    if (flags & kPageOwnsMetafile)
        metafile = nullptr;
    flags &= ~static_cast<std::uint32_t>(kPageDecoded | kPageOwnsMetafile | kPageOwnsPalette | kPageFlag40 |
                                         kPageFlag80 | kPageFlag100);
}

void ImagePage::SetMetadataList(CMetadataList* list)
{
    if (metadataList)
        metadataList->Release();
    metadataList = list;
}
