#include "app/tables/OnlineModeCaches.h"

#include <gtest/gtest.h>

#include <vector>

TEST(OnlineModeCaches, ExtensionIconsAreAskedOncePerLowerCasedExtension)
{
    ExtensionIconCache cache;
    std::vector<std::wstring> asked;
    const auto shell = [&](const std::wstring& extension) {
        asked.push_back(extension);
        return static_cast<int>(asked.size()) * 10;
    };
    EXPECT_EQ(cache.IconIndexFor(L".JPG", shell), 10);
    EXPECT_EQ(cache.IconIndexFor(L".jpg", shell), 10);
    EXPECT_EQ(cache.IconIndexFor(L".Png", shell), 20);
    EXPECT_EQ(asked, (std::vector<std::wstring>{L".jpg", L".png"}));
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(OnlineModeCaches, FileNameColumnIconsAreFilledOnceAtTheSteppedSize)
{
    FileNameColumnIcons icons;
    std::vector<int> added;
    const auto add = [&](int resource, int cx, int cy) {
        EXPECT_EQ(cx, 24);
        EXPECT_EQ(cy, 24);
        added.push_back(resource);
        return static_cast<int>(added.size()) - 1;
    };
    EXPECT_TRUE(icons.FillOnce(ScreenDpiValues{144, 144}, add));
    EXPECT_TRUE(icons.FillOnce(ScreenDpiValues{96, 96}, add));  // a later construction finds it filled
    EXPECT_EQ(added, (std::vector<int>{21987, 21988, 22012, 22013, 22251, 22252}));
    EXPECT_EQ(icons.ImageIndexFor(22013), 3);
    EXPECT_EQ(icons.ImageIndexFor(22250), std::nullopt);
    EXPECT_EQ(icons.IconSize(), std::make_pair(24, 24));
}

TEST(OnlineModeCaches, FileNameColumnIconThatFailsIsLeftOut)
{
    FileNameColumnIcons icons;
    EXPECT_FALSE(icons.FillOnce(ScreenDpiValues{}, [](int resource, int, int) { return resource == 22012 ? -1 : 0; }));
    EXPECT_EQ(icons.ImageIndexFor(22012), std::nullopt);
    EXPECT_EQ(icons.ImageIndexFor(21987), 0);
}

TEST(OnlineModeCaches, OnlineCommandsTranslateThroughTheMapFilledOnce)
{
    OnlineCommandMap map;
    EXPECT_EQ(map.Translate(100), std::nullopt);
    const OnlineCommandRow first[] = {{100, 1, 500}, {101, 2, 501}};
    const OnlineCommandRow second[] = {{100, 1, 900}, {102, 3, 502}};
    map.FillOnce(first);
    map.FillOnce(second);
    EXPECT_EQ(map.Translate(100), 500);
    EXPECT_EQ(map.Translate(101), 501);
    EXPECT_EQ(map.Translate(102), std::nullopt);  // not in the map: disabled
}
