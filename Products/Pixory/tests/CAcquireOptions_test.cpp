#include "app/options/CAcquireOptions.h"

#include "OptionsTestRegistry.h"
#include "app/options/OptionsText.h"
#include "common/text/ResourceStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

const std::wstring kTemplatesPath = std::wstring(kProductKey) + L"\\ImpRenameTemplates";

std::wstring TemplatePath(int n) { return kTemplatesPath + L"\\" + std::to_wstring(n); }

int StoredTemplateCount()
{
    int count = 0;
    while (OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, TemplatePath(count).c_str()))
        ++count;
    return count;
}

TRenameTemplate Template(const wchar_t* name, const wchar_t* text, DWORD skipVideo = 1)
{
    TRenameTemplate record;
    record.Name = name;
    record.Template = text;
    record.SkipVideo = skipVideo;
    return record;
}

int Texts(HINSTANCE, UINT id, wchar_t* buffer, int bufferChars)
{
    const std::wstring text = id == IDS_RENAME_TEMPLATES ? L"First;<A>;;Second;<B>;Unpaired" : L"";
    const int length = std::min(static_cast<int>(text.size()), bufferChars - 1);
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = L'\0';
    return length;
}

int NoTexts(HINSTANCE, UINT, wchar_t* buffer, int)
{
    buffer[0] = L'\0';
    return 0;
}

class CAcquireOptionsTest : public ::testing::Test {
protected:
    CAcquireOptionsTest() { SetResourceStringLoader(&Texts); }
    ~CAcquireOptionsTest() override { SetResourceStringLoader(nullptr); }

    OptionsTestRegistry m_registry;
};

TEST_F(CAcquireOptionsTest, BuiltInTemplatesComeInPairsFromTheLanguageText)
{
    CAcquireOptions options(kProductKey);
    RenameTemplateMap builtIn;
    options.GetDefaultRenameTemplates(builtIn);
    EXPECT_EQ(builtIn, (RenameTemplateMap{{L"First", Template(L"First", L"<A>")},
                                          {L"Second", Template(L"Second", L"<B>")}}));
    RenameTemplateMap user;
    options.GetRenameTemplates(user);
    EXPECT_EQ(user, builtIn);
    EXPECT_EQ(options.AcquireMSDDrive, -1);
    EXPECT_EQ(options.AcquireNameTemplate, L"");

    // The English texts always hold some templates.
    SetResourceStringLoader(&NoTexts);
    CAcquireOptions english(kProductKey);
    english.GetDefaultRenameTemplates(builtIn);
    EXPECT_FALSE(builtIn.empty());
}

TEST_F(CAcquireOptionsTest, TemplatesAreSavedAsNumberedSubKeysWithTheirFourValues)
{
    {
        CAcquireOptions options(kProductKey);
        options.SetRenameTemplates({{L"Mine", Template(L"Mine", L"<C>", 0)}});
        options.AcquireDCName = L"Camera";
        options.Save();
    }
    EXPECT_EQ(StoredTemplateCount(), 1);
    const std::wstring path = TemplatePath(0);
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, path.c_str(), L"Version").bytes,
              OptionsTestRegistry::DwordBytes(1));
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, path.c_str(), L"Name").bytes,
              OptionsTestRegistry::StringBytes(L"Mine"));
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, path.c_str(), L"Template").bytes,
              OptionsTestRegistry::StringBytes(L"<C>"));
    EXPECT_EQ(OptionsTestRegistry::Read(HKEY_CURRENT_USER, path.c_str(), L"SkipVideo").bytes,
              OptionsTestRegistry::DwordBytes(0));
    EXPECT_EQ(OptionsTestRegistry::Read(L"AcquireDCName").bytes, OptionsTestRegistry::StringBytes(L"Camera"));

    // At the next load the built-in templates join the user's own.
    CAcquireOptions options(kProductKey);
    RenameTemplateMap user;
    options.GetRenameTemplates(user);
    EXPECT_EQ(user.size(), 3u);
    EXPECT_EQ(user[L"Mine"], Template(L"Mine", L"<C>", 0));
}

TEST_F(CAcquireOptionsTest, ABuiltInTemplateReplacesAUserTemplateOfItsName)
{
    {
        CAcquireOptions options(kProductKey);
        options.SetRenameTemplates({{L"First", Template(L"First", L"<mine>")}});
        options.Save();
    }
    CAcquireOptions options(kProductKey);
    RenameTemplateMap user;
    options.GetRenameTemplates(user);
    EXPECT_EQ(user[L"First"].Template, L"<A>");
}

TEST_F(CAcquireOptionsTest, ShrinkingTheSetLeavesExactlyTheNewSubKeys)
{
    RenameTemplateMap five;
    for (int i = 0; i < 5; ++i) {
        std::wstring name = L"T" + std::to_wstring(i);
        five[name] = Template(name.c_str(), L"x");
    }
    {
        CAcquireOptions options(kProductKey);
        options.SetRenameTemplates(five);
        options.Save();
    }
    EXPECT_EQ(StoredTemplateCount(), 5);
    {
        CAcquireOptions options(kProductKey);
        options.SetRenameTemplates({{L"A", Template(L"A", L"a")}, {L"B", Template(L"B", L"b")},
                                    {L"C", Template(L"C", L"c")}});
        options.Save();
    }
    EXPECT_EQ(StoredTemplateCount(), 3);
    EXPECT_FALSE(OptionsTestRegistry::KeyExists(HKEY_CURRENT_USER, TemplatePath(4).c_str()));

    // An emptied set is stored empty and filled from the built-ins again.
    {
        CAcquireOptions options(kProductKey);
        options.SetRenameTemplates({});
        options.Save();
    }
    EXPECT_EQ(StoredTemplateCount(), 0);
    CAcquireOptions options(kProductKey);
    RenameTemplateMap user;
    options.GetRenameTemplates(user);
    EXPECT_EQ(user.size(), 2u);
}

TEST_F(CAcquireOptionsTest, AnUnknownRecordVersionKeepsOnlyItsVersion)
{
    const std::wstring path = kTemplatesPath + L"\\7";
    OptionsTestRegistry::WriteDword(L"Version", 2, path.c_str());
    OptionsTestRegistry::WriteString(L"Name", L"Future", path.c_str());
    CAcquireOptions options(kProductKey);
    RenameTemplateMap user;
    options.GetRenameTemplates(user);
    ASSERT_EQ(user.count(L""), 1u);
    EXPECT_EQ(user[L""].Version, 2u);
    EXPECT_EQ(user[L""].Template, L"");
    EXPECT_EQ(user.count(L"Future"), 0u);
}

TEST_F(CAcquireOptionsTest, ResetChangesNothing)
{
    CAcquireOptions options(kProductKey);
    options.AcquireDeviceType = 3;
    options.SetRenameTemplates({});
    options.Reset();
    RenameTemplateMap user;
    options.GetRenameTemplates(user);
    EXPECT_EQ(options.AcquireDeviceType, 3);
    EXPECT_TRUE(user.empty());
}

}  // namespace
