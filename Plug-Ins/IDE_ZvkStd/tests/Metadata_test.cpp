// The blocks the decoders find, read back the way the host reads them: its
// own metadata list handed across the module boundary.
#include "CodecTestSupport.h"
#include "TestFiles.h"

#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"

#include <algorithm>
#include <string>

using namespace codec_test;

namespace {

const std::string kXmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
const std::string kComment = "taken at dawn";

struct ListRelease {
    void operator()(CMetadataList* list) const { list->Release(); }
};
using ListPtr = std::unique_ptr<CMetadataList, ListRelease>;

std::vector<std::uint8_t> ItemBytes(const CMetadataList* list, const GUID& kind)
{
    CMetadataItem* item = FindMetadataItem(list, kind);
    if (!item)
        return {};
    std::vector<std::uint8_t> bytes(item->Bytes().begin(), item->Bytes().end());
    item->Release();
    return bytes;
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class Metadata : public CodecTest {
protected:
    // The list of a page of `bytes`, asked with the wanted kinds (all when
    // empty); the entry's result in `result`.
    ListPtr ListOf(const std::vector<std::uint8_t>& bytes, std::uint32_t page, const std::vector<GUID>& wanted,
                   std::int32_t* result)
    {
        ListPtr list(new CMetadataList);
        void* handle = nullptr;
        EXPECT_EQ(OpenBytes(bytes, &handle), 0);
        *result = decoder_->GetMetadataList(handle, page, static_cast<std::int32_t>(wanted.size()),
                                            wanted.empty() ? nullptr : wanted.data(), list->Boundary());
        decoder_->CloseImage(handle);
        return list;
    }

    static std::vector<std::uint8_t> FullJpeg()
    {
        JpegFile file;
        file.orientation = 1;
        file.profile = true;
        file.xmp = kXmp;
        file.comment = kComment;
        return MakeJpeg(file);
    }
};

TEST_F(Metadata, JpegBlocksArriveUnderTheirKindsWithTheirBytes)
{
    std::int32_t result = -99;
    ListPtr list = ListOf(FullJpeg(), 0, {}, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_EQ(ItemBytes(list.get(), MetadataKindGuid::Exif), ExifBlock(1));
    EXPECT_EQ(ItemBytes(list.get(), MetadataKindGuid::Xmp), Bytes(kXmp));
    EXPECT_EQ(ItemBytes(list.get(), MetadataKindGuid::IccProfile), SrgbProfile());
    EXPECT_EQ(ItemBytes(list.get(), MetadataKindGuid::Comment), Bytes(kComment));
    EXPECT_FALSE(list->HoldsKind(MetadataKindGuid::Iptc));
}

TEST_F(Metadata, OnlyTheWantedKindsArriveAndMissingPagesGiveNothing)
{
    struct Case {
        const char* name;
        std::uint32_t page;
        std::vector<GUID> wanted;
        std::vector<GUID> expected;
    };
    const Case cases[] = {
        {"exif", 0, {MetadataKindGuid::Exif}, {MetadataKindGuid::Exif}},
        {"xmp and comment", 0, {MetadataKindGuid::Comment, MetadataKindGuid::Xmp},
         {MetadataKindGuid::Xmp, MetadataKindGuid::Comment}},
        {"a kind the file lacks", 0, {MetadataKindGuid::Iptc}, {}},
        {"a kind no decoder knows", 0, {MetadataKindGuid::Audio}, {}},
        {"a page beyond the file", 3, {}, {}},
    };
    const std::vector<std::uint8_t> jpeg = FullJpeg();
    for (const Case& c : cases) {
        std::int32_t result = -99;
        ListPtr list = ListOf(jpeg, c.page, c.wanted, &result);
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(list->GetCount(), static_cast<int>(c.expected.size())) << c.name;
        for (const GUID& kind : c.expected)
            EXPECT_TRUE(list->HoldsKind(kind)) << c.name;
    }
}

TEST_F(Metadata, UnusableArgumentsAreRefusedWithoutTouchingTheList)
{
    void* handle = nullptr;
    ASSERT_EQ(OpenBytes(FullJpeg(), &handle), 0);
    ListPtr list(new CMetadataList);
    EXPECT_EQ(decoder_->GetMetadataList(handle, 0, 0, nullptr, nullptr), -3);
    EXPECT_EQ(decoder_->GetMetadataList(handle, 0, 2, nullptr, list->Boundary()), -3);
    EXPECT_EQ(decoder_->GetMetadataList(handle, 0, -1, nullptr, list->Boundary()), -3);
    MD_MetadataList shortRecord = *list->Boundary();
    shortRecord.structSize = 8;
    EXPECT_EQ(decoder_->GetMetadataList(handle, 0, 0, nullptr, &shortRecord), -3);
    EXPECT_EQ(list->GetCount(), 0);
    decoder_->CloseImage(handle);
}

TEST_F(Metadata, LayeredPagesGiveTheirTextAsLayeredProperties)
{
    testing_support::ScopedTempDir folder;
    const std::wstring path = (folder / "layers.zvkc").wstring();
    IEP_TargetInfoW target{};
    target.formatCode = MakeFormatCode("ZVKC");
    target.path = path.c_str();
    void* handle = nullptr;
    ASSERT_EQ(encoder_->ImageEncodeStart(1, target, nullptr, &handle), 0);
    const std::vector<std::uint8_t> dib = MakeDib(6, 4, PixelFormatRGB24);
    const char* texts[] = {"<Layer Name=\"Back\"/>", nullptr};
    for (std::uint32_t i = 0; i < 2; ++i)
        ASSERT_EQ(encoder_->ImageEncodePage(handle, i, nullptr, PageOf(dib, texts[i]), nullptr), 0);
    ASSERT_EQ(encoder_->ImageEncodeFinish(handle, 0), 0);

    const std::vector<std::uint8_t> bytes = ReadFileBytes(folder / "layers.zvkc");
    std::int32_t result = -99;
    ListPtr first = ListOf(bytes, 0, {}, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ItemBytes(first.get(), MetadataKindGuid::LayeredProperties), Bytes(texts[0]));
    ListPtr second = ListOf(bytes, 1, {}, &result);
    ASSERT_EQ(result, 0);
    EXPECT_FALSE(second->HoldsKind(MetadataKindGuid::LayeredProperties));
}

// The host keeps the list after the module that filled it is gone (under
// AddressSanitizer a list pointing into the module would fail here).
TEST_F(Metadata, TheListOutlivesTheModule)
{
    std::int32_t result = -99;
    ListPtr list = ListOf(FullJpeg(), 0, {}, &result);
    ASSERT_EQ(result, 0);
    encoder_.reset();
    decoder_.reset();
    EXPECT_EQ(ItemBytes(list.get(), MetadataKindGuid::Xmp), Bytes(kXmp));
    EXPECT_EQ(ItemBytes(list.get(), MetadataKindGuid::Comment), Bytes(kComment));
}

bool HasKind(const std::vector<GUID>& kinds, const GUID& kind)
{
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](const GUID& k) { return std::memcmp(&k, &kind, sizeof(GUID)) == 0; });
}

TEST_F(Metadata, EachFormatRowCarriesTheKindsItsDecoderGives)
{
    struct Case {
        const char* format;
        std::vector<GUID> kinds;
    };
    using namespace MetadataKindGuid;
    const Case cases[] = {
        {"JPG", {Exif, Xmp, Iptc, IccProfile, Comment}},
        {"PNG", {Exif, Xmp, IccProfile, Comment}},
        {"TIFF", {Exif, Xmp, Iptc, IccProfile}},
        {"ZVKC", {Exif, Xmp, Iptc, IccProfile, LayeredProperties}},
        {"BMP", {}},
        {"GIF", {Xmp, Comment}},
    };
    for (const Case& c : cases) {
        const auto& rows = decoder_->Rows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const auto& r) { return r->row.formatCode == MakeFormatCode(c.format); });
        ASSERT_NE(row, rows.end()) << c.format;
        EXPECT_EQ((*row)->kinds.size(), c.kinds.size()) << c.format;
        for (const GUID& kind : c.kinds)
            EXPECT_TRUE(HasKind((*row)->kinds, kind)) << c.format;
    }
}

// The host's list for a page to write: the items of `kinds` with `bytes`.
ListPtr ListWith(const std::vector<std::pair<GUID, std::vector<std::uint8_t>>>& items)
{
    ListPtr list(new CMetadataList);
    for (const auto& [kind, bytes] : items) {
        CMetadataItem* item = new CMetadataItem(kind, std::vector<BYTE>(bytes.begin(), bytes.end()));
        list->Add(item);
        item->Release();
    }
    return list;
}

TEST_F(Metadata, TheWritersCarryThePageMetadataIntoTheFile)
{
    using namespace MetadataKindGuid;
    ListPtr source = ListWith({{Exif, ExifBlock(6)}, {Xmp, Bytes(kXmp)}, {IccProfile, SrgbProfile()},
                               {Comment, Bytes(kComment)}, {Iptc, {0x1c, 2, 5, 0, 1, 'x'}}});
    const std::vector<std::uint8_t> dib = MakeDib(8, 8, PixelFormatRGB24);
    IEP_PageInfoW page = PageOf(dib);
    page.flags = IEP_PAGE_HAS_METADATA;
    page.metadataList = source->Boundary();
    for (const char* format : {"JPG", "PNG"}) {
        std::vector<std::uint8_t> file;
        ASSERT_EQ(EncodeRecord(MakeFormatCode(format), page, nullptr, 64 * 1024, file), 0) << format;
        std::int32_t result = -99;
        ListPtr list = ListOf(file, 0, {}, &result);
        ASSERT_EQ(result, 0) << format;
        EXPECT_EQ(ItemBytes(list.get(), Exif), ExifBlock(6)) << format;
        EXPECT_EQ(ItemBytes(list.get(), Xmp), Bytes(kXmp)) << format;
        EXPECT_EQ(ItemBytes(list.get(), IccProfile), SrgbProfile()) << format;
        EXPECT_EQ(ItemBytes(list.get(), Comment), Bytes(kComment)) << format;
        // The writers name the kinds they write; only JPEG carries IPTC.
        const bool jpeg = std::string(format) == "JPG";
        const std::vector<std::uint8_t> iptc = {0x1c, 2, 5, 0, 1, 'x'};
        EXPECT_EQ(ItemBytes(list.get(), Iptc), jpeg ? iptc : std::vector<std::uint8_t>()) << format;
        std::int32_t count = 0;
        const GUID* kinds = nullptr;
        ASSERT_EQ(encoder_->GetSupportedMetadata(MakeFormatCode(format), &count, &kinds), 0);
        ASSERT_EQ(count, jpeg ? 5 : 4) << format;
        EXPECT_EQ(HasKind(std::vector<GUID>(kinds, kinds + count), Iptc), jpeg) << format;
    }
}

TEST_F(Metadata, APngWithAMalformedProfileIsWrittenWithoutIt)
{
    using namespace MetadataKindGuid;
    ListPtr source = ListWith({{IccProfile, std::vector<std::uint8_t>(300, 0x5a)}, {Comment, Bytes(kComment)}});
    const std::vector<std::uint8_t> dib = MakeDib(8, 8, PixelFormatRGB24);
    IEP_PageInfoW page = PageOf(dib);
    page.flags = IEP_PAGE_HAS_METADATA;
    page.metadataList = source->Boundary();
    std::vector<std::uint8_t> png;
    ASSERT_EQ(EncodeRecord(MakeFormatCode("PNG"), page, nullptr, 64 * 1024, png), 0);
    std::int32_t result = -99;
    ListPtr list = ListOf(png, 0, {}, &result);
    ASSERT_EQ(result, 0);
    EXPECT_FALSE(list->HoldsKind(IccProfile));
    EXPECT_EQ(ItemBytes(list.get(), Comment), Bytes(kComment));
}

TEST_F(Metadata, TheJpegWriterLeavesOutWhatOneMarkerCannotHoldAndIgnoresAnUnflaggedList)
{
    using namespace MetadataKindGuid;
    ListPtr source = ListWith({{Exif, std::vector<std::uint8_t>(70000, 'e')}, {Comment, Bytes(kComment)}});
    const std::vector<std::uint8_t> dib = MakeDib(8, 8, PixelFormatRGB24);
    IEP_PageInfoW page = PageOf(dib);
    page.flags = IEP_PAGE_HAS_METADATA;
    page.metadataList = source->Boundary();
    std::vector<std::uint8_t> jpeg;
    ASSERT_EQ(EncodeRecord(MakeFormatCode("JPG"), page, nullptr, 64 * 1024, jpeg), 0);
    std::int32_t result = -99;
    ListPtr list = ListOf(jpeg, 0, {}, &result);
    ASSERT_EQ(result, 0);
    EXPECT_FALSE(list->HoldsKind(Exif));
    EXPECT_EQ(ItemBytes(list.get(), Comment), Bytes(kComment));

    page.flags = 0;
    ASSERT_EQ(EncodeRecord(MakeFormatCode("JPG"), page, nullptr, 64 * 1024, jpeg), 0);
    list = ListOf(jpeg, 0, {}, &result);
    EXPECT_EQ(list->GetCount(), 0);
}

}  // namespace
