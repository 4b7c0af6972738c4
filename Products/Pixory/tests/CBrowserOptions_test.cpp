#include "app/options/CBrowserOptions.h"

#include "OptionsTestRegistry.h"
#include "StoredItemIdList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;
using Bytes = std::vector<BYTE>;

class CBrowserOptionsTest : public ::testing::Test {
protected:
    static void WriteBinary(const wchar_t* name, const Bytes& bytes)
    {
        OptionsTestRegistry::Write(HKEY_CURRENT_USER, kProductKey, name, REG_BINARY, bytes);
    }
    static std::vector<std::wstring> History(const CBrowserOptions& options)
    {
        std::vector<std::wstring> entries;
        for (const wchar_t* entry : options.SimpleSearchHistory)
            entries.push_back(entry);
        return entries;
    }

    OptionsTestRegistry m_registry;
};

TEST_F(CBrowserOptionsTest, AnEmptyKeyGivesOneTagNoFolderNoHistoryAndTheFormats)
{
    CBrowserOptions options(kProductKey);
    EXPECT_EQ(options.PreviewPhotoInfo, (std::vector<LONG>{86}));
    EXPECT_FALSE(options.HasDefaultFolder());
    EXPECT_TRUE(History(options).empty());
    EXPECT_EQ(options.OutputCustomDateFormat, L"yyyy/MM/dd");
    EXPECT_EQ(options.OutputCustomTimeFormat, L"HH:mm:ss");

    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"PreviewPhotoInfo").bytes, (Bytes{1, 0, 0, 0, 86, 0, 0, 0}));
    EXPECT_EQ(OptionsTestRegistry::Read(L"DefaultFolderPIDL").bytes, (Bytes{0}));
    EXPECT_EQ(OptionsTestRegistry::Read(L"SimpleSearchHistory").bytes, (Bytes{0, 0}));
    EXPECT_FALSE(OptionsTestRegistry::Read(L"AutoOpenPX").present);
}

TEST_F(CBrowserOptionsTest, PreviewPhotoInfoLoadsOnlyTheTagsItHolds)
{
    struct Case {
        const char* label;
        Bytes stored;
        std::vector<LONG> expected;
    };
    const Case cases[] = {
        {"two tags", {2, 0, 0, 0, 86, 0, 0, 0, 0x10, 0x27, 0, 0}, {86, 10000}},
        {"no tags", {0, 0, 0, 0}, {}},
        {"count beyond the value", {3, 0, 0, 0, 7, 0, 0, 0, 9, 0}, {7}},
        {"too short to hold a count", {1, 0}, {86}},
        {"empty value", {}, {86}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OptionsTestRegistry fresh;
        WriteBinary(L"PreviewPhotoInfo", c.stored);
        CBrowserOptions options(kProductKey);
        EXPECT_EQ(options.PreviewPhotoInfo, c.expected);
    }
}

TEST_F(CBrowserOptionsTest, PreviewPhotoInfoIsSavedAsACountByteAndLittleEndianTags)
{
    CBrowserOptions options(kProductKey);
    options.PreviewPhotoInfo = {5, -1, 0x01020304};
    options.Save();
    EXPECT_EQ(OptionsTestRegistry::Read(L"PreviewPhotoInfo").bytes,
              (Bytes{3, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    // The count byte bounds the list.
    options.PreviewPhotoInfo.assign(300, 1);
    options.Save();
    auto stored = OptionsTestRegistry::Read(L"PreviewPhotoInfo");
    EXPECT_EQ(stored.bytes.size(), 4u + 4 * 255);
    EXPECT_EQ(stored.bytes[0], 255);
}

TEST_F(CBrowserOptionsTest, TheDefaultFolderIsStoredAsItsItemIdListAndDamageIsNotTaken)
{
    const Bytes pictures = StoredItemIdList({L"home", L"Pictures"});
    {
        CBrowserOptions options(kProductKey);
        options.SetDefaultFolderPIDL(pictures.data(), pictures.size());
        options.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"DefaultFolderPIDL").bytes, pictures);
    EXPECT_EQ(OptionsTestRegistry::Read(L"DefaultFolderPIDL").type, static_cast<DWORD>(REG_BINARY));
    {
        CBrowserOptions options(kProductKey);
        EXPECT_EQ(options.DefaultFolderPIDL, pictures);
    }

    Bytes truncated(pictures.begin(), pictures.end() - 3);
    Bytes oversized = pictures;
    oversized.push_back(1);
    for (const Bytes& damaged : {truncated, oversized, Bytes{0}}) {
        OptionsTestRegistry fresh;
        WriteBinary(L"DefaultFolderPIDL", damaged);
        CBrowserOptions options(kProductKey);
        EXPECT_FALSE(options.HasDefaultFolder());
    }
}

TEST_F(CBrowserOptionsTest, SearchHistoryIsAStringListAndAnOddValueIsDropped)
{
    {
        CBrowserOptions options(kProductKey);
        options.SimpleSearchHistory.AddCopy(L"cat");
        options.SimpleSearchHistory.AddCopy(L"Zoë");
        options.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"SimpleSearchHistory").bytes,
              (Bytes{'c', 0, 'a', 0, 't', 0, 0, 0, 'Z', 0, 'o', 0, 0xEB, 0, 0, 0, 0, 0}));
    {
        CBrowserOptions options(kProductKey);
        EXPECT_EQ(History(options), (std::vector<std::wstring>{L"cat", L"Zoë"}));
    }
    WriteBinary(L"SimpleSearchHistory", Bytes{'c', 0, 'a', 0, 0, 0, 0});
    CBrowserOptions odd(kProductKey);
    EXPECT_TRUE(History(odd).empty());
}

TEST_F(CBrowserOptionsTest, AnEmptyFormatIsStoredAsNoneAndAStoredEmptyOneGivesTheDefault)
{
    {
        CBrowserOptions options(kProductKey);
        options.OutputCustomDateFormat.clear();
        options.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"OutputCustomDateFormat").bytes, OptionsTestRegistry::StringBytes(L"none"));
    {
        CBrowserOptions options(kProductKey);
        EXPECT_EQ(options.OutputCustomDateFormat, L"");
    }
    OptionsTestRegistry::WriteString(L"OutputCustomTimeFormat", L"");
    CBrowserOptions options(kProductKey);
    EXPECT_EQ(options.OutputCustomTimeFormat, L"HH:mm:ss");
}

TEST_F(CBrowserOptionsTest, ResetKeepsTheFolderHistoryUploaderAndNoticesAndClearsAutoOpen)
{
    OptionsTestRegistry::WriteDword(L"AutoOpenPX", 1);
    CBrowserOptions options(kProductKey);
    EXPECT_EQ(options.AutoOpenPX, 1);
    const Bytes folder = StoredItemIdList({L"x"});
    options.SetDefaultFolderPIDL(folder.data(), folder.size());
    options.SimpleSearchHistory.AddCopy(L"dog");
    options.DefaultUploader = L"web";
    options.InformAboutShelfcases = 0;
    options.PreviewMode = 1;
    options.SimpleSearch = 2;
    options.PreviewPhotoInfo = {1, 2};
    options.Reset();
    EXPECT_EQ(options.AutoOpenPX, 0);
    EXPECT_EQ(options.PreviewMode, 4);
    EXPECT_EQ(options.SimpleSearch, 13);
    EXPECT_EQ(options.PreviewPhotoInfo, (std::vector<LONG>{86}));
    EXPECT_EQ(options.DefaultFolderPIDL, folder);
    EXPECT_EQ(History(options), (std::vector<std::wstring>{L"dog"}));
    EXPECT_EQ(options.DefaultUploader, L"web");
    EXPECT_EQ(options.InformAboutShelfcases, 0);
}

}  // namespace
