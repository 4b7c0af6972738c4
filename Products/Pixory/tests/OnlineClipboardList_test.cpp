#include "app/tables/OnlineClipboardList.h"

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> Utf16Bytes(const std::u16string& text)
{
    std::vector<BYTE> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

TEST(OnlineClipboardList, FolderIsWrittenWithItsMarker)
{
    const auto encoded = EncodeOnlineClipboardList({{L"Photos", true}});
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, Utf16Bytes(std::u16string(u"Photos!@#$%&isFolder&%$#@!") + u'\0' + u'\0'));
}

TEST(OnlineClipboardList, ListsRoundTrip)
{
    const std::vector<std::vector<OnlineClipboardItem>> lists = {
        {},
        {{L"Photos", true}},
        {{L"a.jpg", false}, {L"Trips", true}, {L"b.png", false}},
        {{L"\U0001F600 smile.jpg", false}},  // beyond the basic plane: a surrogate pair
    };
    for (const auto& list : lists) {
        const auto encoded = EncodeOnlineClipboardList(list);
        ASSERT_TRUE(encoded);
        const auto decoded = DecodeOnlineClipboardList(encoded->data(), encoded->size());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, list);
    }
}

TEST(OnlineClipboardList, EmptyNamesAreLeftOutAndAnEmptyListIsOneNul)
{
    EXPECT_EQ(*EncodeOnlineClipboardList({}), (std::vector<BYTE>{0, 0}));
    EXPECT_EQ(*EncodeOnlineClipboardList({{L"", true}, {L"", false}}), (std::vector<BYTE>{0, 0}));
    const auto encoded = EncodeOnlineClipboardList({{L"", false}, {L"x", false}});
    EXPECT_EQ(*encoded, (std::vector<BYTE>{'x', 0, 0, 0, 0, 0}));
}

TEST(OnlineClipboardList, FileNamedWithTheMarkerComesBackAsAFolder)
{
    const auto encoded = EncodeOnlineClipboardList({{std::wstring(L"odd") + kOnlineFolderMarker, false}});
    const auto decoded = DecodeOnlineClipboardList(encoded->data(), encoded->size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (std::vector<OnlineClipboardItem>{{L"odd", true}}));
}

TEST(OnlineClipboardList, StringsRunningPastTheDataAreRefused)
{
    const std::vector<std::vector<BYTE>> broken = {
        {},
        Utf16Bytes(u"abc"),                          // no terminator
        Utf16Bytes(std::u16string(u"abc") + u'\0'),  // no closing empty string
        {'a', 0, 0},                                 // odd trailing byte
    };
    for (const auto& data : broken)
        EXPECT_FALSE(DecodeOnlineClipboardList(data.data(), data.size())) << data.size();
    EXPECT_FALSE(DecodeOnlineClipboardList(nullptr, 8));
}

} // namespace
