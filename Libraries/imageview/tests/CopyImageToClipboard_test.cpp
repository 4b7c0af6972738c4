// Copying a page of an image file to the clipboard.
#include "framework/ole/Clipboard.h"
#include "framework/ole/DropFiles.h"
#include "globalmem/GlobalMemory.h"
#include "imageview/clipboard/CopyImageToClipboard.h"
#include "imageview/tests/ViewTestSupport.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

class CopyImageTest : public view_test::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeView(50, 50);
        Clear();
    }
    static void Clear()
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }
    static std::optional<BITMAPINFOHEADER> ClipboardHeader()
    {
        std::optional<BITMAPINFOHEADER> header;
        if (!OpenClipboard(nullptr))
            return header;
        if (HANDLE data = GetClipboardData(CF_DIB)) {
            if (GlobalSize(data) >= sizeof(BITMAPINFOHEADER)) {
                header.emplace();
                std::memcpy(&*header, GlobalLock(data), sizeof(BITMAPINFOHEADER));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return header;
    }
    static std::vector<std::wstring> ClipboardFiles()
    {
        std::vector<std::wstring> files;
        if (!OpenClipboard(nullptr))
            return files;
        if (HANDLE data = GetClipboardData(CF_HDROP))
            files = ReadDropFilesBlock(data).value_or(std::vector<std::wstring>{});
        CloseClipboard();
        return files;
    }
    static DWORD ClipboardDropEffect()
    {
        DWORD effect = 0;
        if (!OpenClipboard(nullptr))
            return effect;
        if (HANDLE data = GetClipboardData(RegisterClipboardFormatW(L"Preferred DropEffect"))) {
            if (GlobalSize(data) >= sizeof effect)
                std::memcpy(&effect, GlobalLock(data), sizeof effect);
            GlobalUnlock(data);
        }
        CloseClipboard();
        return effect;
    }
};

} // namespace

TEST_F(CopyImageTest, AFileImageGivesTheBitmapAndTheFileMarkedAsACopy)
{
    std::shared_ptr<Image> image = OpenPattern(30, 20);
    ASSERT_TRUE(image);
    ASSERT_EQ(CopyImageToClipboard(image, 0, nullptr, nullptr, nullptr, parent_, 0, nullptr), 1);
    auto header = ClipboardHeader();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->biWidth, 30);
    EXPECT_EQ(header->biHeight, 20);
    EXPECT_EQ(header->biBitCount, 24);
    int nameOnly = 0;
    const std::vector<std::wstring> expected = {image->GetPath(&nameOnly)};
    EXPECT_EQ(ClipboardFiles(), expected);
    EXPECT_EQ(ClipboardDropEffect(), 1u);
}

TEST_F(CopyImageTest, AMemoryImageGetsNoFileList)
{
    const auto path = temp_.Path() / "memory.bmp";
    image_test::WriteFile(path, view_test::PatternBmp(12, 8));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<Image> image =
        Image::CreateFromMemory(L"memory.bmp", bytes.data(), static_cast<std::uint32_t>(bytes.size()), false);
    ASSERT_TRUE(image);
    ASSERT_EQ(CopyImageToClipboard(image, 0, nullptr, nullptr, nullptr, parent_, 0, nullptr), 1);
    EXPECT_TRUE(ClipboardHeader());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_HDROP));
}

TEST_F(CopyImageTest, TheCropRectangleIsInclusiveAndChecked)
{
    std::shared_ptr<Image> image = OpenPattern(30, 20);
    ASSERT_TRUE(image);
    struct Case {
        const char* name;
        RECT crop;
        DWORD flags;
        int result;
        LONG width, height;
    } cases[] = {
        {"right = width - 1 copies the full width", {0, 0, 29, 9}, 0, 1, 30, 10},
        {"right = width is refused", {0, 0, 30, 9}, 0, 0, 0, 0},
        {"an empty rectangle is refused", {5, 5, 5, 9}, 0, 0, 0, 0},
        {"checked against the turned size", {0, 0, 19, 29}, COPYIMAGE_ROTATE_RIGHT, 1, 20, 30},
        {"too high once turned", {0, 0, 19, 29}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Clear();
        EXPECT_EQ(CopyImageToClipboard(image, 0, &c.crop, nullptr, nullptr, parent_, c.flags, nullptr), c.result)
            << c.name;
        auto header = ClipboardHeader();
        EXPECT_EQ(static_cast<bool>(header), c.result == 1) << c.name;
        if (header) {
            EXPECT_EQ(header->biWidth, c.width) << c.name;
            EXPECT_EQ(header->biHeight, c.height) << c.name;
        }
    }
}

TEST_F(CopyImageTest, RotationFlagsTurnTheCopyAndLeaveTheCallersImageAlone)
{
    std::shared_ptr<Image> image = OpenPattern(30, 20);
    ASSERT_TRUE(image);
    const CDIBPtr before = image->GetPageDIB(0);
    struct Case {
        DWORD flags;
        LONG width;
    } cases[] = {{COPYIMAGE_ROTATE_LEFT, 20}, {COPYIMAGE_ROTATE_180 | COPYIMAGE_ROTATE_LEFT, 30}, {0, 30}};
    for (const Case& c : cases) {
        ASSERT_EQ(CopyImageToClipboard(image, 0, nullptr, nullptr, nullptr, parent_, c.flags, nullptr), 1);
        auto header = ClipboardHeader();
        ASSERT_TRUE(header);
        EXPECT_EQ(header->biWidth, c.width) << c.flags;
    }
    EXPECT_TRUE(image->GetPageDIB(0) == before) << "the caller's decoded page is the same buffer";
}

TEST_F(CopyImageTest, NothingHappensWithoutAnOwnerOrAnImage)
{
    std::shared_ptr<Image> image = OpenPattern(8, 8);
    EXPECT_EQ(CopyImageToClipboard(image, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr), 0);
    EXPECT_EQ(CopyImageToClipboard(nullptr, 0, nullptr, nullptr, nullptr, parent_, 0, nullptr), 0);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}
