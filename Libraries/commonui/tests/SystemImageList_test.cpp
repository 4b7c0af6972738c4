#include "commonui/shell/SystemImageList.h"

#include "framework/tests/TestSupport.h"
#include "framework/user/Metrics.h"
#include "testing/ScopedTempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

TEST(SystemImageList, GenericIconsHaveStableIndexesInBothSizes)
{
    Watchdog watchdog;
    TestApplication();
    HIMAGELIST small = GetSystemImageList(true);
    HIMAGELIST large = GetSystemImageList(false);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(GetSystemImageList(true), small); // one list for the run
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(small, &cx, &cy));
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXSMICON));
    ASSERT_TRUE(ImageList_GetIconSize(large, &cx, &cy));
    EXPECT_EQ(cx, GetSystemMetrics(SM_CXICON));

    const int file = GetGenericFileIconIndex();
    EXPECT_EQ(file, kSystemIconFile);
    EXPECT_EQ(GetGenericFileIconIndex(), file);
    struct Case {
        const wchar_t* name;
        bool folder;
        bool open;
        int expected;
    };
    const Case cases[] = {
        {L"/home/someone/Pictures", true, false, kSystemIconFolder},
        {L"/home/someone/Pictures", true, true, kSystemIconOpenFolder},
        {L"/", true, false, kSystemIconDrive},
        {L"C:\\", true, false, kSystemIconDrive},
        {L"notes", false, false, kSystemIconFile},
        {L"archive.no-such-type", false, false, kSystemIconFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemImageIndexOf(c.name, c.folder, c.open), c.expected) << QString::fromWCharArray(c.name).toStdString();
    // Image files get an image icon (the theme's or the generic one), the
    // same one each time and never the folder's.
    const int jpeg = SystemImageIndexOf(L"/x/photo.JPG", false, false);
    EXPECT_EQ(SystemImageIndexOf(L"other.jpg", false, false), jpeg);
    EXPECT_NE(jpeg, kSystemIconFolder);
    EXPECT_NE(jpeg, file);
    EXPECT_EQ(ImageList_GetImageCount(small), ImageList_GetImageCount(large));
    EXPECT_LT(jpeg, ImageList_GetImageCount(small));

    // Every fixed icon draws something.
    for (int i = kSystemIconFile; i <= kSystemIconImageFile; ++i) {
        const QImage image = ImageListImage(large, i);
        ASSERT_FALSE(image.isNull());
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 0) << i;
    }
}

TEST(SystemImageList, IconsAreExtractedFromModulesAndImageFiles)
{
    Watchdog watchdog;
    TestApplication();
    const std::wstring module = QString::fromUtf8(PIXORY_TEST_RESOURCES).toStdWString();
    // The module's one icon group, by position and by its id.
    HICON small = ExtractFileIcon(module.c_str(), 0, false);
    ASSERT_TRUE(small);
    EXPECT_EQ(IconImage(small).width(), GetSystemMetrics(SM_CXSMICON));
    HICON byId = ExtractFileIcon(module.c_str(), -5, true);
    ASSERT_TRUE(byId);
    EXPECT_EQ(IconImage(byId).width(), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(ExtractFileIcon(module.c_str(), 1, false), nullptr);
    EXPECT_EQ(ExtractFileIcon(module.c_str(), -6, false), nullptr);
    DestroyIcon(small);
    DestroyIcon(byId);

    testing_support::ScopedTempDir dir;
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(QColor(0, 200, 0));
    const std::string png = (dir / "picture.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(png)));
    const std::wstring wide = QString::fromStdString(png).toStdWString();
    HICON fromPng = ExtractFileIcon(wide.c_str(), 0, true);
    ASSERT_TRUE(fromPng);
    const QImage image = IconImage(fromPng);
    const int size = GetSystemMetrics(SM_CXICON);
    EXPECT_EQ(image.width(), size);
    EXPECT_EQ(QColor(image.pixel(size / 2, size / 2)), QColor(0, 200, 0));
    EXPECT_EQ(qAlpha(image.pixel(size / 2, 0)), 0); // letterboxed, not stretched
    DestroyIcon(fromPng);
    EXPECT_EQ(ExtractFileIcon(wide.c_str(), 1, true), nullptr);
    EXPECT_EQ(ExtractFileIcon((dir.Path().wstring() + L"/missing.png").c_str(), 0, true), nullptr);
    EXPECT_EQ(ExtractFileIcon(nullptr, 0, true), nullptr);
}

TEST(SystemImageList, AnIconGroupCountingMoreEntriesThanItHoldsGivesNoIcon)
{
    Watchdog watchdog;
    TestApplication();
    testing_support::ScopedTempDir dir;
    // A resource file with one icon group (type 14, id 1) whose directory
    // announces 65535 entries but holds none.
    std::vector<BYTE> file;
    auto put32 = [&](DWORD v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    auto put16 = [&](WORD v) {
        file.push_back(static_cast<BYTE>(v));
        file.push_back(static_cast<BYTE>(v >> 8));
    };
    const BYTE group[] = {0, 0, 1, 0, 0xFF, 0xFF};
    put32(sizeof group); // data size
    put32(32);           // header size
    put16(0xFFFF);
    put16(14); // type: icon group
    put16(0xFFFF);
    put16(1); // name
    put32(0); // data version
    put16(0); // memory flags
    put16(0x0409);
    put32(0); // version
    put32(0); // characteristics
    file.insert(file.end(), std::begin(group), std::end(group));
    file.resize((file.size() + 3) & ~size_t{3}, 0);
    const std::string path = (dir / "short-group.res").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    EXPECT_EQ(ExtractFileIcon(wide.c_str(), 0, true), nullptr);
    EXPECT_EQ(ExtractFileIcon(wide.c_str(), -1, false), nullptr);
}
