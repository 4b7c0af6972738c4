#include "TestSupport.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObject.h"
#include "framework/gdi/EnhMetafile.h"
#include "framework/gdi/WorldTransform.h"
#include "framework/user/SystemColors.h"
#include "framework/user/WindowEntry.h"

#include <gtest/gtest.h>

#include <climits>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A DIB section selected into a memory DC, for drawing tests.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    BYTE* bits = nullptr;
    int width, height, bitCount;
    bool bottomUp;

    Surface(int w, int h, int bpp = 32, bool bottomUpRows = false) : width(w), height(h), bitCount(bpp), bottomUp(bottomUpRows)
    {
        std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
        *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, bottomUp ? h : -h, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
        auto* palette = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        void* raw = nullptr;
        bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &raw, nullptr, 0);
        bits = static_cast<BYTE*>(raw);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Surface()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    int Stride() const { return DibStride(width, static_cast<WORD>(bitCount)); }
    // Memory address of logical pixel (x, y).
    BYTE* At(int x, int y) const
    {
        const int row = bottomUp ? height - 1 - y : y;
        return bits + static_cast<size_t>(row) * Stride() + static_cast<size_t>(x) * bitCount / 8;
    }
    DWORD Pixel32(int x, int y) const
    {
        DWORD v;
        std::memcpy(&v, At(x, y), 4);
        return v;
    }
    // '#' where the pixel's colour is not white, '.' elsewhere.
    std::string Picture() const
    {
        std::string out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                out += (GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF ? '.' : '#';
            out += '\n';
        }
        return out;
    }
    void Clear()
    {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
};

std::string Lines(std::initializer_list<const char*> rows)
{
    std::string out;
    for (const char* r : rows) {
        out += r;
        out += '\n';
    }
    return out;
}

} // namespace

// The same scene drawn into top-down and bottom-up DIB sections gives the
// same picture: right and bottom edges exclusive, lines without their last
// pixel, Rectangle inside its bounds.
TEST(Drawing, GdiEdgeRulesGivenTheGoldenPicture)
{
    const std::string golden = Lines({
        "..........",
        ".###......",
        ".###......",
        "..........",
        "#####.....",
        "......####",
        "......#...",
        "......#...",
    });
    for (bool bottomUp : {false, true}) {
        Surface s(10, 8, 32, bottomUp);
        s.Clear();
        RECT r{1, 1, 4, 3};
        FillRect(s.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        MoveToEx(s.dc, 0, 4, nullptr);
        LineTo(s.dc, 5, 4); // pixels 0..4
        SelectObject(s.dc, GetStockObject(NULL_BRUSH));
        Rectangle(s.dc, 6, 5, 11, 9); // outline 6..10 x 5..8; the surface ends at 9 x 7
        EXPECT_EQ(s.Picture(), golden) << (bottomUp ? "bottom-up" : "top-down");
    }
}

TEST(Drawing, DiagonalLinesAndRectangleOutlines)
{
    Surface s(6, 6);
    s.Clear();
    MoveToEx(s.dc, 0, 0, nullptr);
    LineTo(s.dc, 4, 4);
    EXPECT_EQ(s.Picture(), Lines({"#.....", ".#....", "..#...", "...#..", "......", "......"}));
    s.Clear();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(s.dc, pen);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(s.dc, brush);
    Rectangle(s.dc, 1, 1, 5, 4);
    // The outline covers 1..4 x 1..3: the right and bottom bounds are outside.
    EXPECT_EQ(GetPixel(s.dc, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(s.dc, 4, 3), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(s.dc, 5, 3), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(s.dc, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(s.dc, 3, 2), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(s.dc, 2, 2), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(s.dc, 3, 3), RGB(255, 0, 0));
    SelectObject(s.dc, oldPen);
    SelectObject(s.dc, oldBrush);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(pen)); // stale
}

// GDI leaves the alpha byte 0 in what it draws into a 32-bit DIB section;
// untouched pixels keep theirs.
TEST(Drawing, DrawingLeavesAlphaZeroInTouchedPixelsOnly)
{
    for (bool bottomUp : {false, true}) {
        Surface s(4, 4, 32, bottomUp);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const DWORD v = 0x80102030u;
                std::memcpy(s.At(x, y), &v, 4);
            }
        RECT r{0, 0, 2, 1};
        FillRect(s.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetPixel(s.dc, 3, 3, RGB(1, 2, 3));
        EXPECT_EQ(s.Pixel32(0, 0), 0x00FFFFFFu);
        EXPECT_EQ(s.Pixel32(1, 0), 0x00FFFFFFu);
        EXPECT_EQ(s.Pixel32(2, 0), 0x80102030u);
        EXPECT_EQ(s.Pixel32(0, 1), 0x80102030u);
        EXPECT_EQ(s.Pixel32(3, 3), 0x00010203u); // B, G, R, A in memory
    }
}

TEST(Drawing, XorDrawingTwiceRestoresThePicture)
{
    Surface s(8, 8);
    s.Clear();
    RECT r{2, 2, 6, 6};
    const std::string before = s.Picture();
    SetROP2(s.dc, R2_XORPEN);
    HPEN white = static_cast<HPEN>(GetStockObject(WHITE_PEN));
    SelectObject(s.dc, white);
    MoveToEx(s.dc, 0, 7, nullptr);
    LineTo(s.dc, 7, 0);
    EXPECT_NE(s.Picture(), before);
    MoveToEx(s.dc, 0, 7, nullptr);
    LineTo(s.dc, 7, 0);
    EXPECT_EQ(s.Picture(), before);
    DrawFocusRect(s.dc, &r);
    EXPECT_NE(s.Picture(), before);
    DrawFocusRect(s.dc, &r);
    EXPECT_EQ(s.Picture(), before);
    InvertRect(s.dc, &r);
    EXPECT_EQ(GetPixel(s.dc, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(s.dc, 6, 6), RGB(255, 255, 255));
}

// Pixels written through the DIB pointer in the layout the header gives come
// back at the right logical place, and blits between top-down and bottom-up
// sections keep the picture upright.
TEST(Drawing, DibSectionsRoundTripBottomUpAndTopDown)
{
    for (int bpp : {32, 24}) {
        Surface bottomUp(3, 3, bpp, true);
        Surface topDown(3, 3, bpp, false);
        EXPECT_EQ(bottomUp.Stride(), bpp == 24 ? 12 : 12);
        // Row y of a bottom-up section lives at memory row h-1-y.
        BYTE* firstMemoryRow = bottomUp.bits;
        firstMemoryRow[0] = 0x11; // blue of logical (0, 2)
        firstMemoryRow[1] = 0x22;
        firstMemoryRow[2] = 0x33;
        EXPECT_EQ(GetPixel(bottomUp.dc, 0, 2), RGB(0x33, 0x22, 0x11));
        ASSERT_TRUE(BitBlt(topDown.dc, 0, 0, 3, 3, bottomUp.dc, 0, 0, SRCCOPY));
        EXPECT_EQ(GetPixel(topDown.dc, 0, 2), RGB(0x33, 0x22, 0x11)) << bpp;
        EXPECT_EQ(topDown.bits[2 * topDown.Stride() + 2], 0x33); // last memory row of the top-down copy
        // And back again.
        RECT all{0, 0, 3, 3};
        FillRect(bottomUp.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ASSERT_TRUE(BitBlt(bottomUp.dc, 0, 0, 3, 3, topDown.dc, 0, 0, SRCCOPY));
        EXPECT_EQ(bottomUp.bits[2], 0x33);
    }
    // Palette bitmaps are read through their colour table.
    Surface gray(4, 2, 8, true);
    gray.bits[1] = 200; // logical (1, 1)
    EXPECT_EQ(GetPixel(gray.dc, 1, 1), RGB(200, 200, 200));
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectW(gray.bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, gray.bits);
    EXPECT_EQ(ds.dsBmih.biHeight, 2);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 4);
}

TEST(Drawing, RasterOperationsOfBlits)
{
    Surface a(2, 1), b(2, 1);
    SetPixel(a.dc, 0, 0, RGB(0xF0, 0x0F, 0xFF));
    SetPixel(a.dc, 1, 0, RGB(0x00, 0x00, 0x00));
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    for (const Case& c : {Case{SRCAND, RGB(0x30, 0x0F, 0x0C)}, Case{SRCPAINT, RGB(0xF3, 0x3F, 0xFF)},
                          Case{SRCINVERT, RGB(0xC3, 0x30, 0xF3)}, Case{SRCCOPY, RGB(0xF0, 0x0F, 0xFF)}}) {
        SetPixel(b.dc, 0, 0, RGB(0x33, 0x3F, 0x0C));
        ASSERT_TRUE(BitBlt(b.dc, 0, 0, 1, 1, a.dc, 0, 0, c.rop));
        EXPECT_EQ(GetPixel(b.dc, 0, 0), c.expected) << std::hex << c.rop;
    }
    ASSERT_TRUE(PatBlt(b.dc, 0, 0, 2, 1, DSTINVERT));
    EXPECT_EQ(GetPixel(b.dc, 0, 0), RGB(0x0F, 0xF0, 0x00));
    EXPECT_TRUE(PatBlt(b.dc, 0, 0, 2, 1, BLACKNESS));
    EXPECT_EQ(GetPixel(b.dc, 1, 0), RGB(0, 0, 0));
}

TEST(Drawing, ClippingViewportAndSavedStates)
{
    Surface s(6, 4);
    s.Clear();
    const int saved = SaveDC(s.dc);
    IntersectClipRect(s.dc, 1, 1, 3, 3);
    SetViewportOrgEx(s.dc, 1, 0, nullptr);
    RECT all{-10, -10, 10, 10};
    FillRect(s.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT box;
    EXPECT_EQ(GetClipBox(s.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0); // in logical coordinates
    EXPECT_EQ(box.right, 2);
    ASSERT_TRUE(RestoreDC(s.dc, saved));
    // The clip is in device coordinates: moving the origin later does not move it.
    EXPECT_EQ(s.Picture(), Lines({"......", ".##...", ".##...", "......"}));
    FillRect(s.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.Picture(), Lines({"######", "######", "######", "######"}));
    EXPECT_FALSE(RestoreDC(s.dc, saved));
}

// Font heights can come from stored settings: the extremes give a font,
// not an overflow.
TEST(Drawing, ExtremeFontHeightsStillMakeAFont)
{
    TestApplication();
    Surface s(8, 8);
    for (LONG height : {LONG(INT_MIN), LONG(INT_MAX)}) {
        LOGFONTW lf{};
        lf.lfHeight = height;
        HFONT font = CreateFontIndirectW(&lf);
        ASSERT_NE(font, nullptr) << height;
        HGDIOBJ old = SelectObject(s.dc, font);
        TEXTMETRICW tm{};
        EXPECT_TRUE(GetTextMetricsW(s.dc, &tm)) << height;
        SelectObject(s.dc, old);
        DeleteObject(font);
    }
}

// Text is anchored at the top of its cell: nothing is drawn above y or
// below y + tmHeight.
TEST(Drawing, TextSitsInItsCellAndMeasures)
{
    TestApplication();
    Surface s(80, 40);
    s.Clear();
    LOGFONTW lf{};
    lf.lfHeight = -12;
    SetFaceName(lf, L"MS Shell Dlg");
    HFONT font = CreateFontIndirectW(&lf);
    SelectObject(s.dc, font);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(s.dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 12);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32W(s.dc, L"Hg", 2, &extent));
    EXPECT_GT(extent.cx, 5);
    EXPECT_EQ(extent.cy, tm.tmHeight);
    SetBkMode(s.dc, TRANSPARENT);
    ASSERT_TRUE(TextOutW(s.dc, 2, 10, L"Hg", 2));
    int top = 100, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            if ((GetPixel(s.dc, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(top, 10);
    EXPECT_LT(bottom, 10 + tm.tmHeight);
    EXPECT_LT(top, 10 + tm.tmAscent);
    RECT calc{0, 0, 0, 0};
    EXPECT_EQ(DrawTextW(s.dc, L"&Open", -1, &calc, DT_CALCRECT | DT_SINGLELINE), calc.bottom);
    EXPECT_GT(calc.right, 0);
    SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

namespace {
LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{2, 2, 5, 5};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

// A window paints through BeginPaint into its host: the class background
// first, then the procedure's drawing, in client coordinates inside the
// border.
TEST(Drawing, WindowsPaintTheirClientAreaThroughBeginPaint)
{
    Watchdog watchdog;
    TestApplication();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PaintingProc;
    wc.lpszClassName = L"PaintingWindow";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    RegisterClassExW(&wc);
    HWND top = CreateWindowExW(0, L"PaintingWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, L"PaintingWindow", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 12, 12, top,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(top && child);
    auto entry = WindowTable::Find(top);
    ASSERT_TRUE(entry && entry->host);
    const QImage shot = entry->host->grab().toImage();
    ASSERT_EQ(shot.width(), 40);
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(4, 4)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::white));
    // The child's client area starts inside its one-pixel border.
    EXPECT_EQ(QColor(shot.pixel(10 + 1 + 2, 10 + 1 + 2)), QColor(Qt::black));
    EXPECT_EQ(QColor(shot.pixel(10 + 1 + 1, 10 + 1 + 1)), QColor(Qt::white));
    // The border is the window frame colour, painted by WM_NCPAINT.
    EXPECT_EQ(QColor(shot.pixel(10, 10)).rgb() & 0xFFFFFF, QColorOf(GetSysColor(COLOR_WINDOWFRAME)).rgb() & 0xFFFFFF);
    EXPECT_EQ(QColor(shot.pixel(21, 15)).rgb() & 0xFFFFFF, QColorOf(GetSysColor(COLOR_WINDOWFRAME)).rgb() & 0xFFFFFF);
    DestroyWindow(top);
}

// A blit within one bitmap reads the pixels as they were before it (as a
// scroll does), and extents of opposite signs mirror within the rectangle
// that counts back from the origin.
TEST(Drawing, OverlappingMirroredAndEmptyBlits)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP column = CreateCompatibleBitmap(dc, 1, 4);
    HGDIOBJ old = SelectObject(dc, column);
    auto fill = [&] {
        for (int y = 0; y < 4; ++y)
            SetPixel(dc, 0, y, RGB(10 * (y + 1), 0, 0));
    };
    auto reds = [&] {
        std::vector<int> out;
        for (int y = 0; y < 4; ++y)
            out.push_back(GetRValue(GetPixel(dc, 0, y)));
        return out;
    };
    fill();
    ASSERT_TRUE(BitBlt(dc, 0, 1, 1, 3, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(reds(), (std::vector<int>{10, 10, 20, 30}));
    fill();
    ASSERT_TRUE(BitBlt(dc, 0, 0, 1, 3, dc, 0, 1, SRCCOPY));
    EXPECT_EQ(reds(), (std::vector<int>{20, 30, 40, 40}));
    SelectObject(dc, old);
    DeleteObject(column);

    Surface source(3, 2), target(6, 2);
    for (int x = 0; x < 3; ++x) {
        SetPixel(source.dc, x, 0, RGB(10 * (x + 1), 0, 0));
        SetPixel(source.dc, x, 1, RGB(0, 10 * (x + 1), 0));
    }
    struct Case {
        int x, y, w, h, sx, sy, sw, sh;
        const char* expected; // target row 0, then row 1: red or green tens, '-' untouched
    };
    for (const Case& c : {Case{0, 0, 3, 2, 0, 0, 3, 2, "123---|123---"},
                          Case{3, 0, -3, 2, 0, 0, 3, 2, "321---|321---"},
                          Case{0, 0, 3, 2, 3, 0, -3, 2, "321---|321---"},
                          Case{3, 2, 3, -2, 0, 0, 3, 2, "---123|---123"},
                          Case{0, 0, 3, 2, 0, 0, 0, 2, "------|------"},
                          Case{0, 0, 0, 2, 0, 0, 3, 2, "------|------"}}) {
        target.Clear();
        ASSERT_TRUE(StretchBlt(target.dc, c.x, c.y, c.w, c.h, source.dc, c.sx, c.sy, c.sw, c.sh, SRCCOPY));
        std::string seen;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 6; ++x) {
                const COLORREF px = GetPixel(target.dc, x, y) & 0xFFFFFF;
                const bool redRow = GetRValue(px) != 0 && GetGValue(px) == 0;
                seen += px == 0xFFFFFF ? '-' : static_cast<char>('0' + (redRow ? GetRValue(px) : GetGValue(px)) / 10);
            }
            seen += y == 0 ? "|" : "";
        }
        // Row 0 of a vertically mirrored blit holds the source's green row.
        if (c.h < 0) {
            EXPECT_EQ(GetPixel(target.dc, 3, 0) & 0xFFFFFF, RGB(0, 10, 0));
            EXPECT_EQ(GetPixel(target.dc, 3, 1) & 0xFFFFFF, RGB(10, 0, 0));
        }
        EXPECT_EQ(seen, c.expected) << c.x << ' ' << c.w << ' ' << c.h << ' ' << c.sw;
    }
    DeleteDC(dc);
}

// What is drawn beyond the figure's own rectangle (the outer half of a wide
// pen, text placed with DT_NOCLIP around an empty rectangle) is drawing too
// and leaves alpha 0.
TEST(Drawing, AlphaStaysZeroOutsideTheFigureRectangle)
{
    TestApplication();
    Surface s(48, 32);
    std::memset(s.bits, 0, static_cast<size_t>(s.Stride()) * s.height);
    auto changedWithAlpha = [&] {
        int changed = 0, withAlpha = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const DWORD v = s.Pixel32(x, y);
                changed += (v & 0xFFFFFF) != 0;
                withAlpha += (v >> 24) != 0;
            }
        return std::pair<int, int>(changed, withAlpha);
    };
    HPEN pen = CreatePen(PS_SOLID, 12, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(s.dc, pen);
    SelectObject(s.dc, GetStockObject(NULL_BRUSH));
    Ellipse(s.dc, 12, 10, 36, 22);
    RoundRect(s.dc, 12, 10, 36, 22, 6, 6);
    SelectObject(s.dc, oldPen);
    DeleteObject(pen);
    auto [shapes, shapesAlpha] = changedWithAlpha();
    EXPECT_GT(shapes, 0);
    EXPECT_EQ(shapesAlpha, 0);

    std::memset(s.bits, 0, static_cast<size_t>(s.Stride()) * s.height);
    SetTextColor(s.dc, RGB(255, 255, 255));
    SetBkMode(s.dc, TRANSPARENT);
    RECT at{4, 4, 4, 4};
    DrawTextW(s.dc, L"Wide", -1, &at, DT_NOCLIP | DT_SINGLELINE);
    auto [text, textAlpha] = changedWithAlpha();
    EXPECT_GT(text, 0);
    EXPECT_EQ(textAlpha, 0);
}

TEST(WorldTransformTest, OnlyTheAdvancedModeTakesAMatrixAndLeavesItOnlyAtIdentity)
{
    Surface s(8, 8);
    const XFORM shift{1, 0, 0, 1, 3, 2};
    EXPECT_EQ(GetGraphicsMode(s.dc), GM_COMPATIBLE);
    EXPECT_FALSE(SetWorldTransform(s.dc, &shift));
    EXPECT_EQ(SetGraphicsMode(s.dc, 7), 0);
    EXPECT_EQ(SetGraphicsMode(s.dc, GM_ADVANCED), GM_COMPATIBLE);
    const XFORM flat{1, 0, 2, 0, 0, 0};  // no inverse
    EXPECT_FALSE(SetWorldTransform(s.dc, &flat));
    ASSERT_TRUE(SetWorldTransform(s.dc, &shift));
    XFORM read{};
    ASSERT_TRUE(GetWorldTransform(s.dc, &read));
    EXPECT_EQ(std::memcmp(&read, &shift, sizeof read), 0);
    EXPECT_EQ(SetGraphicsMode(s.dc, GM_COMPATIBLE), 0);  // the matrix is not the identity
    const XFORM twice{2, 0, 0, 2, 0, 0};
    ASSERT_TRUE(ModifyWorldTransform(s.dc, &twice, MWT_LEFTMULTIPLY));  // scale first, then shift
    ASSERT_TRUE(GetWorldTransform(s.dc, &read));
    EXPECT_FLOAT_EQ(read.eM11, 2);
    EXPECT_FLOAT_EQ(read.eDx, 3);
    ASSERT_TRUE(ModifyWorldTransform(s.dc, &twice, MWT_RIGHTMULTIPLY));  // then scale the shift too
    ASSERT_TRUE(GetWorldTransform(s.dc, &read));
    EXPECT_FLOAT_EQ(read.eM11, 4);
    EXPECT_FLOAT_EQ(read.eDx, 6);
    ASSERT_TRUE(ModifyWorldTransform(s.dc, nullptr, MWT_IDENTITY));
    EXPECT_EQ(SetGraphicsMode(s.dc, GM_COMPATIBLE), GM_ADVANCED);
    EXPECT_FALSE(GetWorldTransform(nullptr, &read));
}

// World points go through the matrix before the viewport origin. Without a
// pen, the advanced mode's rectangle (1, 4, 9, 6) covers x 1 ... 8,
// y 4 ... 5 (inclusive, less the pen's pixel); a quarter turn
// (x' = 10 - y, y' = x) stands it on end at x' 5 ... 6 (6 ... 7 after the
// origin), y' 1 ... 8.
TEST(WorldTransformTest, FiguresAreDrawnThroughTheMatrixThenTheOrigins)
{
    Surface s(12, 12);
    s.Clear();
    SelectObject(s.dc, GetStockObject(BLACK_BRUSH));
    SelectObject(s.dc, GetStockObject(NULL_PEN));
    SetGraphicsMode(s.dc, GM_ADVANCED);
    const XFORM turn{0, 1, -1, 0, 10, 0};
    ASSERT_TRUE(SetWorldTransform(s.dc, &turn));
    SetViewportOrgEx(s.dc, 1, 0, nullptr);
    Rectangle(s.dc, 1, 4, 9, 6);
    // Pixels are read back through the same mapping; this reads them as
    // they lie in the bitmap.
    ModifyWorldTransform(s.dc, nullptr, MWT_IDENTITY);
    SetViewportOrgEx(s.dc, 0, 0, nullptr);
    const std::string column = "......##....\n";
    const std::string empty = "............\n";
    std::string expected = empty;
    for (int i = 0; i < 8; ++i)
        expected += column;
    expected += empty + empty + empty;
    EXPECT_EQ(s.Picture(), expected);
}

namespace {

// A 20 x 10 frame (at 96 dots per inch) with a black rectangle over its
// left half, recorded without a reference device.
HENHMETAFILE HalfBlackMetafile()
{
    const RECT frame{0, 0, 20 * 2540 / 96, 10 * 2540 / 96};
    HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &frame, L"test");
    if (!recording)
        return nullptr;
    SelectObject(recording, GetStockObject(BLACK_BRUSH));
    SelectObject(recording, GetStockObject(NULL_PEN));
    Rectangle(recording, 0, 0, 11, 11);  // without a pen: x 0 ... 9, y 0 ... 9
    return CloseEnhMetaFile(recording);
}

} // namespace

TEST(EnhMetafileTest, RecordsAHeaderAndPlaysStretchedIntoTheRectangle)
{
    HENHMETAFILE metafile = HalfBlackMetafile();
    ASSERT_TRUE(metafile);
    ENHMETAHEADER header{};
    ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.iType, EMR_HEADER);
    EXPECT_EQ(header.dSignature, ENHMETA_SIGNATURE);
    EXPECT_EQ(header.nRecords, 3u);  // header, one drawing call, end
    EXPECT_EQ(header.rclBounds.left, 0);
    EXPECT_EQ(header.rclBounds.right, 10);  // the call's bounds, inclusive
    EXPECT_EQ(header.nBytes, GetEnhMetaFileBits(metafile, 0, nullptr));

    // Played at twice the size from (2, 1): black over x 2 ... 21, y 1 ... 20.
    Surface s(44, 24);
    s.Clear();
    const RECT into{2, 1, 42, 21};
    ASSERT_TRUE(PlayEnhMetaFile(s.dc, metafile, &into));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 44; ++x) {
            const bool black = x >= 2 && x <= 21 && y >= 1 && y <= 20;
            ASSERT_EQ((s.Pixel32(x, y) & 0xFFFFFF) == 0, black) << x << ", " << y;
        }

    // The bytes make the same picture again.
    std::vector<BYTE> bits(header.nBytes);
    ASSERT_EQ(GetEnhMetaFileBits(metafile, header.nBytes, bits.data()), header.nBytes);
    EXPECT_EQ(GetEnhMetaFileBits(metafile, header.nBytes - 1, bits.data()), 0u);
    HENHMETAFILE copy = SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data());
    ASSERT_TRUE(copy);
    Surface again(44, 24);
    again.Clear();
    ASSERT_TRUE(PlayEnhMetaFile(again.dc, copy, &into));
    EXPECT_EQ(again.Picture(), s.Picture());
    EXPECT_TRUE(DeleteEnhMetaFile(copy));
    EXPECT_TRUE(DeleteEnhMetaFile(metafile));
    EXPECT_FALSE(DeleteEnhMetaFile(metafile));
    EXPECT_FALSE(PlayEnhMetaFile(s.dc, metafile, &into));
}

TEST(EnhMetafileTest, RefusesBrokenBytesAndFiles)
{
    HENHMETAFILE metafile = HalfBlackMetafile();
    ASSERT_TRUE(metafile);
    std::vector<BYTE> good(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(good.size()), good.data());
    DeleteEnhMetaFile(metafile);
    auto put = [](std::vector<BYTE>& bits, size_t at, DWORD value) { std::memcpy(bits.data() + at, &value, 4); };
    const size_t comment = sizeof(ENHMETAHEADER);
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> spoil;
    } cases[] = {
        {"truncated", [](std::vector<BYTE>& b) { b.resize(b.size() - 4); }},
        {"signature", [&](std::vector<BYTE>& b) { put(b, 40, 0x12345678); }},
        {"record size not a multiple of 4", [&](std::vector<BYTE>& b) { put(b, comment + 4, 30); }},
        {"record past the end", [&](std::vector<BYTE>& b) { put(b, comment + 4, 0x10000000); }},
        {"record of no size", [&](std::vector<BYTE>& b) { put(b, comment + 4, 0); }},
        {"no end record", [&](std::vector<BYTE>& b) { put(b, b.size() - 20, EMR_GDICOMMENT); }},
        {"record count", [&](std::vector<BYTE>& b) { put(b, 52, 9); }},
    };
    ASSERT_TRUE(SetEnhMetaFileBits(static_cast<UINT>(good.size()), good.data()));
    for (const Case& c : cases) {
        std::vector<BYTE> bits = good;
        c.spoil(bits);
        EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data()), nullptr) << c.name;
    }
    EXPECT_EQ(SetEnhMetaFileBits(8, nullptr), nullptr);
    EXPECT_EQ(CreateEnhMetaFileW(nullptr, L"/tmp/picture.emf", nullptr, nullptr), nullptr);
}
