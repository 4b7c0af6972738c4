#include "framework/win/DialogRecords.h"
#include "framework/win/FontRecords.h"
#include "framework/win/NotifyRecords.h"
#include "platform/CodePages.h"
#include "framework/win/Styles.h"
#include "framework/win/WindowRecords.h"

#include <gtest/gtest.h>

#include <cstring>

// A window placement stored by an earlier run is read back byte for byte.
TEST(Records, PlacementBytesAreTheStoredLayout)
{
    const unsigned char stored[44] = {44, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0xF8, 0xFF, 0xFF, 0xFF, 0xF8, 0xFF, 0xFF, 0xFF, 10, 0, 0, 0, 20, 0, 0, 0,
                                      0x20, 3, 0, 0, 0x58, 2, 0, 0};
    WINDOWPLACEMENT wp;
    std::memcpy(&wp, stored, sizeof wp);
    EXPECT_EQ(wp.length, 44u);
    EXPECT_EQ(wp.flags, 2u);
    EXPECT_EQ(wp.showCmd, 3u);
    EXPECT_EQ(wp.ptMinPosition.x, -1);
    EXPECT_EQ(wp.ptMaxPosition.y, -8);
    EXPECT_EQ(wp.rcNormalPosition.left, 10);
    EXPECT_EQ(wp.rcNormalPosition.right, 800);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 600);
}

TEST(Records, FontFaceIsUtf16InTheStoredRecord)
{
    LOGFONTW font{};
    font.lfHeight = -12;
    SetFaceName(font, L"MS Shell Dlg");
    const auto* bytes = reinterpret_cast<const unsigned char*>(&font);
    EXPECT_EQ(bytes[28], 'M');
    EXPECT_EQ(bytes[29], 0);
    EXPECT_EQ(bytes[30], 'S');
    EXPECT_EQ(FaceNameOf(font), L"MS Shell Dlg");

    // A long name is cut so that the record stays terminated, never across
    // a surrogate pair.
    std::wstring longName(30, L'a');
    longName += L"\U0001F600x";
    SetFaceName(font, longName);
    EXPECT_EQ(font.lfFaceName[31], u'\0');
    EXPECT_EQ(FaceNameOf(font), std::wstring(30, L'a'));
}

TEST(Records, Utf16RoundTripAndBrokenSurrogates)
{
    const std::wstring text = L"Gr\u00fc\u00dfe \U0001F600!";
    EXPECT_EQ(Utf16ToWide(WideToUtf16(text)), text);
    EXPECT_EQ(WideToUtf16(L"\U0001F600").size(), 2u);
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(Utf16ToWide(std::u16string_view(lone, 4)), L"a\uFFFDb\uFFFD");
}

// Handlers cast the notification header to the larger record: the header
// must sit at offset 0 and the item-specific fields where the sender put them.
TEST(Records, NotifyFamilySharesTheHeader)
{
    NMLVDISPINFOW info{};
    info.hdr.code = 42;
    info.item.iItem = 7;
    const NMHDR* header = &info.hdr;
    EXPECT_EQ(reinterpret_cast<const NMLVDISPINFOW*>(header)->item.iItem, 7);
    EXPECT_EQ(offsetof(NMLVDISPINFOW, item), 24u);
    EXPECT_EQ(offsetof(NMTVDISPINFOW, item), 24u);
    EXPECT_EQ(offsetof(NMLVCUSTOMDRAW, clrText), 80u);
}
