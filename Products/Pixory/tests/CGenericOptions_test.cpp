#include "app/options/CGenericOptions.h"

#include "OptionsDwordCases.h"
#include "OptionsTestRegistry.h"
#include "app/options/OptionsText.h"
#include "common/text/ResourceStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace options_test;
using X = CGenericOptions;

const DwordCase<X> kGenericCases[] = {
    {L"LockContext", &X::LockContext, 1, std::nullopt},
    {L"StretchWallpaper", &X::StretchWallpaper, 1, 1},
    {L"ShowShellContextAsDefault", &X::ShowShellContextAsDefault, 0, 0},
    {L"AutoRotateBrowserWarning", &X::AutoRotateBrowserWarning, 1, 1},
    {L"AutoRotateViewerWarning", &X::AutoRotateViewerWarning, 1, 1},
    {L"PropertyPaneHeaderRow1", &X::PropertyPaneHeaderRow1, 1, 1},
    {L"PropertyPaneHeaderRow2", &X::PropertyPaneHeaderRow2, 1, 1},
};

struct Entry {
    LONG isTitle;
    std::wstring title;
    LONG tag;
    LONG group;
};

const Entry kDefaultLayout[] = {
    {1, L"Catalog", -1, -1}, {0, L"", 19, 2},   {0, L"", 21, 2},    {0, L"", 22, 2},   {1, L"File", -1, -1},
    {0, L"", 4, 1},          {0, L"", 7, 1},    {0, L"", 11, 1},    {0, L"", 10, 1},   {0, L"", 9, 1},
    {0, L"", 52, 1},         {0, L"", 43, 1},   {1, L"EXIF", -1, -1}, {0, L"", 59, 7}, {0, L"", 65, 7},
    {0, L"", 90, 8},         {0, L"", 91, 8},   {0, L"", 77, 8},    {0, L"", 93, 8},   {0, L"", 96, 8},
    {0, L"", 98, 8},         {0, L"", 99, 8},   {0, L"", 126, 8},   {1, L"IPTC", -1, -1}, {0, L"", 512, 24},
    {0, L"", 513, 24},       {0, L"", 508, 24}, {0, L"", 494, 24},  {0, L"", 511, 24}, {0, L"", 500, 24},
};

void ExpectDefaultLayout(const CGenericOptions& generic)
{
    ASSERT_EQ(generic.PropertyList.GetCount(), 30);
    EXPECT_EQ(generic.PropertyPaneInfoCount, 30);
    EXPECT_EQ(generic.PropertyPaneTitle, L"Properties");
    for (int i = 0; i < 30; ++i) {
        const CCustomPropertyData* entry = generic.PropertyList.GetAt(i);
        EXPECT_EQ(entry->IsTitle, kDefaultLayout[i].isTitle) << i;
        EXPECT_EQ(entry->Title, kDefaultLayout[i].title) << i;
        EXPECT_EQ(entry->Tag, kDefaultLayout[i].tag) << i;
        EXPECT_EQ(entry->Group, kDefaultLayout[i].group) << i;
        EXPECT_EQ(entry->IsCollapsed, 0) << i;
    }
}

class CGenericOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CGenericOptionsTest, AFreshKeyGivesTheDefaultLayoutWhichSurvivesASaveAndLoad)
{
    {
        CGenericOptions generic(kProductKey);
        ExpectLoadDefaults(generic, kGenericCases);
        EXPECT_EQ(generic.Theme, L"");
        ExpectDefaultLayout(generic);
        generic.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::Read(L"PropertyPaneInfoCount").bytes, OptionsTestRegistry::DwordBytes(30));
    EXPECT_EQ(OptionsTestRegistry::Read(L"Property00Title").bytes, OptionsTestRegistry::StringBytes(L"Catalog"));
    EXPECT_EQ(OptionsTestRegistry::Read(L"Property00Tag").bytes, OptionsTestRegistry::DwordBytes(0xFFFFFFFF));
    EXPECT_EQ(OptionsTestRegistry::Read(L"Property29Group").bytes, OptionsTestRegistry::DwordBytes(24));
    // The texts now come from the registry, whatever the loader says.
    SetResourceStringLoader([](HINSTANCE, UINT, wchar_t* buffer, int bufferChars) {
        const std::wstring text = L"other";
        const int length = std::min(static_cast<int>(text.size()), bufferChars - 1);
        std::copy_n(text.begin(), length, buffer);
        buffer[length] = L'\0';
        return length;
    });
    CGenericOptions reloaded(kProductKey);
    SetResourceStringLoader(nullptr);
    ExpectDefaultLayout(reloaded);
}

TEST_F(CGenericOptionsTest, ACountBelowOneGivesTheDefaultLayout)
{
    for (DWORD count : {0u, 0xFFFFFFFFu, 0x80000000u}) {
        OptionsTestRegistry::WriteDword(L"PropertyPaneInfoCount", count);
        OptionsTestRegistry::WriteString(L"PropertyPaneTitle", L"Mine");
        CGenericOptions generic(kProductKey);
        ExpectDefaultLayout(generic);
    }
}

TEST_F(CGenericOptionsTest, EveryValueRoundTripsWithItsExactBytes)
{
    {
        CGenericOptions generic(kProductKey);
        SetDistinctValues(generic, kGenericCases);
        generic.Theme = L"Dark";
        generic.PropertyPaneTitle = L"Mine";
        generic.PropertyList.RemoveAll();
        generic.PropertyList.Add(new CCustomPropertyData{1, 1, L"Section", -1, -1});
        generic.PropertyList.Add(new CCustomPropertyData{0, 0, L"", 42, 3});
        generic.PropertyPaneInfoCount = 2;
        generic.Save();
    }
    ExpectStoredDistinctValues(kGenericCases);
    const struct {
        const wchar_t* name;
        std::vector<BYTE> bytes;
        DWORD type;
    } stored[] = {
        {L"Theme", OptionsTestRegistry::StringBytes(L"Dark"), REG_SZ},
        {L"PropertyPaneTitle", OptionsTestRegistry::StringBytes(L"Mine"), REG_SZ},
        {L"PropertyPaneInfoCount", OptionsTestRegistry::DwordBytes(2), REG_DWORD},
        {L"Property00IsTitle", OptionsTestRegistry::DwordBytes(1), REG_DWORD},
        {L"Property00Title", OptionsTestRegistry::StringBytes(L"Section"), REG_SZ},
        {L"Property00IsCollapsed", OptionsTestRegistry::DwordBytes(1), REG_DWORD},
        {L"Property00Tag", OptionsTestRegistry::DwordBytes(0xFFFFFFFF), REG_DWORD},
        {L"Property00Group", OptionsTestRegistry::DwordBytes(0xFFFFFFFF), REG_DWORD},
        {L"Property01IsTitle", OptionsTestRegistry::DwordBytes(0), REG_DWORD},
        {L"Property01Title", OptionsTestRegistry::StringBytes(L""), REG_SZ},
        {L"Property01IsCollapsed", OptionsTestRegistry::DwordBytes(0), REG_DWORD},
        {L"Property01Tag", OptionsTestRegistry::DwordBytes(42), REG_DWORD},
        {L"Property01Group", OptionsTestRegistry::DwordBytes(3), REG_DWORD},
    };
    for (const auto& row : stored) {
        StoredValue value = OptionsTestRegistry::Read(row.name);
        EXPECT_EQ(value.type, row.type) << testing::PrintToString(std::wstring(row.name));
        EXPECT_EQ(value.bytes, row.bytes) << testing::PrintToString(std::wstring(row.name));
    }
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 7u + 3u + 10u);

    CGenericOptions reloaded(kProductKey);
    ExpectDistinctValues(reloaded, kGenericCases);
    EXPECT_EQ(reloaded.Theme, L"Dark");
    EXPECT_EQ(reloaded.PropertyPaneTitle, L"Mine");
    ASSERT_EQ(reloaded.PropertyList.GetCount(), 2);
    EXPECT_EQ(reloaded.PropertyList.GetAt(0)->Title, L"Section");
    EXPECT_EQ(reloaded.PropertyList.GetAt(0)->IsCollapsed, 1);
    EXPECT_EQ(reloaded.PropertyList.GetAt(1)->Tag, 42);
    EXPECT_EQ(reloaded.PropertyList.GetAt(1)->Group, 3);
}

TEST_F(CGenericOptionsTest, AHugeStoredCountIsBoundedBeforeItDrivesTheLoad)
{
    OptionsTestRegistry::WriteDword(L"PropertyPaneInfoCount", 0x7FFFFFFF);
    OptionsTestRegistry::WriteDword(L"Property00Tag", 5);
    CGenericOptions generic(kProductKey);
    EXPECT_EQ(generic.PropertyList.GetCount(), CGenericOptions::kMaxPropertyEntries);
    EXPECT_EQ(generic.PropertyPaneInfoCount, CGenericOptions::kMaxPropertyEntries);
    EXPECT_EQ(generic.PropertyList.GetAt(0)->Tag, 5);
    // Missing entry values take zeroes.
    EXPECT_EQ(generic.PropertyList.GetAt(1)->Tag, 0);
    EXPECT_EQ(generic.PropertyList.GetAt(1)->Title, L"");
}

TEST_F(CGenericOptionsTest, ResetKeepsTheThemeAndTheLayout)
{
    CGenericOptions generic(kProductKey);
    SetDistinctValues(generic, kGenericCases);
    generic.Theme = L"Dark";
    generic.PropertyList.DeleteAt(0);
    generic.Reset();
    ExpectResetValues(generic, kGenericCases);
    EXPECT_EQ(generic.Theme, L"Dark");
    EXPECT_EQ(generic.PropertyList.GetCount(), 29);
    EXPECT_EQ(GetGenericOptionsTheme(generic), L"Dark");
}

}  // namespace
