#include "app/commands/CPixoryUsageTracker.h"
#include "app/commands/CommandNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::wstring NameOf(const CPixoryUsageTracker& tracker, UINT id)
{
    CString name;
    return tracker.Lookup(id, name) ? std::wstring(name.GetString()) : std::wstring(L"<none>");
}

TEST(CommandNamesTest, EveryIdAndEveryNameOccursOnceInAscendingOrder)
{
    ASSERT_EQ(kCommandNameCount, 535u);
    std::set<std::wstring> names;
    for (std::size_t i = 0; i < kCommandNameCount; ++i) {
        if (i > 0) {
            EXPECT_LT(kCommandNames[i - 1].id, kCommandNames[i].id);
        }
        EXPECT_TRUE(names.insert(kCommandNames[i].name).second) << kCommandNames[i].name;
        for (const wchar_t* c = kCommandNames[i].name; *c; ++c)
            EXPECT_TRUE((*c >= L'A' && *c <= L'Z') || (*c >= L'0' && *c <= L'9') || *c == L'_');
    }
}

TEST(CPixoryUsageTrackerTest, NamesTheCommandsOfTheTable)
{
    CPixoryUsageTracker tracker;
    EXPECT_EQ(tracker.GetCount(), 535);
    const struct {
        UINT id;
        const wchar_t* name;
    } cases[] = {
        {159, L"TOOLS_BATCH"},
        {2000, L"VIEW_BURNBASKETBAR"},
        {2001, L"VIEW_FOLDERTREE"},
        {2109, L"TRAY_SCREENCAPTURE"},
        {2110, L"TRAY_EXIT"},
        {2111, L"TRAY_BROWSE"},
        {2112, L"TRAY_NEWVIEWER"},
        {2113, L"TRAY_ABOUT"},
        {2548, L"CMDEXT_START"},
        {2549, L"<none>"},
        {2600, L"CMDEXT_END"},
        {2679, L"IMAGE_DECODER_HELP_FIRST"},
        {2850, L"ARCHIVE_HELP_LAST"},
        {2376, L"FAVORITE"},
        {23424, L"OVERLAY_COLLECTION"},
        {0, L"<none>"},
        {23425, L"<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOf(tracker, c.id), c.name) << c.id;
}

TEST(CPixoryUsageTrackerTest, TheProgramWideInstanceIsMadeOnceAndDeletedAtShutDown)
{
    EXPECT_EQ(GetPixoryUsageTracker(), nullptr);
    CPixoryUsageTracker* made = EnsurePixoryUsageTracker();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(EnsurePixoryUsageTracker(), made);
    EXPECT_EQ(GetPixoryUsageTracker(), made);
    DeletePixoryUsageTracker();
    EXPECT_EQ(GetPixoryUsageTracker(), nullptr);
    DeletePixoryUsageTracker();
}

}  // namespace
