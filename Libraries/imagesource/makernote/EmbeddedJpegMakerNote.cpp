#include "imagesource/makernote/EmbeddedJpegMakerNote.h"

#include "imagesource/image/Image.h"
#include "metadata/exif/ExifReader.h"
#include "metadata/makernotes/MakerNoteReader.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"

#include <algorithm>
#include <new>

namespace {

// The first item of a kind in the current page's list, as a list of its own
// (the caller releases it); null when the page has none.
CMetadataList* KindList(Image& image, const GUID& kind)
{
    return image.GetMetadataList(image.GetCurrentPage(), 1, &kind);
}

}  // namespace

void ReadMakerNoteFromEmbeddedJpeg(const BYTE* data, std::uint32_t size, BYTE** note, std::uint32_t* length,
                                   std::int32_t* offset, BOOL* littleEndian)
{
    if (data == nullptr || size == 0 || note == nullptr || length == nullptr || offset == nullptr)
        return;
    const std::shared_ptr<Image> image = Image::CreateFromMemory(L"embed.jpg", data, size, false);
    if (!image)
        return;
    CMetadataList* exifList = KindList(*image, MetadataKindGuid::Exif);
    if (exifList == nullptr)
        return;
    CMetadataItem* exifItem = exifList->GetCount() == 1 ? exifList->GetAt(0) : nullptr;
    std::vector<BYTE> tiff;
    if (exifItem != nullptr) {
        tiff = exifItem->Bytes();
        exifItem->Release();
    }
    exifList->Release();
    ExifMetadata table;
    if (tiff.empty() || !ReadExifBlock(tiff.data(), tiff.size(), table))
        return;
    const MetadataTagEntry* entry = table.FindEntry(37500);
    if (entry == nullptr)
        return;

    bool offsetKnown = false;
    if (CMetadataList* offsets = image->GetMetadataList(0, 1, &MetadataKindGuid::MakerNoteOffset)) {
        if (offsets->GetCount() == 1) {
            CMetadataItem* item = offsets->GetAt(0);
            if (item->Size() >= 4) {
                const BYTE* b = item->Data();
                *offset = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                                    std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
                offsetKnown = true;
            }
            item->Release();
        }
        offsets->Release();
    }
    // The decoders here give no offset item; the note's place in the EXIF
    // block is what its TIFF-relative offsets need.
    std::uint32_t where = 0, found = 0;
    if (!offsetKnown && LocateMakerNoteInTiff(tiff.data(), tiff.size(), where, found))
        *offset = static_cast<std::int32_t>(where);

    if (littleEndian)
        *littleEndian = tiff[0] == 'I' ? TRUE : FALSE;
    *length = entry->ByteCount();
    if (*length > 0) {
        *note = new (std::nothrow) BYTE[*length];
        if (*note == nullptr)
            *length = 0;
        else
            std::copy(entry->Data(), entry->Data() + entry->ByteCount(), *note);
    }
}
