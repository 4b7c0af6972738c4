#include "plugins/quarantine/PlugInQuarantineList.h"

#include <gtest/gtest.h>

TEST(PlugInQuarantineList, ReadsItsSettingsWhenBuilt)
{
    PlugInQuarantineList::SettingsReader reader;
    const PlugInQuarantineList defaults(reader);
    EXPECT_TRUE(defaults.IsEnabled());
    EXPECT_TRUE(defaults.QuarantinedFiles().empty());

    reader.readEnable = [] { return std::optional<DWORD>(0); };
    reader.readQuarantinedFiles = [] { return std::vector<std::wstring>{L"ID_Broken.zpm", L"", L"CX_Old.zpm"}; };
    const PlugInQuarantineList list(reader);
    EXPECT_FALSE(list.IsEnabled());
    EXPECT_EQ(list.QuarantinedFiles(), (std::vector<std::wstring>{L"ID_Broken.zpm", L"CX_Old.zpm"}));

    reader.readEnable = [] { return std::optional<DWORD>(); };
    EXPECT_TRUE(PlugInQuarantineList(reader).IsEnabled());
}

namespace {

struct StoredSettings {
    std::vector<std::wstring> files;
    int writes = 0;
    bool answer = false;
    std::wstring askedFor;

    PlugInQuarantineList::SettingsReader Reader()
    {
        PlugInQuarantineList::SettingsReader reader;
        reader.readQuarantinedFiles = [this] { return files; };
        reader.writeQuarantinedFiles = [this](const std::vector<std::wstring>& written) {
            files = written;
            ++writes;
            return true;
        };
        reader.askToQuarantine = [this](const std::wstring& name) {
            askedFor = name;
            return answer;
        };
        return reader;
    }
};

}  // namespace

TEST(PlugInQuarantineList, QuarantinesFilesAndRefusesThemAfterwards)
{
    StoredSettings stored;
    PlugInQuarantineList list(stored.Reader());
    const std::wstring path = L"/photos/Broken.tst";

    EXPECT_FALSE(list.Quarantine(path, false));  // the person says no
    EXPECT_EQ(stored.askedFor, L"Broken.tst");
    EXPECT_FALSE(list.IsQuarantined(path));

    stored.files = {L"/photos/Written by another process.tst"};
    EXPECT_TRUE(list.Quarantine(path, true));
    EXPECT_EQ(stored.files, (std::vector<std::wstring>{L"/photos/Written by another process.tst", path}));
    EXPECT_TRUE(list.IsQuarantined(path));
    // File identity is case-sensitive; names of memory sources are no paths.
    EXPECT_FALSE(list.IsQuarantined(L"/photos/broken.tst"));
    EXPECT_FALSE(list.Quarantine(L"", true));
}

TEST(PlugInQuarantineList, AHandleNamesItsFileOnlyForItsOwnModuleAndFullValue)
{
    StoredSettings stored;
    PlugInQuarantineList list(stored.Reader());
    int moduleA = 0;
    int moduleB = 0;
    const std::uint64_t handle = 0x100000010ull;

    list.RegisterOpenImage(&moduleA, handle, L"/photos/a.tst");
    list.RegisterOpenImage(&moduleA, 0, L"/photos/null.tst");
    list.RegisterOpenImage(&moduleA, 0x20, L"memory source");
    EXPECT_FALSE(list.QuarantineByHandle(&moduleB, handle, true));
    EXPECT_FALSE(list.QuarantineByHandle(&moduleA, 0x10, true));  // same low 32 bits
    EXPECT_FALSE(list.QuarantineByHandle(&moduleA, 0x20, true));
    EXPECT_TRUE(list.QuarantineByHandle(&moduleA, handle, true));
    EXPECT_EQ(stored.files, (std::vector<std::wstring>{L"/photos/a.tst"}));

    list.ForgetOpenImage(&moduleA, handle);
    stored.files.clear();
    EXPECT_FALSE(list.QuarantineByHandle(&moduleA, handle, true));
}
