#include "TestSupport.h"

#include "framework/comctl/ImageList.h"

#include <gtest/gtest.h>

namespace {

// A compatible bitmap of `count` images of `size` pixels, image i filled
// with colors[i], with a `key` coloured square of 4 pixels in each corner.
HBITMAP MakeStrip(int size, const std::vector<COLORREF>& colors, COLORREF key)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, size * static_cast<int>(colors.size()), size);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (size_t i = 0; i < colors.size(); ++i) {
        const int left = static_cast<int>(i) * size;
        RECT all{left, 0, left + size, size};
        HBRUSH brush = CreateSolidBrush(colors[i]);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        RECT corner{left, 0, left + 4, 4};
        HBRUSH keyBrush = CreateSolidBrush(key);
        FillRect(dc, &corner, keyBrush);
        DeleteObject(keyBrush);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// A white memory DC to draw into.
struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    explicit Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255))
        : bitmap(CreateCompatibleBitmap(nullptr, width, height)), old(SelectObject(dc, bitmap))
    {
        RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

} // namespace

TEST(ImageList, MaskedImagesAreDrawnOverTheBackgroundAndCountedAndRemoved)
{
    TestApplication();
    Watchdog watchdog;
    const COLORREF key = RGB(255, 0, 255);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    ASSERT_TRUE(list);
    HBITMAP strip = MakeStrip(16, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, key);
    EXPECT_EQ(ImageList_AddMasked(list, strip, key), 0); // grows past its initial size
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);

    struct Case {
        int index;
        UINT style;
        COLORREF listBackground;
        COLORREF corner;
        COLORREF middle;
    };
    const Case cases[] = {
        {0, ILD_NORMAL, CLR_NONE, RGB(255, 255, 255), RGB(255, 0, 0)},
        {1, ILD_TRANSPARENT, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0)},
        {2, ILD_NORMAL, RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 255)}, // the list's colour fills the mask
        {2, ILD_MASK, CLR_NONE, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 100 + static_cast<int>(c.style));
        ImageList_SetBkColor(list, c.listBackground);
        Canvas canvas(40, 40);
        ASSERT_TRUE(ImageList_Draw(list, c.index, canvas.dc, 10, 10, c.style));
        EXPECT_EQ(GetPixel(canvas.dc, 11, 11), c.corner);
        EXPECT_EQ(GetPixel(canvas.dc, 18, 18), c.middle);
        EXPECT_EQ(GetPixel(canvas.dc, 9, 18), RGB(255, 255, 255)); // nothing outside
        EXPECT_EQ(GetPixel(canvas.dc, 26, 18), RGB(255, 255, 255));
    }
    ImageList_SetBkColor(list, CLR_NONE);

    // Selected images are blended with the highlight colour.
    {
        Canvas canvas(16, 16);
        ASSERT_TRUE(ImageList_DrawEx(list, 0, canvas.dc, 0, 0, 0, 0, CLR_NONE, RGB(0, 0, 255), ILD_SELECTED));
        EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(255, 255, 255));
        const COLORREF blended = GetPixel(canvas.dc, 8, 8);
        EXPECT_NEAR(GetRValue(blended), 128, 2);
        EXPECT_NEAR(GetBValue(blended), 128, 2);
    }

    // Removing the middle image moves the last one down.
    ASSERT_TRUE(ImageList_Remove(list, 1));
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_EQ(QColor(ImageListImage(list, 1).pixel(8, 8)), QColor(Qt::blue));
    EXPECT_FALSE(ImageList_Remove(list, 2));
    EXPECT_FALSE(ImageList_Draw(list, 2, nullptr, 0, 0, ILD_NORMAL));

    // A duplicate is independent of its source.
    HIMAGELIST copy = ImageList_Duplicate(list);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(ImageList_RemoveAll(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_GetImageCount(copy), 2);

    DeleteObject(strip);
    EXPECT_TRUE(ImageList_Destroy(copy));
    EXPECT_TRUE(ImageList_Destroy(list));
}

TEST(ImageList, BitmapMasksIconsAndStaleHandles)
{
    TestApplication();
    Watchdog watchdog;
    // Unmasked 24-bit lists draw every pixel.
    HIMAGELIST opaque = ImageList_Create(8, 8, ILC_COLOR24, 2, 2);
    HBITMAP strip = MakeStrip(8, {RGB(10, 20, 30)}, RGB(255, 0, 255));
    ASSERT_EQ(ImageList_AddMasked(opaque, strip, RGB(255, 0, 255)), 0);
    {
        Canvas canvas(8, 8);
        ASSERT_TRUE(ImageList_Draw(opaque, 0, canvas.dc, 0, 0, ILD_TRANSPARENT));
        EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(255, 0, 255));
        EXPECT_EQ(GetPixel(canvas.dc, 6, 6), RGB(10, 20, 30));
    }

    // A mask bitmap: white bits are transparent.
    HIMAGELIST masked = ImageList_Create(8, 8, ILC_COLOR24 | ILC_MASK, 1, 1);
    HBITMAP mask = CreateCompatibleBitmap(nullptr, 8, 8);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, mask);
        RECT all{0, 0, 8, 8}, left{0, 0, 4, 8};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ASSERT_EQ(ImageList_Add(masked, strip, mask), 0);
    {
        Canvas canvas(8, 8, RGB(0, 128, 0));
        ASSERT_TRUE(ImageList_Draw(masked, 0, canvas.dc, 0, 0, ILD_TRANSPARENT));
        EXPECT_EQ(GetPixel(canvas.dc, 1, 6), RGB(0, 128, 0));
        EXPECT_EQ(GetPixel(canvas.dc, 6, 6), RGB(10, 20, 30));
    }

    // Icons in and out keep their transparency; a replaced image stays put.
    HICON icon = ImageList_GetIcon(masked, 0, ILD_NORMAL);
    ASSERT_TRUE(icon);
    const QImage image = IconImage(icon);
    EXPECT_EQ(image.size(), QSize(8, 8));
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    EXPECT_EQ(QColor(image.pixel(6, 6)), QColor(10, 20, 30));
    EXPECT_EQ(ImageList_ReplaceIcon(opaque, -1, icon), 1);
    EXPECT_EQ(ImageList_ReplaceIcon(opaque, 0, icon), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(opaque, 5, icon), -1);
    EXPECT_EQ(ImageList_GetImageCount(opaque), 2);
    ASSERT_TRUE(ImageList_Replace(masked, 0, strip, nullptr));
    EXPECT_EQ(qAlpha(ImageListImage(masked, 0).pixel(6, 1)), 255);
    DestroyIcon(icon);

    // A destroyed list's handle is refused, also after its slot is reused.
    ASSERT_TRUE(ImageList_Destroy(masked));
    HIMAGELIST reused = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    EXPECT_NE(reused, masked);
    EXPECT_FALSE(ImageList_Destroy(masked));
    EXPECT_EQ(ImageList_GetImageCount(masked), 0);
    EXPECT_EQ(ImageList_Add(masked, strip, nullptr), -1);
    EXPECT_EQ(ImageList_Duplicate(masked), nullptr);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Add(reused, nullptr, nullptr), -1);

    ImageList_Destroy(reused);
    ImageList_Destroy(opaque);
    DeleteObject(mask);
    DeleteObject(strip);
}

TEST(ImageList, CopyMovesOrSwapsImagesWithTheirMasks)
{
    TestApplication();
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), key = RGB(255, 0, 255);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
    HBITMAP strip = MakeStrip(16, {red, green, blue}, key);
    ASSERT_EQ(ImageList_AddMasked(list, strip, key), 0);
    DeleteObject(strip);
    auto colourAt = [&](int index, int x, int y) { return ImageListImage(list, index).pixelColor(x, y); };

    EXPECT_TRUE(ImageList_Copy(list, 0, list, 2, ILCF_SWAP));
    EXPECT_EQ(colourAt(0, 8, 8), QColor(0, 0, 255));
    EXPECT_EQ(colourAt(2, 8, 8), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(0, 1, 1).alpha(), 0); // the mask went along
    EXPECT_TRUE(ImageList_Copy(list, 1, list, 0, ILCF_MOVE));
    EXPECT_EQ(colourAt(1, 8, 8), QColor(0, 0, 255));
    EXPECT_EQ(colourAt(0, 8, 8), QColor(0, 0, 255)); // a move keeps the source
    EXPECT_EQ(ImageList_GetImageCount(list), 3);

    // Out of range, another list, unknown flags or a stale handle: refused.
    HIMAGELIST other = ImageList_Duplicate(list);
    const struct {
        HIMAGELIST to;
        int destination;
        HIMAGELIST from;
        int source;
        UINT flags;
    } refused[] = {{list, 3, list, 0, ILCF_MOVE}, {list, 0, list, -1, ILCF_MOVE}, {list, 0, other, 1, ILCF_MOVE},
                   {list, 0, list, 1, 0x10}, {nullptr, 0, nullptr, 1, ILCF_MOVE}};
    for (const auto& r : refused)
        EXPECT_FALSE(ImageList_Copy(r.to, r.destination, r.from, r.source, r.flags));
    ImageList_Destroy(other);
    ImageList_Destroy(list);
    EXPECT_FALSE(ImageList_Copy(list, 0, list, 1, ILCF_MOVE));
}
