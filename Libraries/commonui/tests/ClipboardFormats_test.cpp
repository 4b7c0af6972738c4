#include "commonui/clipboard/ClipboardText.h"
#include "commonui/clipboard/DevelopSettingsClipboard.h"

#include "framework/ole/Clipboard.h"
#include "framework/tests/TestSupport.h"
#include "globalmem/GlobalMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

void PutRaw(UINT format, const void* data, size_t bytes)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
}

} // namespace

TEST(DevelopSettingsClipboard, RoundTripsAndRefusesShortBlocks)
{
    Watchdog watchdog;
    TestApplication();
    const std::wstring document = L"<develop version=\"1.0\" exposure=\"0.5\"/>";
    ASSERT_TRUE(CopyDevelopSettingsText(nullptr, document));
    EXPECT_TRUE(IsDevelopSettingsOnClipboard());
    std::wstring read;
    ASSERT_TRUE(GetDevelopSettingsText(nullptr, read));
    EXPECT_EQ(read, document);
    EXPECT_EQ(RegisterClipboardFormatW(L"Pixory Develop Settings"), DevelopSettingsClipboardFormat());

    // Another program's text replaces it.
    ASSERT_TRUE(PutUnicodeTextOnClipboard(L"plain"));
    EXPECT_FALSE(IsDevelopSettingsOnClipboard());
    EXPECT_FALSE(GetDevelopSettingsText(nullptr, read));

    const BYTE oneByte[1] = {'x'};
    PutRaw(DevelopSettingsClipboardFormat(), oneByte, sizeof oneByte);
    read = L"kept";
    EXPECT_FALSE(GetDevelopSettingsText(nullptr, read));
    EXPECT_EQ(read, L"kept");

    // Without its terminator the text loses its last character.
    const char16_t unterminated[] = {u'a', u'b', u'c'};
    PutRaw(DevelopSettingsClipboardFormat(), unterminated, sizeof unterminated);
    ASSERT_TRUE(GetDevelopSettingsText(nullptr, read));
    EXPECT_EQ(read, L"ab");
}

TEST(DateTimeClipboard, RecordRoundTripsAndTextIsParsed)
{
    Watchdog watchdog;
    TestApplication();
    SYSTEMTIME moment{2016, 7, 1, 4, 9, 5, 0, 0};
    ASSERT_TRUE(CopyDateTimeToClipboard(nullptr, moment));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    SYSTEMTIME read{};
    ASSERT_TRUE(GetDateTimeFromClipboard(nullptr, &read));
    EXPECT_EQ(std::memcmp(&read, &moment, sizeof read), 0);

    SYSTEMTIME tooEarly{1699, 12, 0, 31, 0, 0, 0, 0};
    EXPECT_FALSE(CopyDateTimeToClipboard(nullptr, tooEarly));

    ASSERT_TRUE(PutUnicodeTextOnClipboard(L"31/12/1699"));
    EXPECT_FALSE(GetDateTimeFromClipboard(nullptr, &read));
    ASSERT_TRUE(PutUnicodeTextOnClipboard(L"12/12/2020"));
    ASSERT_TRUE(GetDateTimeFromClipboard(nullptr, &read));
    EXPECT_EQ(read.wYear, 2020);
    EXPECT_EQ(read.wMonth, 12);
    EXPECT_EQ(read.wDay, 12);
    EXPECT_FALSE(PutUnicodeTextOnClipboard(nullptr));
}

// While another thread holds the clipboard open, nothing can be put on it:
// the copy must say so rather than report success.
TEST(DateTimeClipboard, ACopyWhileTheClipboardIsHeldElsewhereFails)
{
    Watchdog watchdog;
    TestApplication();
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        if (OpenClipboard(nullptr)) {
            held = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            CloseClipboard();
        }
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SYSTEMTIME moment{2016, 7, 1, 4, 9, 5, 0, 0};
    EXPECT_FALSE(CopyDateTimeToClipboard(nullptr, moment));
    release = true;
    holder.join();
    EXPECT_TRUE(CopyDateTimeToClipboard(nullptr, moment));
}
