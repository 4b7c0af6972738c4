#include "metadata/exif/ExifReader.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/sidecar/XmpSidecarWriter.h"
#include "metadata/tables/XmpNamespaces.h"
#include "metadata/write/ExifBlockWriter.h"
#include "metadata/write/IptcBlockWriter.h"
#include "metadata/write/MetadataListEdit.h"
#include "metadata/write/XmpPacketWriter.h"
#include "metadata/xmp/XmpPacket.h"
#include "metadata/xmp/XmpToolkit.h"

#include "MetadataFixtures.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace metadata_fixtures;

namespace {

const std::string kMakerNote = "MAKER\0NOTE with offsets into the block 0123456789";

std::vector<BYTE> CameraBlock(bool little)
{
    return BuildTiff(little, {Ascii(0x010F, "Maker"), Ascii(0x0110, "Model X")},
                     {Ascii(0x9003, "2024:05:06 07:08:09"), Undefined(0x927C, kMakerNote), Short(0x8827, {200})},
                     {Ascii(0x0001, "N")});
}

MetadataTagEntry* AsciiEntry(std::uint16_t tag, const char* text)
{
    return new MetadataTagEntry(tag, kExifAscii, text, -1);
}

std::string Text(const ExifMetadata& table, std::uint16_t tag)
{
    const MetadataTagEntry* entry = table.FindEntry(tag);
    return entry ? entry->GetText() : "<none>";
}

std::string PropertyValue(const std::string& packet, const std::string& path)
{
    const std::string values = XmpPropertyValues(packet, path);
    return values.empty() ? "<none>" : values;
}

class XmpToolkitEnvironment : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterProgramXmpNamespaces()); }
    static void TearDownTestSuite() { TerminateXmp(); }
};

}  // namespace

// Both byte orders: the edit lands, the order stays, and the maker note's
// bytes stay where they were.
TEST(ExifBlockWriter, EditKeepsByteOrderAndMakerNoteOffset)
{
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "II" : "MM");
        const std::vector<BYTE> original = CameraBlock(little);
        std::uint32_t makerAt = 0, makerLength = 0;
        ASSERT_TRUE(FindMakerNote(original, makerAt, makerLength));

        ExifMetadata changes;
        changes.AddSorted(AsciiEntry(0x013B, "A. Photographer"));          // new in the first directory
        changes.AddSorted(new MetadataTagEntry(0x0110, kExifUndefined));   // removes Model
        changes.AddSorted(AsciiEntry(kGpsTagBase + 3, "E"));               // GPS longitude reference
        auto* latitude = new MetadataTagEntry(kGpsTagBase + 2, kExifRational);
        latitude->SetRational(48, 1);
        changes.AddSorted(latitude);
        std::vector<BYTE> written;
        ASSERT_EQ(UpdateExifBlock(original, changes, written), ExifWriteResult::kWritten);

        EXPECT_EQ(written[0], little ? 'I' : 'M');
        std::uint32_t newAt = 0, newLength = 0;
        ASSERT_TRUE(FindMakerNote(written, newAt, newLength));
        EXPECT_EQ(newAt, makerAt);
        EXPECT_EQ(std::string(written.begin() + newAt, written.begin() + newAt + newLength), kMakerNote);

        ExifMetadata table;
        ASSERT_TRUE(ReadExifBlock(written.data(), written.size(), table));
        EXPECT_EQ(Text(table, 0x013B), "A. Photographer");
        EXPECT_EQ(Text(table, 0x0110), "<none>");
        EXPECT_EQ(Text(table, 0x010F), "Maker");
        EXPECT_EQ(Text(table, 0x9003), "2024:05:06 07:08:09");
        EXPECT_EQ(Text(table, kGpsTagBase + 1), "N");
        EXPECT_EQ(Text(table, kGpsTagBase + 3), "E");
        double degrees = 0;
        ASSERT_NE(table.FindEntry(kGpsTagBase + 2), nullptr);
        EXPECT_TRUE(table.FindEntry(kGpsTagBase + 2)->GetDouble(0, degrees));
        EXPECT_EQ(degrees, 48.0);
        std::int32_t iso = 0;
        ASSERT_NE(table.FindEntry(0x8827), nullptr);
        EXPECT_TRUE(table.FindEntry(0x8827)->GetInt32(0, iso));
        EXPECT_EQ(iso, 200);
    }
}

TEST(ExifBlockWriter, UnchangedBlockComesBackVerbatimAndMakerNoteEditsAreRefused)
{
    const std::vector<BYTE> original = CameraBlock(false);
    ExifMetadata same;
    same.AddSorted(AsciiEntry(0x010F, "Maker"));
    same.AddSorted(new MetadataTagEntry(0x9286, kExifUndefined));   // removing what is not there
    std::vector<BYTE> out;
    EXPECT_EQ(UpdateExifBlock(original, same, out), ExifWriteResult::kUnchanged);
    EXPECT_EQ(out, original);

    ExifMetadata makerNote;
    makerNote.AddSorted(new MetadataTagEntry(0x927C, kExifUndefined, 4, {1, 2, 3, 4}));
    EXPECT_EQ(UpdateExifBlock(original, makerNote, out), ExifWriteResult::kMakerNoteWouldMove);
}

TEST(ExifBlockWriter, DamagedOrUncarriableBlocksFailCleanly)
{
    std::vector<BYTE> good = CameraBlock(true);
    std::vector<BYTE> selfExif = BuildTiff(true, {Long(0x8769, {8})});
    std::vector<BYTE> unknownType = BuildTiff(true, {Ascii(0x010F, "M")});
    unknownType[12] = 99;   // the first entry's type
    struct Case {
        const char* name;
        std::vector<BYTE> block;
        ExifWriteResult expected;
    } cases[] = {
        {"too short", {'I', 'I', 42}, ExifWriteResult::kBadBlock},
        {"no byte order", {'X', 'X', 42, 0, 8, 0, 0, 0}, ExifWriteResult::kBadBlock},
        {"first directory past the end", {'I', 'I', 42, 0, 0xFF, 0xFF, 0, 0}, ExifWriteResult::kBadBlock},
        {"cut in the middle", std::vector<BYTE>(good.begin(), good.begin() + 20), ExifWriteResult::kBadBlock},
        {"EXIF directory is the first one again", selfExif, ExifWriteResult::kBadBlock},
        {"an entry of an unknown type", unknownType, ExifWriteResult::kUnsupported},
        {"strip offsets into data outside the block", BuildTiff(true, {Long(0x0111, {4000})}),
         ExifWriteResult::kUnsupported},
    };
    ExifMetadata changes;
    changes.AddSorted(AsciiEntry(0x010E, "caption"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> out;
        EXPECT_EQ(UpdateExifBlock(c.block, changes, out), c.expected);
    }
}

TEST(IptcBlockWriter, ReplacesOnlyTheChangedKeysAndKeepsRepeatedOnesInOrder)
{
    const std::vector<BYTE> original =
        BuildIptc({{2, 0, std::string("\0\4", 2)}, {2, 25, "old"}, {2, 25, "older"}, {2, 90, "Paris"}, {2, 120, "cap"}});
    IptcMetadata changes;
    changes.Add(new IptcItem(2, 90, {'L', 'y', 'o', 'n'}));
    changes.Add(new IptcItem(2, 25, {'s', 'e', 'a'}));
    changes.Add(new IptcItem(2, 25, {'s', 'u', 'n'}));
    changes.Add(new IptcItem(2, 120, {}));   // removes the caption
    std::vector<BYTE> out;
    ASSERT_TRUE(UpdateIptcBlock(original, changes, out));
    IptcMetadata table;
    ASSERT_TRUE(ReadIptcBlock(out.data(), out.size(), table));
    std::vector<std::string> values;
    for (const IptcItem* item : table)
        values.push_back(std::to_string(item->Dataset()) + "=" + std::string(item->Bytes().begin(), item->Bytes().end()));
    EXPECT_EQ(values, (std::vector<std::string>{std::string("0=\0\4", 4), "90=Lyon", "25=sea", "25=sun"}));

    IptcMetadata tooLong;
    tooLong.Add(new IptcItem(2, 120, std::vector<BYTE>(40000, 'x')));
    EXPECT_FALSE(UpdateIptcBlock(original, tooLong, out));
}

class XmpWriterTest : public XmpToolkitEnvironment {};

TEST_F(XmpWriterTest, UpdateSetsEachFormAndRemoves)
{
    std::string packet;
    ASSERT_EQ(UpdateXmpPacket("",
                              {{kDublinCoreNamespace, "dc:description", XmpChange::Form::kLangAlt, {"At the sea"}},
                               {kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"3"}},
                               {kDublinCoreNamespace, "dc:subject", XmpChange::Form::kBag, {"sea", "sun"}},
                               {kPhotoshopNamespace, "photoshop:City", XmpChange::Form::kSimple, {"Lyon"}}},
                              XmpPacketForm::kEmbedded, packet),
              XmpWriteResult::kWritten);
    EXPECT_EQ(PropertyValue(packet, "dc:description"), "At the sea");
    EXPECT_EQ(PropertyValue(packet, "xmp:Rating"), "3");
    EXPECT_EQ(PropertyValue(packet, "dc:subject"), "sea|sun");

    std::string changed;
    ASSERT_EQ(UpdateXmpPacket(packet,
                              {{kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"5"}},
                               {kPhotoshopNamespace, "photoshop:City", XmpChange::Form::kRemove, {}}},
                              XmpPacketForm::kEmbedded, changed),
              XmpWriteResult::kWritten);
    EXPECT_EQ(PropertyValue(changed, "xmp:Rating"), "5");
    EXPECT_EQ(PropertyValue(changed, "photoshop:City"), "<none>");
    EXPECT_EQ(PropertyValue(changed, "dc:subject"), "sea|sun");

    EXPECT_EQ(UpdateXmpPacket("<!DOCTYPE x [<!ENTITY a 'b'>]><x/>", {}, XmpPacketForm::kEmbedded, changed),
              XmpWriteResult::kRefused);
}

TEST_F(XmpWriterTest, MergeReplacesWholePropertiesAndKeepsTheRest)
{
    std::string base, overlay, merged;
    ASSERT_EQ(UpdateXmpPacket("",
                              {{kDublinCoreNamespace, "dc:subject", XmpChange::Form::kBag, {"a", "b", "c"}},
                               {kDublinCoreNamespace, "dc:title", XmpChange::Form::kLangAlt, {"Old"}},
                               {kXmpBasicNamespace, "xmp:CreatorTool", XmpChange::Form::kSimple, {"other"}}},
                              XmpPacketForm::kSidecar, base),
              XmpWriteResult::kWritten);
    ASSERT_EQ(UpdateXmpPacket("",
                              {{kDublinCoreNamespace, "dc:subject", XmpChange::Form::kBag, {"z"}},
                               {kDublinCoreNamespace, "dc:title", XmpChange::Form::kLangAlt, {"New"}},
                               {kPixoryNamespace, "pixory:DevelopSettings", XmpChange::Form::kSimple, {"exp=+0.3"}}},
                              XmpPacketForm::kSidecar, overlay),
              XmpWriteResult::kWritten);
    ASSERT_EQ(MergeXmpPackets(base, overlay, XmpPacketForm::kSidecar, merged), XmpWriteResult::kWritten);
    EXPECT_EQ(PropertyValue(merged, "dc:subject"), "z");
    EXPECT_EQ(PropertyValue(merged, "dc:title"), "New");
    EXPECT_NE(merged.find("x-default"), std::string::npos);
    EXPECT_EQ(PropertyValue(merged, "xmp:CreatorTool"), "other");
    EXPECT_EQ(PropertyValue(merged, "pixory:DevelopSettings"), "exp=+0.3");

    // Another program's history: an ordered array of structures.
    const std::string history =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:xmpMM='http://ns.adobe.com/xap/1.0/mm/' "
        "xmlns:stEvt='http://ns.adobe.com/xap/1.0/sType/ResourceEvent#'><xmpMM:History><rdf:Seq>"
        "<rdf:li rdf:parseType='Resource'><stEvt:action>created</stEvt:action></rdf:li>"
        "<rdf:li rdf:parseType='Resource'><stEvt:action>saved</stEvt:action></rdf:li>"
        "</rdf:Seq></xmpMM:History></rdf:Description></rdf:RDF></x:xmpmeta>";
    std::string withHistory;
    ASSERT_EQ(MergeXmpPackets(merged, history, XmpPacketForm::kSidecar, withHistory), XmpWriteResult::kWritten);
    EXPECT_EQ(PropertyValue(withHistory, "xmpMM:History[1]/stEvt:action"), "created");
    EXPECT_EQ(PropertyValue(withHistory, "xmpMM:History[2]/stEvt:action"), "saved");
    EXPECT_EQ(PropertyValue(withHistory, "dc:subject"), "z");
}

TEST_F(XmpWriterTest, StripRemovesTheMaskedPartsOnly)
{
    std::string packet;
    ASSERT_EQ(UpdateXmpPacket("",
                              {{kExifNamespace, "exif:GPSLatitude", XmpChange::Form::kSimple, {"48,0.0N"}},
                               {kPhotoshopNamespace, "photoshop:City", XmpChange::Form::kSimple, {"Lyon"}},
                               {kPixoryNamespace, "pixory:DevelopSettings", XmpChange::Form::kSimple, {"x"}},
                               {kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"2"}}},
                              XmpPacketForm::kEmbedded, packet),
              XmpWriteResult::kWritten);
    auto* list = new CMetadataList();
    auto* xmp = new CMetadataItem(MetadataKindGuid::Xmp, std::vector<BYTE>(packet.begin(), packet.end()));
    auto* exif = new CMetadataItem(MetadataKindGuid::Exif, CameraBlock(true));
    list->Add(xmp);
    list->Add(exif);
    xmp->Release();
    exif->Release();

    CMetadataList* stripped = StripMetadataList(list, kStripExif | kStripOwnFields);
    ASSERT_NE(stripped, nullptr);
    CMetadataItem* emptied = FindMetadataItem(stripped, MetadataKindGuid::Exif);
    ASSERT_NE(emptied, nullptr);
    EXPECT_EQ(emptied->Size(), 0u);
    emptied->Release();
    CMetadataItem* kept = FindMetadataItem(stripped, MetadataKindGuid::Xmp);
    ASSERT_NE(kept, nullptr);
    const std::string reduced(kept->Bytes().begin(), kept->Bytes().end());
    kept->Release();
    EXPECT_EQ(PropertyValue(reduced, "exif:GPSLatitude"), "<none>");
    EXPECT_EQ(PropertyValue(reduced, "pixory:DevelopSettings"), "<none>");
    EXPECT_EQ(PropertyValue(reduced, "photoshop:City"), "Lyon");
    EXPECT_EQ(PropertyValue(reduced, "xmp:Rating"), "2");
    CMetadataItem* original = FindMetadataItem(list, MetadataKindGuid::Exif);   // the input stays as it was
    ASSERT_NE(original, nullptr);
    EXPECT_GT(original->Size(), 0u);
    original->Release();
    stripped->Release();
    list->Release();
}

TEST_F(XmpWriterTest, UpdateListAppliesEveryKindAndRefusesAMovedMakerNote)
{
    auto* list = new CMetadataList();
    auto* exif = new CMetadataItem(MetadataKindGuid::Exif, CameraBlock(true));
    list->Add(exif);
    exif->Release();

    ExifMetadata exifChanges;
    exifChanges.AddSorted(AsciiEntry(0x010E, "caption"));
    IptcMetadata iptcChanges;
    iptcChanges.Add(new IptcItem(2, 90, {'L', 'y', 'o', 'n'}));
    MetadataChanges changes;
    changes.exif = &exifChanges;
    changes.iptc = &iptcChanges;
    changes.xmp = {{kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"4"}}};
    changes.comment = "hello";
    CMetadataList* updated = nullptr;
    ASSERT_EQ(UpdateMetadataList(list, changes, &updated), MetadataEditResult::kOk);
    for (const GUID& kind : {MetadataKindGuid::Exif, MetadataKindGuid::Iptc, MetadataKindGuid::Xmp, MetadataKindGuid::Comment})
        EXPECT_TRUE(updated->HoldsKind(kind));
    updated->Release();

    ExifMetadata makerNote;
    makerNote.AddSorted(new MetadataTagEntry(0x927C, kExifUndefined));
    MetadataChanges moving;
    moving.exif = &makerNote;
    EXPECT_EQ(UpdateMetadataList(list, moving, &updated), MetadataEditResult::kMakerNoteWouldMove);
    EXPECT_EQ(updated, nullptr);
    list->Release();
}

class XmpSidecarWriterTest : public XmpToolkitEnvironment {
protected:
    static CMetadataList* ListWithXmp(const std::vector<XmpChange>& changes)
    {
        std::string packet;
        EXPECT_EQ(UpdateXmpPacket("", changes, XmpPacketForm::kEmbedded, packet), XmpWriteResult::kWritten);
        auto* list = new CMetadataList();
        auto* item = new CMetadataItem(MetadataKindGuid::Xmp, std::vector<BYTE>(packet.begin(), packet.end()));
        list->Add(item);
        item->Release();
        return list;
    }
    static std::string ReadAll(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(XmpSidecarWriterTest, RawFileSidecarIsCreatedThenMergedInto)
{
    testing_support::ScopedTempDir dir;
    const std::filesystem::path raw = dir / "IMG_1.dng";
    std::ofstream(raw) << "not an image the codec writes";
    CMetadataList* first = ListWithXmp({{kDublinCoreNamespace, "dc:description", XmpChange::Form::kLangAlt, {"Sea"}},
                                        {kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"3"}},
                                        {kDublinCoreNamespace, "dc:subject", XmpChange::Form::kBag, {"sea", "sun"}},
                                        {kPixoryNamespace, "pixory:DevelopSettings", XmpChange::Form::kSimple, {"exp=1"}},
                                        {kExifNamespace, "exif:GPSLatitude", XmpChange::Form::kSimple, {"48,30.0N"}},
                                        {kPhotoshopNamespace, "photoshop:City", XmpChange::Form::kSimple, {"Lyon"}}});
    ASSERT_EQ(WriteXmpSidecar(raw.wstring(), first), SidecarWriteResult::kWritten);
    first->Release();
    const std::filesystem::path sidecar = dir / "IMG_1.dng.xmp";
    const std::string written = ReadAll(sidecar);
    EXPECT_EQ(PropertyValue(written, "dc:description"), "Sea");
    EXPECT_EQ(PropertyValue(written, "xmp:Rating"), "3");
    EXPECT_EQ(PropertyValue(written, "dc:subject"), "sea|sun");
    EXPECT_EQ(PropertyValue(written, "pixory:DevelopSettings"), "exp=1");
    EXPECT_EQ(PropertyValue(written, "exif:GPSLatitude"), "48,30.0N");
    EXPECT_EQ(PropertyValue(written, "photoshop:City"), "Lyon");

    CMetadataList* second = ListWithXmp({{kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"5"}}});
    ASSERT_EQ(WriteXmpSidecar(raw.wstring(), second), SidecarWriteResult::kWritten);
    second->Release();
    const std::string merged = ReadAll(sidecar);
    EXPECT_EQ(PropertyValue(merged, "xmp:Rating"), "5");
    EXPECT_EQ(PropertyValue(merged, "photoshop:City"), "Lyon");
}

TEST_F(XmpSidecarWriterTest, SidecarThatDoesNotParseOrMayNotBeWrittenIsLeftAlone)
{
    testing_support::ScopedTempDir dir;
    CMetadataList* list = ListWithXmp({{kXmpBasicNamespace, "xmp:Rating", XmpChange::Form::kSimple, {"1"}}});
    struct Case {
        const char* name;
        std::string contents;
        mode_t mode;
        SidecarWriteResult expected;
    } cases[] = {
        {"not XML", "this is some other program's notes", 0644, SidecarWriteResult::kExistingUnreadable},
        {"entity declarations", "<!DOCTYPE x [<!ENTITY a 'aaaa'>]><x:xmpmeta xmlns:x='adobe:ns:meta/'/>", 0644,
         SidecarWriteResult::kExistingUnreadable},
        {"read-only", "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>", 0444, SidecarWriteResult::kReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path image = dir / (std::string(c.name) + ".nef");
        const std::filesystem::path sidecar = image.string() + ".xmp";
        std::ofstream(sidecar) << c.contents;
        chmod(sidecar.c_str(), c.mode);
        EXPECT_EQ(WriteXmpSidecar(image.wstring(), list), c.expected);
        EXPECT_EQ(ReadAll(sidecar), c.contents);
    }
    list->Release();
}
