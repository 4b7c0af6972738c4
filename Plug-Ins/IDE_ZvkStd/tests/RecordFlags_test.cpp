// What the image and page records tell the host beside the sizes: the kinds
// of metadata each page carries, several pages, grey pages.
#include "CodecTestSupport.h"
#include "TestFiles.h"

#include "metadata/model/MetadataKinds.h"

#include <set>
#include <tuple>

using namespace codec_test;

namespace {

using KindSet = std::set<std::tuple<std::uint32_t, std::uint16_t, std::uint16_t>>;

KindSet KindsIn(HGLOBAL list, std::uint32_t count)
{
    KindSet kinds;
    if (!list)
        return kinds;
    EXPECT_EQ(GlobalSize(list), count * sizeof(GUID));
    const auto* guids = static_cast<const GUID*>(GlobalLock(list));
    for (std::uint32_t i = 0; i < count; ++i)
        kinds.insert({guids[i].Data1, guids[i].Data2, guids[i].Data3});
    GlobalUnlock(list);
    return kinds;
}

KindSet Kinds(std::initializer_list<GUID> guids)
{
    KindSet kinds;
    for (const GUID& guid : guids)
        kinds.insert({guid.Data1, guid.Data2, guid.Data3});
    return kinds;
}

class RecordFlags : public CodecTest {
protected:
    struct Records {
        IDP_ImageInfo image{};
        std::vector<IDP_PageInfo> pages;
        KindSet imageKinds;
        std::vector<KindSet> pageKinds;
    };

    // Reads the image record and every page record as the host does, asking
    // for the kind lists, and frees the lists it was given.
    Records Read(const std::vector<std::uint8_t>& bytes)
    {
        Records records;
        void* handle = nullptr;
        EXPECT_EQ(OpenBytes(bytes, &handle), 0);
        if (!handle)
            return records;
        records.image.imageFlags = IDP_IMAGE_WANTS_KINDS;
        EXPECT_EQ(decoder_->GetImageInfo(handle, &records.image), 0);
        records.imageKinds = KindsIn(records.image.kindList, records.image.kindCount);
        if (records.image.kindList)
            GlobalFree(records.image.kindList);
        for (std::uint32_t n = 0;; ++n) {
            IDP_PageInfo page{};
            page.pageFlags = IDP_PAGE_WANTS_KINDS;
            if (decoder_->GetPageInfo(handle, n, &page) < 0) {
                EXPECT_EQ(page.kindList, nullptr);
                EXPECT_EQ(page.pageFlags & IDP_PAGE_WANTS_KINDS, 0u);
                break;
            }
            EXPECT_TRUE(page.pageFlags & IDP_PAGE_WANTS_KINDS);
            records.pageKinds.push_back(KindsIn(page.kindList, page.kindCount));
            if (page.kindList)
                GlobalFree(page.kindList);
            records.pages.push_back(page);
        }
        decoder_->CloseImage(handle);
        return records;
    }

    std::vector<std::uint8_t> MultiPage(const char* format, const std::vector<std::vector<std::uint8_t>>& pages,
                                        const std::vector<const char*>& texts = {})
    {
        testing_support::ScopedTempDir folder;
        const std::wstring path = (folder / "pages").wstring();
        IEP_TargetInfoW target{};
        target.formatCode = MakeFormatCode(format);
        target.path = path.c_str();
        void* handle = nullptr;
        EXPECT_EQ(encoder_->ImageEncodeStart(1, target, nullptr, &handle), 0);
        for (std::uint32_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(encoder_->ImageEncodePage(handle, i, nullptr,
                                                PageOf(pages[i], i < texts.size() ? texts[i] : nullptr), nullptr),
                      0);
        EXPECT_EQ(encoder_->ImageEncodeFinish(handle, 0), 0);
        return ReadFileBytes(folder / "pages");
    }
};

}  // namespace

TEST_F(RecordFlags, SinglePageFilesListTheKindsTheyCarryAndFlagGreyPages)
{
    JpegFile full;
    full.orientation = 1;
    full.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
    full.comment = "a comment";
    full.profile = true;
    JpegFile grey;
    grey.components = 1;
    PngFile greyPng;
    PngFile palettePng;
    palettePng.colorType = 3;
    palettePng.profile = true;
    std::vector<std::uint8_t> bmp;
    ASSERT_EQ(Encode(MakeFormatCode("BMP"), MakeDib(4, 4, PixelFormatPalette8), nullptr, bmp), 0);

    using namespace MetadataKindGuid;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        KindSet kinds;
        bool grey;
    } cases[] = {
        {"jpeg with everything", MakeJpeg(full), Kinds({Exif, Xmp, Comment, IccProfile}), false},
        {"plain grey jpeg", MakeJpeg(grey), {}, true},
        {"grey png", MakePng(greyPng), {}, true},
        {"palette png with profile", MakePng(palettePng), Kinds({IccProfile}), false},
        {"palette bmp", bmp, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Records records = Read(c.bytes);
        EXPECT_EQ(records.image.imageFlags & (IDP_IMAGE_SEVERAL_PAGES | IDP_IMAGE_ANIMATED), 0u);
        EXPECT_TRUE(records.image.imageFlags & IDP_IMAGE_WANTS_KINDS);
        EXPECT_EQ(records.imageKinds, c.kinds);
        ASSERT_EQ(records.pages.size(), 1u);
        EXPECT_EQ(records.pageKinds[0], c.kinds);
        EXPECT_EQ((records.pages[0].pageFlags & IDP_PAGE_GREY) != 0, c.grey);
    }
}

TEST_F(RecordFlags, NoListIsHandedOutUnlessAskedFor)
{
    JpegFile file;
    file.comment = "a comment";
    void* handle = nullptr;
    ASSERT_EQ(OpenBytes(MakeJpeg(file), &handle), 0);
    IDP_ImageInfo image{};
    ASSERT_EQ(decoder_->GetImageInfo(handle, &image), 0);
    EXPECT_EQ(image.imageFlags & IDP_IMAGE_WANTS_KINDS, 0u);
    EXPECT_EQ(image.kindList, nullptr);
    EXPECT_EQ(image.kindCount, 0u);
    IDP_PageInfo page{};
    ASSERT_EQ(decoder_->GetPageInfo(handle, 0, &page), 0);
    EXPECT_EQ(page.pageFlags & IDP_PAGE_WANTS_KINDS, 0u);
    EXPECT_EQ(page.kindList, nullptr);
    decoder_->CloseImage(handle);
}

TEST_F(RecordFlags, MultiPageFilesFlagSeveralPagesAndListEachPagesOwnKinds)
{
    const std::vector<std::vector<std::uint8_t>> pages = {
        MakeDib(6, 4, PixelFormatGrey8), MakeDib(6, 4, PixelFormatRGB24), MakeDib(6, 4, PixelFormatPalette8)};
    for (const char* format : {"TIFF", "ZVKC"}) {
        SCOPED_TRACE(format);
        const Records records = Read(MultiPage(format, pages, {nullptr, "<Layer Name=\"Middle\"/>"}));
        EXPECT_EQ(records.image.pageCount, 3u);
        EXPECT_TRUE(records.image.imageFlags & IDP_IMAGE_SEVERAL_PAGES);
        EXPECT_FALSE(records.image.imageFlags & IDP_IMAGE_ANIMATED);
        ASSERT_EQ(records.pages.size(), 3u);
        const bool grey[] = {true, false, false};
        for (std::size_t n = 0; n < 3; ++n)
            EXPECT_EQ((records.pages[n].pageFlags & IDP_PAGE_GREY) != 0, grey[n]) << "page " << n;
        if (std::string(format) == "ZVKC") {
            // The middle page's text is that page's alone.
            EXPECT_EQ(records.pageKinds[1], Kinds({MetadataKindGuid::LayeredProperties}));
            EXPECT_EQ(records.pageKinds[0], records.imageKinds);
            EXPECT_EQ(records.pageKinds[2], records.imageKinds);
        }
    }

    const Records single = Read(MultiPage("TIFF", {pages[1]}));
    EXPECT_EQ(single.image.imageFlags & IDP_IMAGE_SEVERAL_PAGES, 0u);
}
