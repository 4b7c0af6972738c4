// PNG text and EXIF chunks written after the image data, as some writers
// place them, and damaged ones that must cost only themselves.
#include "CodecTestSupport.h"
#include "TestFiles.h"

#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"

#include <zlib.h>

#include <string>

using namespace codec_test;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Deflated(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    Bytes out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

// A chunk with its length and CRC; `crcDelta` spoils the CRC.
Bytes Chunk(const char* type, const Bytes& body, std::uint32_t crcDelta = 0)
{
    Bytes out;
    const auto length = static_cast<std::uint32_t>(body.size());
    out.insert(out.end(), {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                           static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, out.data() + 4, static_cast<uInt>(body.size() + 4))) + crcDelta;
    out.insert(out.end(), {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                           static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)});
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A small PNG with `chunks` put between its image data and IEND.
Bytes PngEndingWith(const Bytes& chunks, PngFile file = {})
{
    Bytes png = MakePng(file);
    png.insert(png.end() - 12, chunks.begin(), chunks.end());
    return png;
}

const std::string kXmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
const std::string kComment = "written last";

Bytes XmpChunk(bool compressed)
{
    const Bytes head = Concat({Text("XML:com.adobe.xmp"), {0, compressed ? std::uint8_t{1} : std::uint8_t{0}, 0, 0, 0}});
    return Chunk("iTXt", Concat({head, compressed ? Deflated(kXmp) : Text(kXmp)}));
}

class PngTrailingText : public CodecTest {
protected:
    // The bytes of each kind on page 0, as the host's list receives them.
    std::vector<std::pair<GUID, Bytes>> Blocks(const Bytes& png)
    {
        std::vector<std::pair<GUID, Bytes>> blocks;
        CMetadataList* list = new CMetadataList;
        void* handle = nullptr;
        EXPECT_EQ(OpenBytes(png, &handle), 0);
        if (handle) {
            EXPECT_EQ(decoder_->GetMetadataList(handle, 0, 0, nullptr, list->Boundary()), 0);
            decoder_->CloseImage(handle);
        }
        for (const GUID& kind : {MetadataKindGuid::Exif, MetadataKindGuid::Xmp, MetadataKindGuid::Comment}) {
            if (CMetadataItem* item = FindMetadataItem(list, kind)) {
                blocks.push_back({kind, Bytes(item->Bytes().begin(), item->Bytes().end())});
                item->Release();
            }
        }
        list->Release();
        return blocks;
    }

    static std::vector<std::pair<GUID, Bytes>> Only(const GUID& kind, const Bytes& bytes) { return {{kind, bytes}}; }
};

}  // namespace

TEST_F(PngTrailingText, ChunksAfterTheImageDataAreRead)
{
    const Bytes exif = ExifBlock(6);
    const struct {
        const char* name;
        Bytes chunks;
        std::vector<std::pair<GUID, Bytes>> blocks;
    } cases[] = {
        {"iTXt XMP", XmpChunk(false), Only(MetadataKindGuid::Xmp, Text(kXmp))},
        {"compressed iTXt XMP", XmpChunk(true), Only(MetadataKindGuid::Xmp, Text(kXmp))},
        {"tEXt comment", Chunk("tEXt", Concat({Text("Comment"), {0}, Text(kComment)})),
         Only(MetadataKindGuid::Comment, Text(kComment))},
        {"zTXt comment", Chunk("zTXt", Concat({Text("Comment"), {0, 0}, Deflated(kComment)})),
         Only(MetadataKindGuid::Comment, Text(kComment))},
        {"eXIf", Chunk("eXIf", exif), Only(MetadataKindGuid::Exif, exif)},
        {"other keywords are not metadata", Chunk("tEXt", Concat({Text("Author"), {0}, Text("someone")})), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Blocks(PngEndingWith(c.chunks)), c.blocks);
    }

    // The image record lists the kind too, and a palette image keeps its
    // palette for the second pass.
    PngFile palette;
    palette.colorType = 3;
    void* handle = nullptr;
    ASSERT_EQ(OpenBytes(PngEndingWith(XmpChunk(false), palette), &handle), 0);
    IDP_ImageInfo info{};
    info.imageFlags = IDP_IMAGE_WANTS_KINDS;
    ASSERT_EQ(decoder_->GetImageInfo(handle, &info), 0);
    EXPECT_EQ(info.kindCount, 1u);
    GlobalFree(info.kindList);
    decoder_->CloseImage(handle);
}

TEST_F(PngTrailingText, DamagedTrailingChunksCostOnlyThemselves)
{
    const Bytes comment = Chunk("tEXt", Concat({Text("Comment"), {0}, Text(kComment)}));
    Bytes runsPastTheEnd = comment;
    runsPastTheEnd[0] = 0x10;
    const struct {
        const char* name;
        Bytes chunks;
        std::vector<std::pair<GUID, Bytes>> blocks;
    } cases[] = {
        {"bad CRC", Chunk("tEXt", Concat({Text("Comment"), {0}, Text(kComment)}), 1), {}},
        {"bad CRC beside a good chunk", Concat({Chunk("eXIf", {1, 2, 3}, 7), comment}),
         Only(MetadataKindGuid::Comment, Text(kComment))},
        {"length past the end of the file", runsPastTheEnd, {}},
        {"length over the PNG limit", Concat({Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Text("tEXt")}), {}},
        {"zTXt that does not inflate", Chunk("zTXt", Concat({Text("Comment"), {0, 0}, Text("not deflate")})), {}},
        {"tEXt without a keyword end", Chunk("tEXt", Text("Comment")), {}},
        {"truncated header", Bytes{0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = PngEndingWith(c.chunks);
        EXPECT_EQ(Blocks(png), c.blocks);
        EXPECT_EQ(Decode(png).result, 0);
    }
}

TEST_F(PngTrailingText, ABlockBeforeTheImageDataWinsOverOneAfter)
{
    Bytes png = PngEndingWith(Chunk("tEXt", Concat({Text("Comment"), {0}, Text("after")})));
    const Bytes before = Chunk("tEXt", Concat({Text("Comment"), {0}, Text("before")}));
    png.insert(png.begin() + 8 + 25, before.begin(), before.end());  // right after IHDR
    EXPECT_EQ(Blocks(png), Only(MetadataKindGuid::Comment, Text("before")));
}
