// The program's own fields through their XMP form: every own item type
// round-trips, a packet merges into a table, the read-only second
// properties are read, and hostile or foreign packets leave the table alone.
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "metadata/ownfields/OwnFieldXmp.h"
#include "metadata/ownfields/XmpDate.h"
#include "metadata/tables/XmpNamespaces.h"
#include "metadata/xmp/XmpToolkit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class OwnFieldXmpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterProgramXmpNamespaces()); }
    static void TearDownTestSuite() { TerminateXmp(); }

    static std::string Packet(const std::string& attributes, const std::string& elements = {})
    {
        return std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                           "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
                           "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pixory='") +
               kPixoryNamespace + "' " + attributes + ">" + elements + "</rdf:Description></rdf:RDF></x:xmpmeta>";
    }
};

struct OwnValue {
    std::uint32_t type;
    std::wstring text;                  // set through SetText
    std::vector<std::wstring> list;     // set through SetStringList when not empty
    std::wstring expected;              // Text() after the round trip
};

TEST_F(OwnFieldXmpTest, EveryOwnTypeRoundTripsThroughItsXmpForm)
{
    const OwnValue values[] = {
        {kOwnDevelopSettings, L"<settings version=\"1\" exposure=\"0.5\"/>", {}, L"<settings version=\"1\" exposure=\"0.5\"/>"},
        {kOwnCaption, L"Caf\u00e9 & <friends>", {}, L"Caf\u00e9 & <friends>"},
        {kOwnDate, L"2024-05-06T07:08:09", {}, L"2024-05-06T07:08:09"},
        {kOwnAuthor, L"\u00c5sa \u4e2d\u6587", {}, L"\u00c5sa \u4e2d\u6587"},
        {kOwnRating, L"4", {}, L"4"},
        {kOwnTagged, L"1", {}, L"1"},
        {kOwnNotes, L"line one\nline two", {}, L"line one\nline two"},
        {kOwnKeywords, L"", {L"beach", L"sun; sea", L"\u00e9t\u00e9"}, L"beach; sun; sea; \u00e9t\u00e9"},
        {kOwnCategories, L"<Categories><Category name=\"Places\"/></Categories>", {}, L"<Categories><Category name=\"Places\"/></Categories>"},
        {kOwnEdited, L"1", {}, L"1"},
        {kOwnDevelopSettingsUsed, L"<settings used=\"1\"/>", {}, L"<settings used=\"1\"/>"},
        {kOwnGpsLatitudeExists, L"1", {}, L"1"},
        {kOwnGpsLongitudeExists, L"0", {}, L"0"},
        {kOwnColourLabel, L"Red", {}, L"Red"},
        {kOwnCollections, L"<Collections><Collection id=\"7\"/></Collections>", {}, L"<Collections><Collection id=\"7\"/></Collections>"},
        {kOwnSnapshots, L"", {L"<snap n=\"1\"/>", L"<snap n=\"2\"/>"}, L"<snap n=\"1\"/>; <snap n=\"2\"/>"},
    };
    ZvkMetadata fields;
    for (const OwnValue& v : values) {
        ZvkMetadataEntry& entry = fields.EntryFor(v.type);
        if (v.list.empty())
            entry.SetText(v.text.c_str());
        else
            entry.SetStringList(v.list);
    }
    const std::string packet = OwnFieldsToXmp(fields);
    ASSERT_FALSE(packet.empty());
    EXPECT_NE(packet.find("xmp:Rating"), std::string::npos) << packet;
    EXPECT_NE(packet.find("pixory:rating"), std::string::npos) << packet;
    EXPECT_EQ(packet.find("pixory:rpp"), std::string::npos) << packet;

    ZvkMetadata read;
    ASSERT_TRUE(XmpToOwnFieldItem(packet, read));
    EXPECT_EQ(read.GetCount(), fields.GetCount());
    for (const OwnValue& v : values) {
        SCOPED_TRACE(v.type);
        const ZvkMetadataEntry* entry = read.FindEntry(v.type);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Text(), v.expected);
        if (!v.list.empty()) {
            EXPECT_EQ(entry->GetStringList(), v.list);
        }
    }
    std::int64_t rating = 0;
    EXPECT_TRUE(read.FindEntry(kOwnRating)->GetInteger(rating));
    EXPECT_EQ(rating, 4);
    SYSTEMTIME date{};
    EXPECT_TRUE(read.FindEntry(kOwnDate)->GetDate(date));
    EXPECT_EQ(date.wYear, 2024);
    EXPECT_EQ(date.wSecond, 9);
}

TEST_F(OwnFieldXmpTest, APacketMergesIntoTheTableAndReadsTheSecondProperties)
{
    ZvkMetadata fields;
    fields.EntryFor(kOwnCaption).SetText(L"kept");
    fields.EntryFor(kOwnRating).SetInteger(1);
    // Only the second properties of the rating and develop-settings rows.
    ASSERT_TRUE(XmpToOwnFieldItem(Packet("pixory:rating='5' pixory:rpp='raw settings' pixory:tagged='1'"), fields));
    EXPECT_EQ(fields.GetCount(), 4);
    EXPECT_EQ(fields.FindEntry(kOwnCaption)->Text(), L"kept");
    EXPECT_EQ(fields.FindEntry(kOwnRating)->Text(), L"5");
    EXPECT_EQ(fields.FindEntry(kOwnDevelopSettings)->Text(), L"raw settings");
    EXPECT_EQ(fields.FindEntry(kOwnTagged)->Text(), L"1");

    // The first property wins over the second.
    ASSERT_TRUE(XmpToOwnFieldItem(Packet("xmp:Rating='2' pixory:rating='5'"), fields));
    EXPECT_EQ(fields.FindEntry(kOwnRating)->Text(), L"2");
}

TEST_F(OwnFieldXmpTest, RefusedOrForeignPacketsLeaveTheTableAlone)
{
    const std::string packets[] = {
        "<?xml version='1.0'?><!DOCTYPE x [<!ENTITY a 'aaaa'>]>" + Packet("pixory:caption='&a;'"),
        "not xml at all",
        Packet("pixory:caption='unclosed'").substr(0, 120),
    };
    for (const std::string& packet : packets) {
        ZvkMetadata fields;
        fields.EntryFor(kOwnCaption).SetText(L"kept");
        EXPECT_FALSE(XmpToOwnFieldItem(packet, fields)) << packet;
        EXPECT_EQ(fields.GetCount(), 1);
        EXPECT_EQ(fields.FindEntry(kOwnCaption)->Text(), L"kept");
    }
    // Properties of other schemas are not own fields.
    ZvkMetadata fields;
    EXPECT_TRUE(XmpToOwnFieldItem(Packet("xmp:CreatorTool='other program'"), fields));
    EXPECT_EQ(fields.GetCount(), 0);
}

TEST_F(OwnFieldXmpTest, ValuesThatDoNotFitTheirTypeLeaveTheEntryEmpty)
{
    ZvkMetadata fields;
    ASSERT_TRUE(XmpToOwnFieldItem(Packet("pixory:rating='four' pixory:datetime='2024-02-30T10:00:00'"), fields));
    ASSERT_NE(fields.FindEntry(kOwnRating), nullptr);
    EXPECT_TRUE(fields.FindEntry(kOwnRating)->IsEmpty());
    EXPECT_TRUE(fields.FindEntry(kOwnDate)->IsEmpty());
    // An empty entry is not written.
    EXPECT_EQ(OwnFieldsToXmp(fields).find("pixory:rating"), std::string::npos);
}

TEST_F(OwnFieldXmpTest, TheOwnFieldsItemCarriesTheTableThroughAList)
{
    ZvkMetadata fields;
    fields.EntryFor(kOwnKeywords).SetStringList({L"one", L"two"});
    fields.EntryFor(kOwnColourLabel).SetText(L"Blue");
    CMetadataList* list = new CMetadataList;
    auto* item = new CZvkMetadataItem(fields);
    ASSERT_TRUE(list->Add(item));
    item->Release();
    CMetadataItem* found = FindMetadataItem(list, MetadataKindGuid::OwnFields);
    ASSERT_NE(found, nullptr);
    std::unique_ptr<ZvkMetadata> read(CZvkMetadataItem::ReadTable(*found));
    found->Release();
    list->Release();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FindEntry(kOwnKeywords)->GetStringList(), (std::vector<std::wstring>{L"one", L"two"}));
    EXPECT_EQ(read->FindEntry(kOwnColourLabel)->Text(), L"Blue");
}

TEST_F(OwnFieldXmpTest, AListsOwnFieldsComeFromItsOwnItemElseFromItsXmp)
{
    const auto packetItem = [](const GUID& kind, const std::string& packet) {
        return new CMetadataItem(kind, std::vector<BYTE>(packet.begin(), packet.end()));
    };
    struct Case {
        const char* what;
        std::vector<std::pair<GUID, std::string>> items;
        const wchar_t* caption;   // null: no table
    };
    const Case cases[] = {
        {"own item", {{MetadataKindGuid::OwnFields, Packet("pixory:caption='own'")}}, L"own"},
        {"own item before XMP",
         {{MetadataKindGuid::Xmp, Packet("pixory:caption='xmp'")}, {MetadataKindGuid::OwnFields, Packet("pixory:caption='own'")}},
         L"own"},
        {"XMP with own properties", {{MetadataKindGuid::Xmp, Packet("pixory:caption='xmp'")}}, L"xmp"},
        {"XMP without own properties", {{MetadataKindGuid::Xmp, Packet("xmp:CreatorTool='x'")}}, nullptr},
        {"neither", {{MetadataKindGuid::Comment, "text"}}, nullptr},
        {"own item that does not parse, XMP that does",
         {{MetadataKindGuid::OwnFields, "garbage"}, {MetadataKindGuid::Xmp, Packet("pixory:caption='xmp'")}}, L"xmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMetadataList* list = new CMetadataList;
        for (const auto& [kind, packet] : c.items) {
            CMetadataItem* item = packetItem(kind, packet);
            list->Add(item);
            item->Release();
        }
        std::unique_ptr<ZvkMetadata> table(SplitOwnFieldTable(list));
        list->Release();
        if (c.caption == nullptr) {
            EXPECT_EQ(table, nullptr);
            continue;
        }
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->FindEntry(kOwnCaption)->Text(), c.caption);
    }
}

TEST(XmpDate, ParsesTheXmpDateFormsAndRefusesImpossibleDates)
{
    struct Case { const char* text; bool ok; WORD year, month, day, hour, minute, second, ms; };
    const Case cases[] = {
        {"2024", true, 2024, 1, 1, 0, 0, 0, 0},
        {"2024-05", true, 2024, 5, 1, 0, 0, 0, 0},
        {"2024-05-06T07:08", true, 2024, 5, 6, 7, 8, 0, 0},
        {"2024-05-06T07:08:09.25+02:00", true, 2024, 5, 6, 7, 8, 9, 250},
        {"2024-02-29T23:59:59Z", true, 2024, 2, 29, 23, 59, 59, 0},
        {"2023-02-29", false, 0, 0, 0, 0, 0, 0, 0},
        {"2024-13-01", false, 0, 0, 0, 0, 0, 0, 0},
        {"2024-05-06T24:00", false, 0, 0, 0, 0, 0, 0, 0},
        {"2024-05-06T07:08:09+2", false, 0, 0, 0, 0, 0, 0, 0},
        {"2024-5-6", false, 0, 0, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0, 0, 0},
        {"20240506", false, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SYSTEMTIME t{};
        t.wYear = 1;
        EXPECT_EQ(ParseXmpDate(c.text, t), c.ok);
        if (!c.ok) {
            EXPECT_EQ(t.wYear, 1);
            continue;
        }
        EXPECT_EQ(t.wYear, c.year);
        EXPECT_EQ(t.wMonth, c.month);
        EXPECT_EQ(t.wDay, c.day);
        EXPECT_EQ(t.wHour, c.hour);
        EXPECT_EQ(t.wMinute, c.minute);
        EXPECT_EQ(t.wSecond, c.second);
        EXPECT_EQ(t.wMilliseconds, c.ms);
    }
}

}  // namespace
