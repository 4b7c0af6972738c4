// The open-image dialog's filter list, preselected entry and result.
#include "imageview/opendialog/OpenDialogFilters.h"
#include "imageview/opendialog/OpenDialogSelection.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

std::wstring Combined(size_t patternLength)
{
    std::wstring pattern = L"*.a";
    pattern.resize(patternLength, L'x');
    return std::wstring(L"All images") + L'\0' + pattern + L'\0';
}

OpenDialogFilterEntries Entries(size_t combinedPattern)
{
    OpenDialogFilterEntries entries;
    entries.allFiles = L"All files";
    entries.combined = Combined(combinedPattern);
    entries.sequences = L"Sequences";
    entries.singleFormats = std::wstring(L"BMP") + L'\0' + L"*.bmp" + L'\0' + L"PNG" + L'\0' + L"*.png" + L'\0';
    return entries;
}

// The labels of a filter list, in order.
std::vector<std::wstring> Labels(const std::wstring& list)
{
    std::vector<std::wstring> labels;
    size_t at = 0;
    bool label = true;
    while (at < list.size() && list[at] != L'\0') {
        const size_t end = list.find(L'\0', at);
        if (label)
            labels.push_back(list.substr(at, end - at));
        label = !label;
        at = end + 1;
    }
    return labels;
}

} // namespace

TEST(OpenDialogFilters, EntriesInOrderAndTheCombinedOneOnlyWhenShortEnough)
{
    OpenDialogFilterList list = BuildOpenDialogFilterList(Entries(330), true);
    EXPECT_TRUE(list.hasCombined);
    EXPECT_EQ(Labels(list.text), (std::vector<std::wstring>{L"All files", L"All images", L"Sequences", L"BMP", L"PNG"}));
    EXPECT_EQ(list.text.substr(list.text.size() - 2), std::wstring(2, L'\0'));

    list = BuildOpenDialogFilterList(Entries(331), false);
    EXPECT_FALSE(list.hasCombined);
    EXPECT_EQ(Labels(list.text), (std::vector<std::wstring>{L"All files", L"BMP", L"PNG"}));
}

TEST(OpenDialogFilters, ThePreselectedEntryFollowsTheRememberedValue)
{
    struct Case {
        int remembered;
        bool combined, sequences;
        int expected;
    } cases[] = {
        {0, true, true, 2},   {0, false, true, 1},  // a 331-character pattern: back to "*.*"
        {1, true, true, 3},   {1, true, false, 1},  {1, false, true, 3},
        {2, true, true, 1},   {-1, true, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialOpenFilterIndex(c.remembered, c.combined, c.sequences), c.expected)
            << c.remembered << " " << c.combined << " " << c.sequences;
}

class OpenDialogSelectionTest : public ::testing::Test {
protected:
    std::wstring Make(const std::string& name)
    {
        const auto path = temp_.Path() / name;
        std::ofstream(path) << "x";
        return path.filename().wstring();
    }
    std::wstring Folder() const { return temp_.Path().wstring(); }
    static std::wstring Multi(const std::wstring& folder, const std::vector<std::wstring>& names)
    {
        std::wstring buffer = folder + L'\0';
        for (const auto& name : names)
            buffer += name + L'\0';
        return buffer + L'\0';
    }
    testing_support::ScopedTempDir temp_;
};

TEST_F(OpenDialogSelectionTest, FilesThatDoNotOpenAreLeftOutUnlessSequencesAreOffered)
{
    const std::wstring image = Make("a.png"), text = Make("notes.txt"), sequence = Make("show.XSQ");
    const std::set<std::wstring> images = {Folder() + L"/a.png"};
    auto opens = [&](const std::wstring& path) { return images.count(path) != 0; };

    OpenDialogSelection selection = CollectOpenDialogSelection(Multi(Folder(), {image, text, sequence}), false, opens);
    EXPECT_EQ(selection.paths, std::vector<std::wstring>{Folder() + L"/a.png"});
    EXPECT_TRUE(selection.skipped);

    // Offered: anything that is not a sequence passes unchecked; a sequence
    // file that does not open is still refused. The order is reversed.
    selection = CollectOpenDialogSelection(Multi(Folder(), {image, text, sequence}), true, opens);
    EXPECT_EQ(selection.paths, (std::vector<std::wstring>{Folder() + L"/notes.txt", Folder() + L"/a.png"}));
    EXPECT_TRUE(selection.skipped);
}

TEST_F(OpenDialogSelectionTest, ASingleFullPathAndOverlongNames)
{
    Make("one.png");
    auto opens = [](const std::wstring&) { return true; };
    const std::wstring single = Folder() + L"/one.png";
    OpenDialogSelection selection = CollectOpenDialogSelection(single + L'\0' + L'\0', false, opens);
    EXPECT_EQ(selection.paths, std::vector<std::wstring>{single});
    EXPECT_FALSE(selection.skipped);

    const std::wstring longName(260 - Folder().size(), L'n');
    selection = CollectOpenDialogSelection(Multi(Folder(), {longName, L"one.png"}), false, opens);
    EXPECT_EQ(selection.paths, std::vector<std::wstring>{single});
    EXPECT_TRUE(selection.skipped);
}

TEST_F(OpenDialogSelectionTest, AtMostTenThousandPathsTheFirstOnes)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 10001; ++i)
        names.push_back(L"f" + std::to_wstring(i) + L".png");
    OpenDialogSelection selection =
        CollectOpenDialogSelection(Multi(L"/nowhere", names), false, [](const std::wstring&) { return true; });
    ASSERT_EQ(selection.paths.size(), 10000u);
    // Missing files keep their bare names, made full against the current folder.
    EXPECT_EQ(std::filesystem::path(selection.paths.front()).filename().wstring(), L"f9999.png");
    EXPECT_EQ(std::filesystem::path(selection.paths.back()).filename().wstring(), L"f0.png");
}
