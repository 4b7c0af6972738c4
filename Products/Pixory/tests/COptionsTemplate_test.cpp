#include "app/options/COptionsTemplate.h"

#include "OptionsTestRegistry.h"

#include <gtest/gtest.h>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

// A group of two numbers and a text that saves when deleted.
class TwoValueGroup : public COptionsTemplate {
public:
    explicit TwoValueGroup(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }
    ~TwoValueGroup() override { SaveChangedValues(); }

    void Load() override
    {
        CRegistryKey key;
        OpenKey(key);
        first = key.ReadDword(L"First", 1);
        second = key.ReadDword(L"Second", 2);
        RememberLoadedValues();
    }
    void Save() override { SaveAllValues(); }
    void Reset() override {}

    DWORD first = 0;
    DWORD second = 0;

protected:
    void WriteValues(OptionsValueWriter& writer) override
    {
        writer.WriteDword(L"First", first);
        writer.WriteDword(L"Second", second);
    }
};

TEST(COptionsTemplate, KeepsRootAndKeyPath)
{
    OptionsTestRegistry registry;
    TwoValueGroup group(L"Software\\Test");
    EXPECT_EQ(group.GetRoot(), HKEY_CURRENT_USER);
    EXPECT_EQ(group.GetKeyPath(), L"Software\\Test");
}

TEST(COptionsTemplate, DeletingWritesOnlyWhatThisCopyChanged)
{
    OptionsTestRegistry registry;
    auto* shortLived = new TwoValueGroup(kProductKey);
    {
        // Another copy changes and saves "Second" meanwhile.
        TwoValueGroup other(kProductKey);
        other.second = 20;
        other.Save();
    }
    shortLived->first = 10;
    delete shortLived;
    EXPECT_EQ(OptionsTestRegistry::Read(L"First").bytes, OptionsTestRegistry::DwordBytes(10));
    EXPECT_EQ(OptionsTestRegistry::Read(L"Second").bytes, OptionsTestRegistry::DwordBytes(20));
}

TEST(COptionsTemplate, AnUnchangedCopyWritesNothingWhenDeleted)
{
    OptionsTestRegistry registry;
    { TwoValueGroup untouched(kProductKey); }
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 0u);

    // After an explicit save, only later changes count.
    {
        TwoValueGroup saved(kProductKey);
        saved.first = 7;
        saved.Save();
        OptionsTestRegistry::WriteDword(L"First", 99);
        OptionsTestRegistry::WriteDword(L"Second", 98);
        saved.second = 3;
    }
    TwoValueGroup reloaded(kProductKey);
    EXPECT_EQ(reloaded.first, 99u);
    EXPECT_EQ(reloaded.second, 3u);
}

}  // namespace
