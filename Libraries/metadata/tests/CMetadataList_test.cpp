#include "metadata/exif/ExifReader.h"
#include "metadata/iptc/IptcMetadata.h"
#include "metadata/model/CMetadataItem.h"
#include "metadata/model/CMetadataList.h"
#include "metadata/model/MetadataKinds.h"
#include "plugins/host/ID_PlugIn.h"
#include "metadata/tests/MetadataFixtures.h"
#include "plugins/tests/TestModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

CMetadataItem* TextItem(const GUID& kind, const std::string& text)
{
    return new CStringMetadataItem(kind, text);
}

std::string TextOf(const CMetadataItem* item)
{
    return std::string(item->Bytes().begin(), item->Bytes().end());
}

// Holds the list's reference for the test's lifetime.
struct ListHolder {
    CMetadataList* list = new CMetadataList;
    ~ListHolder() { list->Release(); }
};

void AddAndRelease(CMetadataList* list, CMetadataItem* item)
{
    EXPECT_TRUE(list->Add(item));
    item->Release();
}

TEST(CMetadataList, AddReplacesTheKindAndTheListKeepsItsOwnReferences)
{
    ListHolder holder;
    CMetadataList* list = holder.list;
    AddAndRelease(list, TextItem(MetadataKindGuid::Comment, "first"));
    AddAndRelease(list, TextItem(MetadataKindGuid::Exif, "exif"));
    AddAndRelease(list, TextItem(MetadataKindGuid::Comment, "second"));
    ASSERT_EQ(list->GetCount(), 2);

    CMetadataItem* comment = FindMetadataItem(list, MetadataKindGuid::Comment);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(TextOf(comment), "second");
    EXPECT_EQ(list->RemoveType(MetadataKindGuid::Comment), 1);
    EXPECT_FALSE(list->HoldsKind(MetadataKindGuid::Comment));
    EXPECT_EQ(TextOf(comment), "second");  // the caller's reference keeps it
    comment->Release();

    EXPECT_EQ(list->GetAt(1), nullptr);
    EXPECT_EQ(list->GetAt(-1), nullptr);
    EXPECT_EQ(FindMetadataItem(list, MetadataKindGuid::Xmp), nullptr);

    ListHolder other;
    AddAndRelease(other.list, TextItem(MetadataKindGuid::Exif, "other exif"));
    AddAndRelease(other.list, TextItem(MetadataKindGuid::Xmp, "xmp"));
    list->MergeMissing(*other.list);
    ASSERT_EQ(list->GetCount(), 2);
    CMetadataItem* exif = FindMetadataItem(list, MetadataKindGuid::Exif);
    EXPECT_EQ(TextOf(exif), "exif");  // present kinds are not replaced
    exif->Release();
    EXPECT_TRUE(list->HoldsKind(MetadataKindGuid::Xmp));
}

TEST(CMetadataList, ANestedListThatHoldsItsParentOrGoesTooDeepIsRefused)
{
    ListHolder holder;
    CMetadataList* list = holder.list;
    auto* self = new CMetadataItem(MetadataKindGuid::NestedList, list);
    EXPECT_FALSE(list->Add(self));
    self->Release();
    EXPECT_EQ(list->GetCount(), 0);

    // A chain one level deeper than allowed.
    CMetadataList* chain = new CMetadataList;
    for (int depth = 0; depth < MD_MAX_NESTING; ++depth) {
        CMetadataList* outer = new CMetadataList;
        AddAndRelease(outer, new CMetadataItem(MetadataKindGuid::NestedList, chain));
        chain->Release();
        chain = outer;
    }
    auto* deep = new CMetadataItem(MetadataKindGuid::NestedList, chain);
    chain->Release();
    EXPECT_FALSE(list->Add(deep));
    deep->Release();
    EXPECT_EQ(list->GetCount(), 0);
}

TEST(CMetadataList, SplitsItsExifAndIptcItemsIntoTables)
{
    using namespace metadata_fixtures;
    ListHolder holder;
    ExifMetadata* exif = nullptr;
    IptcMetadata* iptc = nullptr;
    holder.list->SplitIntoTables(&exif, &iptc);
    EXPECT_EQ(exif, nullptr);
    EXPECT_EQ(iptc, nullptr);

    AddAndRelease(holder.list, new CMetadataItem(MetadataKindGuid::Exif, BuildTiff(false, {Short(274, {6})})));
    AddAndRelease(holder.list, new CMetadataItem(MetadataKindGuid::Iptc, std::vector<BYTE>{'n', 'o', 't'}));
    holder.list->SplitIntoTables(&exif, &iptc);
    ASSERT_NE(exif, nullptr);
    EXPECT_NE(exif->FindEntry(274), nullptr);
    EXPECT_EQ(iptc, nullptr);  // bytes that are no IIM block
    delete exif;

    AddAndRelease(holder.list, TextItem(MetadataKindGuid::Comment, "a comment"));
    holder.list->SplitIntoTables(&exif, nullptr);
    ASSERT_NE(exif, nullptr);
    ASSERT_NE(exif->FindEntry(kExifCommentPseudoTag), nullptr);
    EXPECT_EQ(exif->FindEntry(kExifCommentPseudoTag)->GetText(), "a comment");
    EXPECT_EQ(exif->GetAt(0)->Tag(), kExifCommentPseudoTag);
    delete exif;
}

TEST(MetadataBoundary, GetItemGivesTheHostsBytesAndRefusesIndexesOutsideTheList)
{
    ListHolder holder;
    AddAndRelease(holder.list, TextItem(MetadataKindGuid::Comment, "text"));
    MD_MetadataList* record = holder.list->Boundary();
    MD_MetadataItem item{};
    ASSERT_EQ(record->GetItem(record, 0, &item), MD_OK);
    EXPECT_EQ(item.kind, MetadataKindGuid::Comment);
    EXPECT_EQ(std::string(static_cast<const char*>(item.data), item.size), "text");
    EXPECT_EQ(record->GetItem(record, 1, &item), MD_ERR_ARGUMENT);
    EXPECT_EQ(record->GetItem(record, -1, &item), MD_ERR_ARGUMENT);
    EXPECT_EQ(record->GetItem(record, 0, nullptr), MD_ERR_ARGUMENT);
}

TEST(CMetadataList, AFileItemHoldsTheFilesBytes)
{
    testing_support::ScopedTempDir dir;
    const std::filesystem::path path = dir.Path() / "profile.icc";
    std::ofstream(path, std::ios::binary) << "ICCDATA";
    CFileMetadataItem item(MetadataKindGuid::IccProfile, path.wstring());
    EXPECT_TRUE(item.Loaded());
    EXPECT_EQ(TextOf(&item), "ICCDATA");
    CFileMetadataItem missing(MetadataKindGuid::IccProfile, (dir.Path() / "none.icc").wstring());
    EXPECT_FALSE(missing.Loaded());
    EXPECT_EQ(missing.Size(), 0u);
}

MD_MetadataItem PlugInItem(const GUID& kind, const void* data, std::uint64_t size)
{
    MD_MetadataItem item{};
    item.structSize = sizeof(item);
    item.kind = kind;
    item.data = data;
    item.size = size;
    return item;
}

TEST(MetadataBoundary, AddCopiesTheBytesAndRefusesRecordsItCannotTrust)
{
    ListHolder holder;
    MD_MetadataList* record = holder.list->Boundary();
    ASSERT_EQ(CMetadataList::FromBoundary(record), holder.list);

    char bytes[] = "plug-in bytes";
    const MD_MetadataItem good = PlugInItem(MetadataKindGuid::Comment, bytes, 13);
    ASSERT_EQ(record->Add(record, &good), MD_OK);
    std::memset(bytes, 'x', sizeof(bytes) - 1);  // the plug-in reuses its buffer
    CMetadataItem* copy = holder.list->GetAt(0);
    EXPECT_EQ(TextOf(copy), "plug-in bytes");
    copy->Release();
    EXPECT_EQ(record->GetCount(record), 1);

    MD_MetadataItem shortRecord = good;
    shortRecord.structSize = 8;
    struct Case {
        const char* what;
        MD_MetadataItem item;
        std::int32_t result;
    };
    const Case cases[] = {
        {"no kind", PlugInItem(GUID{}, bytes, 4), MD_ERR_ARGUMENT},
        {"bytes without data", PlugInItem(MetadataKindGuid::Exif, nullptr, 4), MD_ERR_ARGUMENT},
        {"too many bytes", PlugInItem(MetadataKindGuid::Exif, bytes, MD_MAX_ITEM_BYTES + 1), MD_ERR_TOO_LARGE},
        {"count past the end", PlugInItem(MetadataKindGuid::Exif, bytes, ~0ull), MD_ERR_TOO_LARGE},
        {"short record", shortRecord, MD_ERR_ARGUMENT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(record->Add(record, &c.item), c.result) << c.what;
    }
    EXPECT_EQ(record->Add(record, nullptr), MD_ERR_ARGUMENT);
    EXPECT_EQ(holder.list->GetCount(), 1);

    MD_MetadataList foreign = *record;
    foreign.reserved = 0;
    EXPECT_EQ(record->Add(&foreign, &good), MD_ERR_ARGUMENT);
    EXPECT_EQ(CMetadataList::FromBoundary(&foreign), nullptr);
}

class MetadataModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlugInHostContext& host = HostContext();
        host.initBlock = PlugInInitBlock{};
        host.initBlock.handleExceptions = 1;
        host.initBlock.quiet = 1;
    }

    // The module's answer to IDP_GetMetadataList for an image of these bytes.
    std::int32_t ReadList(ID_PlugIn& module, const char* bytes, CMetadataList* list)
    {
        IDP_OpenInfo info{};
        const std::wstring path = L"/photos/a.tmd";
        info.path = path.c_str();
        info.data = reinterpret_cast<const std::uint8_t*>(bytes);
        info.size = static_cast<std::uint32_t>(std::strlen(bytes));
        void* handle = nullptr;
        if (module.OpenImage(info, &handle) != 0)
            return -1000;
        const std::int32_t result = module.GetMetadataList(handle, 0, 0, nullptr, list->Boundary());
        module.CloseImage(handle);
        return result;
    }
};

TEST_F(MetadataModule, ItemsOutliveTheModuleThatMadeThem)
{
    ListHolder holder;
    {
        ID_PlugIn module(TestModulePath("TD_Metadata"));
        ASSERT_EQ(ReadList(module, "GOOD", holder.list), MD_OK);
        module.Unload();
        ASSERT_FALSE(module.IsLoaded());
    }
    // Every byte is read after the module's data is unmapped; under the
    // sanitizer build a pointer into it would be reported here.
    ASSERT_EQ(holder.list->GetCount(), 4);
    std::string all;
    for (int i = 0; i < holder.list->GetCount(); ++i) {
        CMetadataItem* item = holder.list->GetAt(i);
        all += TextOf(item) + "|";
        if (CMetadataList* nested = item->NestedList()) {
            for (int j = 0; j < nested->GetCount(); ++j) {
                CMetadataItem* child = nested->GetAt(j);
                all += "<" + std::to_string(child->Size()) + ">";
                child->Release();
            }
        }
        item->Release();
    }
    EXPECT_EQ(all, std::string("II*\0\x08\0\0\0\0\0\0\0\0\0|", 15) +
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>|module comment||<14><14>");
}

TEST_F(MetadataModule, CyclicAndOverDeepListsFromAModuleAreRefusedWhole)
{
    ID_PlugIn module(TestModulePath("TD_Metadata"));
    ListHolder holder;
    EXPECT_EQ(ReadList(module, "CYCLE", holder.list), MD_ERR_CYCLE);
    EXPECT_EQ(ReadList(module, "DEEP", holder.list), MD_ERR_TOO_DEEP);
    EXPECT_EQ(holder.list->GetCount(), 0);
}

}  // namespace
