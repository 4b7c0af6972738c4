#include "app/tables/ArchivePasswordCache.h"
#include "app/tables/ExtensionTable.h"
#include "app/tables/IccNoProfileList.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

TEST(IccNoProfileList, AddContainsAndRemove)
{
    IccNoProfileList list;
    EXPECT_FALSE(list.Contains(L"/photos/a.jpg"));
    list.Add(L"/photos/a.jpg");
    list.Add(L"/photos/b.jpg");
    list.Add(L"/photos/a.jpg");
    EXPECT_TRUE(list.Contains(L"/photos/a.jpg"));
    EXPECT_FALSE(list.Contains(L"/photos/A.jpg")); // file identity is case-sensitive
    EXPECT_TRUE(list.Remove(L"/photos/a.jpg"));    // the first of the two
    EXPECT_TRUE(list.Contains(L"/photos/a.jpg"));
    EXPECT_TRUE(list.Remove(L"/photos/a.jpg"));
    EXPECT_FALSE(list.Contains(L"/photos/a.jpg"));
    EXPECT_FALSE(list.Remove(L"/photos/a.jpg"));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(IccNoProfileList, TheAdditionAfterTenThousandEmptiesTheListFirst)
{
    IccNoProfileList list;
    for (int i = 0; i < 10000; ++i)
        list.Add(L"/photos/" + std::to_wstring(i));
    EXPECT_EQ(list.Count(), 10000u);
    EXPECT_TRUE(list.Contains(L"/photos/9999"));
    list.Add(L"/photos/last");
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list.Contains(L"/photos/last"));
    EXPECT_FALSE(list.Contains(L"/photos/0"));
}

namespace {

struct FakeItem
{
    int dataManager;
};
using ItemRef = std::shared_ptr<FakeItem>;

} // namespace

TEST(ArchivePasswordCache, FindsPathsWithoutRegardToCase)
{
    ArchivePasswordCache<ItemRef> cache;
    auto item = std::make_shared<FakeItem>(FakeItem{1});
    const int first = cache.FindOrAdd("/photos/Trip.zip", item, std::string("pw"));
    EXPECT_EQ(cache.FindOrAdd("/PHOTOS/trip.ZIP", item, std::nullopt), first);
    const int second = cache.FindOrAdd("/photos/other.zip", item, std::nullopt);
    EXPECT_NE(second, first);
    EXPECT_EQ(cache.Entry(first)->password, "pw");
    EXPECT_EQ(cache.Entry(second)->password, "");
    EXPECT_EQ(cache.Entry(second)->value, 0);
    cache.SetPassword(second, "found");
    EXPECT_EQ(cache.Entry(second)->password, "found");
    EXPECT_FALSE(cache.Entry(7).has_value());
}

TEST(ArchivePasswordCache, ForgettingADataManagerRemovesExactlyItsEntries)
{
    ArchivePasswordCache<ItemRef> cache;
    auto ofOne = std::make_shared<FakeItem>(FakeItem{1});
    auto ofTwo = std::make_shared<FakeItem>(FakeItem{2});
    cache.FindOrAdd("a.zip", ofOne, std::nullopt);
    cache.FindOrAdd("b.zip", ofTwo, std::nullopt);
    cache.FindOrAdd("c.zip", ofOne, std::nullopt);
    cache.FindOrAdd("d.zip", ofTwo, std::nullopt);
    const long referencesBefore = ofOne.use_count();
    cache.ForgetEntries([](const ItemRef& item) { return item->dataManager == 1; });
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(ofOne.use_count(), referencesBefore - 2); // the cache's references are dropped
    std::set<std::string> paths;
    for (int i = 0; i < 2; ++i)
        paths.insert(cache.Entry(i)->path);
    EXPECT_EQ(paths, (std::set<std::string>{"b.zip", "d.zip"}));
}

TEST(ExtensionTable, HidesRegisteredExtensionsOnlyWhenExtensionsAreHidden)
{
    int probes = 0;
    auto probe = [&](const std::wstring& extension) {
        ++probes;
        return extension == L"jpg" || extension == L"exe";
    };
    ExtensionTable table(false, probe);
    struct Case
    {
        std::wstring extension;
        bool hidden;
    };
    const Case cases[] = {
        {L"jpg", true}, {L"JPG", true}, {L"Jpg", true}, {L"exe", false}, {L"DLL", false},
        {L"xyz", false}, {L"", false}, {std::wstring(256, L'j'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension.substr(0, 8));
        EXPECT_EQ(table.ShouldHideExtension(c.extension), c.hidden);
    }
    EXPECT_EQ(probes, 2); // "jpg" once, "xyz" once

    ExtensionTable shown(true, probe);
    EXPECT_FALSE(shown.ShouldHideExtension(L"jpg"));
}
