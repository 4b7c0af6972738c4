#pragma once
// One page of an image: what the decoder told about it, its metadata list
// (read once) and its decoded buffers.
#include "imaging/buffer/DIBPtr.h"
#include "metadata/exif/ExifMetadata.h"
#include "metadata/iptc/IptcMetadata.h"
#include "metadata/ownfields/ZvkMetadata.h"
#include "plugins/interface/DecoderInterface.h"

#include <cstdint>
#include <memory>

class CMetadataList;

// Page flags.
enum ImagePageFlag : std::uint32_t {
    kPageDecoded = 0x01,
    kPageOwnsMetafile = 0x02,
    kPageOwnsPalette = 0x04,
    kPageVector = 0x10,
    kPageGrey = 0x20,
    kPageFlag40 = 0x40,
    kPageFlag80 = 0x80,
    kPageFlag100 = 0x100,
};

struct ImagePage {
    ImagePage() = default;
    ~ImagePage();
    ImagePage(const ImagePage&) = delete;
    ImagePage& operator=(const ImagePage&) = delete;

    // Releases the buffers and owned handles; information and metadata stay.
    void FreeDecoded();
    void SetMetadataList(CMetadataList* list);

    std::int32_t decodedWidth = 0;
    std::int32_t decodedHeight = 0;
    std::int32_t decodedBitsPerPixel = 0;
    void* palette = nullptr;
    void* metafile = nullptr;
    std::uint32_t flags = 0;
    std::int32_t autoRotated = 0;
    std::int32_t rotation = 0;
    CMetadataList* metadataList = nullptr;   // one reference held
    // Built from the metadata list on first request.
    std::unique_ptr<ExifMetadata> exifTable;
    std::unique_ptr<IptcMetadata> iptcTable;
    std::unique_ptr<ZvkMetadata> ownFieldsTable;
    bool tablesRead = false;
    IDP_PageInfo info{};
    CDIBPtr deepDib;
    CDIBPtr displayDib;
};
