#include "TestSupport.h"

#include "framework/gdi/DibTransfer.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"

#include <gtest/gtest.h>

namespace {

// A white 32-bit memory surface.
struct Surface {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    Surface(int width, int height) : bitmap(CreateBitmap(width, height, 1, 32, nullptr)), old(SelectObject(dc, bitmap))
    {
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Surface()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Line(HPEN pen, int x0, int y0, int x1, int y1)
    {
        HGDIOBJ was = SelectObject(dc, pen);
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
        SelectObject(dc, was);
    }
    // The coloured pixels of a row between x0 and x1.
    int Inked(int y, int x0, int x1) const
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += GetPixel(dc, x, y) != RGB(255, 255, 255);
        return n;
    }
};

constexpr COLORREF kInk = RGB(0, 0, 0);

} // namespace

TEST(WidePens, AWideDashedCreatePenIsSolidAndGeometricPensKeepTheirDashesAndCaps)
{
    TestApplication();
    // CreatePen: wider than 1 with a dash style gives a solid pen.
    HPEN wide = CreatePen(PS_DASH, 3, kInk);
    LOGPEN described{};
    ASSERT_EQ(GetObjectW(wide, sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.lopnStyle, static_cast<UINT>(PS_SOLID));
    Surface solid(100, 20);
    solid.Line(wide, 10, 10, 90, 10);
    EXPECT_EQ(solid.Inked(10, 10, 90), 80);
    DeleteObject(wide);
    HPEN thin = CreatePen(PS_DASH, 1, kInk);
    GetObjectW(thin, sizeof described, &described);
    EXPECT_EQ(described.lopnStyle, static_cast<UINT>(PS_DASH));
    DeleteObject(thin);

    // A geometric dashed pen: dashes along the line, flat ends at the ends.
    const LOGBRUSH ink{BS_SOLID, kInk, 0};
    HPEN dashed = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 4, &ink, 0, nullptr);
    ASSERT_TRUE(dashed);
    Surface dashes(120, 20);
    dashes.Line(dashed, 10, 10, 110, 10);
    const int inked = dashes.Inked(10, 0, 120);
    EXPECT_GT(inked, 30);
    EXPECT_LT(inked, 90);
    EXPECT_EQ(dashes.Inked(10, 0, 10), 0); // no cap beyond the start
    DeleteObject(dashed);

    // Round caps reach half the width beyond the ends; flat ones do not.
    const struct {
        DWORD cap;
        bool beyond;
    } caps[] = {{PS_ENDCAP_ROUND, true}, {PS_ENDCAP_SQUARE, true}, {PS_ENDCAP_FLAT, false}};
    for (const auto& c : caps) {
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | c.cap, 8, &ink, 0, nullptr);
        Surface s(100, 30);
        s.Line(pen, 20, 15, 80, 15);
        EXPECT_EQ(s.Inked(15, 15, 20) > 0, c.beyond) << c.cap;
        EXPECT_EQ(s.Inked(15, 20, 80), 60) << c.cap;
        DeleteObject(pen);
    }

    // User dash lengths in logical units: 10 on, 10 off.
    const DWORD pattern[] = {10, 10};
    HPEN user = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 2, &ink, 2, pattern);
    ASSERT_TRUE(user);
    Surface u(100, 20);
    u.Line(user, 0, 10, 80, 10);
    EXPECT_EQ(u.Inked(10, 0, 10), 10);
    EXPECT_EQ(u.Inked(10, 10, 20), 0);
    EXPECT_EQ(u.Inked(10, 20, 30), 10);
    DeleteObject(user);
}

TEST(WidePens, ExtCreatePenRefusesWhatWindowsRefuses)
{
    TestApplication();
    const LOGBRUSH ink{BS_SOLID, kInk, 0};
    const LOGBRUSH hollow{BS_NULL, kInk, 0};
    const DWORD pattern[17] = {1, 2, 3};
    const struct {
        DWORD style;
        DWORD width;
        const LOGBRUSH* brush;
        DWORD count;
        const DWORD* styles;
        bool made;
    } cases[] = {
        {PS_COSMETIC | PS_SOLID, 1, &ink, 0, nullptr, true},
        {PS_COSMETIC | PS_ALTERNATE, 1, &ink, 0, nullptr, true},
        {PS_COSMETIC | PS_SOLID, 2, &ink, 0, nullptr, false},   // cosmetic pens are 1 wide
        {PS_COSMETIC | PS_SOLID, 1, &hollow, 0, nullptr, false}, // and solid
        {PS_GEOMETRIC | PS_ALTERNATE, 3, &ink, 0, nullptr, false},
        {PS_GEOMETRIC | PS_USERSTYLE, 3, &ink, 0, nullptr, false},
        {PS_GEOMETRIC | PS_USERSTYLE, 3, &ink, 17, pattern, false},
        {PS_GEOMETRIC | PS_USERSTYLE, 3, &ink, 3, pattern, true},
        {PS_GEOMETRIC | PS_DASH, 3, &ink, 2, pattern, false}, // lengths only with a user style
        {PS_GEOMETRIC | PS_SOLID, 3, nullptr, 0, nullptr, false},
        {0x00100000 | PS_SOLID, 3, &ink, 0, nullptr, false},
        {PS_GEOMETRIC | 9, 3, &ink, 0, nullptr, false},
    };
    for (const auto& c : cases) {
        HPEN pen = ExtCreatePen(c.style, c.width, c.brush, c.count, c.styles);
        EXPECT_EQ(pen != nullptr, c.made) << std::hex << c.style << " " << c.width;
        if (pen)
            DeleteObject(pen);
    }
}

TEST(WidePens, TriangleGradientsMixTheCornerColours)
{
    TestApplication();
    Surface s(100, 100);
    const TRIVERTEX corners[] = {{10, 10, 0xFF00, 0, 0, 0}, {90, 10, 0, 0xFF00, 0, 0}, {10, 90, 0, 0, 0xFF00, 0}};
    const GRADIENT_TRIANGLE triangle{0, 1, 2};
    ASSERT_TRUE(GradientFill(s.dc, corners, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE));
    const COLORREF nearRed = GetPixel(s.dc, 11, 11), nearGreen = GetPixel(s.dc, 87, 11), nearBlue = GetPixel(s.dc, 11, 87);
    EXPECT_GT(GetRValue(nearRed), 240);
    EXPECT_GT(GetGValue(nearGreen), 220);
    EXPECT_GT(GetBValue(nearBlue), 220);
    const COLORREF middle = GetPixel(s.dc, 36, 36); // about a third of each
    EXPECT_NEAR(GetRValue(middle), 85, 12);
    EXPECT_NEAR(GetGValue(middle), 85, 12);
    EXPECT_NEAR(GetBValue(middle), 85, 12);
    EXPECT_EQ(GetPixel(s.dc, 80, 80), RGB(255, 255, 255)); // outside the triangle
    EXPECT_EQ(GetPixel(s.dc, 5, 5), RGB(255, 255, 255));

    // Bad vertex numbers and modes are refused; huge and flat triangles
    // fill only what is there.
    const GRADIENT_TRIANGLE bad{0, 1, 3};
    EXPECT_FALSE(GradientFill(s.dc, corners, 3, &bad, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_FALSE(GradientFill(s.dc, corners, 3, &triangle, 1, 3));
    const TRIVERTEX huge[] = {{-2000000000, -2000000000, 0, 0, 0, 0},
                              {2000000000, -2000000000, 0, 0, 0, 0},
                              {0, 2000000000, 0, 0, 0, 0}};
    ASSERT_TRUE(GradientFill(s.dc, huge, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE));
    EXPECT_EQ(GetPixel(s.dc, 50, 50), RGB(0, 0, 0));
    // A huge rectangle gradient too: its visible middle is mid-grey.
    const TRIVERTEX span[] = {{-2000000000, 0, 0, 0, 0, 0}, {2000000000, 100, 0xFF00, 0xFF00, 0xFF00, 0}};
    const GRADIENT_RECT rect{0, 1};
    ASSERT_TRUE(GradientFill(s.dc, span, 2, &rect, 1, GRADIENT_FILL_RECT_H));
    EXPECT_NEAR(GetRValue(GetPixel(s.dc, 50, 50)), 127, 2);
    const TRIVERTEX flat[] = {{0, 0, 0xFF00, 0xFF00, 0xFF00, 0}, {50, 50, 0, 0, 0, 0}, {99, 99, 0, 0, 0, 0}};
    EXPECT_TRUE(GradientFill(s.dc, flat, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE));
}
