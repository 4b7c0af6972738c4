#include "TestSupport.h"

#include "framework/ole/Clipboard.h"
#include "globalmem/GlobalMemory.h"

#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstring>

namespace {

HANDLE Block(const std::vector<BYTE>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::vector<BYTE> BytesOf(HANDLE block)
{
    const auto* p = static_cast<const BYTE*>(GlobalLock(block));
    std::vector<BYTE> out(p, p + GlobalSize(block));
    GlobalUnlock(block);
    return out;
}

} // namespace

TEST(Clipboard, RegisteredFormatsCarryTheirExactBytes)
{
    Watchdog watchdog;
    TestApplication();
    const UINT items = RegisterClipboardFormatW(L"Pixory Catalogue Items");
    EXPECT_GE(items, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(L"pixory catalogue items"), items);
    wchar_t name[64];
    EXPECT_GT(GetClipboardFormatNameW(items, name, 64), 0);
    EXPECT_EQ(std::wstring(name), L"Pixory Catalogue Items");

    EXPECT_FALSE(EmptyClipboard()); // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    const std::vector<BYTE> payload{0, 1, 2, 0xFF, 0, 7};
    ASSERT_TRUE(SetClipboardData(items, Block(payload)));
    const std::u16string text = u"Gr\u00fc\u00dfe";
    std::vector<BYTE> textBytes((text.size() + 1) * 2, 0);
    std::memcpy(textBytes.data(), text.data(), text.size() * 2);
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, Block(textBytes)));
    ASSERT_TRUE(CloseClipboard());

    // Published to the desktop clipboard as text and under its own type.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->text(), QString::fromUtf16(text.c_str()));
    EXPECT_EQ(mime->data(QString::fromStdString(MimeTypeOfRegisteredFormat(L"Pixory Catalogue Items"))).size(), 6);

    EXPECT_TRUE(IsClipboardFormatAvailable(items));
    EXPECT_EQ(CountClipboardFormats(), 2);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BytesOf(GetClipboardData(items)), payload);
    EXPECT_EQ(BytesOf(GetClipboardData(CF_UNICODETEXT)), textBytes);
    EXPECT_EQ(EnumClipboardFormats(0), items);
    EXPECT_EQ(EnumClipboardFormats(items), CF_UNICODETEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), 0u);
    EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(items), nullptr); // closed

    // Text another program puts on the desktop clipboard is readable.
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    const std::vector<BYTE> read = BytesOf(GetClipboardData(CF_UNICODETEXT));
    ASSERT_EQ(read.size(), (14u + 1) * 2);
    EXPECT_EQ(read[0], 'f');
    EXPECT_EQ(read[read.size() - 2], 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(items));
    CloseClipboard();
}

// Asking for a format without opening the clipboard (as the Paste commands'
// enabling does) sees that another program has replaced the data.
TEST(Clipboard, AvailabilityFollowsAnotherProgramsCopy)
{
    Watchdog watchdog;
    TestApplication();
    const UINT settings = RegisterClipboardFormatW(L"Pixory Availability Test");
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(settings, Block({'a', 0, 0, 0})));
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(settings));

    QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
    EXPECT_FALSE(IsClipboardFormatAvailable(settings));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}
