// The anti-aliased drawing layer: shapes, gradients, paths and text against
// analytic expectations or golden pictures, the status codes of failures,
// and reading and writing images.
#include "framework/gdi/DeviceContext.h"
#include "framework/gdiplus/GdiplusStartup.h"
#include "framework/gdiplus/Graphics.h"
#include "framework/gdiplus/HatchBrush.h"
#include "framework/gdiplus/LinearGradientBrush.h"
#include "framework/gdiplus/PathGradientBrush.h"
#include "globalmem/GlobalMemory.h"
#include "GoldenImage.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Gdiplus;

namespace {

struct Canvas {
    Bitmap bitmap;
    Graphics graphics;
    Canvas(int w, int h, ARGB background = 0xFFFFFFFF) : bitmap(w, h, PixelFormat32bppARGB), graphics(&bitmap)
    {
        graphics.Clear(Color(background));
    }
    ARGB At(int x, int y)
    {
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    int Grey(int x, int y) { return Color(At(x, y)).GetR(); }
    // Darkness of the whole picture in units of fully black pixels.
    double Ink()
    {
        double sum = 0;
        for (UINT y = 0; y < bitmap.GetHeight(); ++y)
            for (UINT x = 0; x < bitmap.GetWidth(); ++x)
                sum += (255 - Grey(int(x), int(y))) / 255.0;
        return sum;
    }
    QImage Picture() { return bitmap.Logical(); }
};

// The rounded rectangle of the program's chrome: the top-left arc of the
// asked diameter, the other three one pixel larger when it is 20.
GraphicsPath ChromeRoundedRect(RectF r, REAL diameter)
{
    GraphicsPath path;
    REAL d = std::min({diameter, r.Width, r.Height});
    path.AddArc(r.X, r.Y, d, d, 180, 90);
    if (d == 20) {
        r.Width -= 1;
        r.Height -= 1;
        d = 21;
    }
    path.AddArc(r.X + r.Width - d - 1, r.Y, d, d, 270, 90);
    path.AddArc(r.X + r.Width - d - 1, r.Y + r.Height - d - 1, d, d, 0, 90);
    path.AddArc(r.X, r.Y + r.Height - d - 1, d, d, 90, 90);
    path.CloseFigure();
    return path;
}

std::vector<BYTE> StreamBytes(IStream* stream)
{
    ULONGLONG size = 0;
    stream->GetSize(&size);
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    ULONG read = 0;
    stream->Read(bytes.data(), ULONG(bytes.size()), &read);
    return bytes;
}

IStream* StreamOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(memory, TRUE, &stream);
    return stream;
}

} // namespace

TEST(Gdiplus, OnePixelLinesCoverTheirRowAndSmoothingOnlyShadesSlopes)
{
    TestApplication();
    Canvas c(24, 24);
    c.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen black(Color(0xFF000000), 1.0f);
    ASSERT_EQ(Ok, c.graphics.DrawLine(&black, 2, 10, 20, 10));
    // Pixel centres lie on whole coordinates: row 10 alone, fully inked.
    for (int x = 3; x < 20; ++x) {
        EXPECT_EQ(0, c.Grey(x, 10)) << x;
        EXPECT_EQ(255, c.Grey(x, 9)) << x;
        EXPECT_EQ(255, c.Grey(x, 11)) << x;
    }

    const auto shadesOfSlope = [](SmoothingMode mode) {
        Canvas s(24, 24);
        s.graphics.SetSmoothingMode(mode);
        Pen pen(Color(0xFF000000), 1.0f);
        s.graphics.DrawLine(&pen, 1.0f, 2.0f, 22.0f, 15.0f);
        int partial = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                partial += s.Grey(x, y) > 0 && s.Grey(x, y) < 255;
        // The ink is about the line's length either way.
        EXPECT_NEAR(s.Ink(), std::hypot(21.0, 13.0), 5.0);
        return partial;
    };
    EXPECT_GT(shadesOfSlope(SmoothingModeAntiAlias), 10);
    EXPECT_EQ(0, shadesOfSlope(SmoothingModeNone));
}

TEST(Gdiplus, HalfPixelOffsetMovesShapesOntoPixelAreas)
{
    TestApplication();
    Canvas none(12, 12), half(12, 12);
    SolidBrush black(Color(0xFF000000));
    none.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    half.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    half.graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
    none.graphics.FillRectangle(&black, 2, 2, 6, 6);
    half.graphics.FillRectangle(&black, 2, 2, 6, 6);
    // On pixel areas the square is crisp; on centres its edges are half ink.
    EXPECT_EQ(0, half.Grey(2, 2));
    EXPECT_EQ(0, half.Grey(7, 7));
    EXPECT_EQ(255, half.Grey(8, 8));
    EXPECT_EQ(255, none.Grey(1, 4));
    EXPECT_NEAR(none.Grey(2, 4), 128, 12);
    EXPECT_EQ(0, none.Grey(5, 4));
    EXPECT_NEAR(none.Grey(8, 4), 128, 12);
    EXPECT_NEAR(none.Ink(), 36.0, 0.5);
}

TEST(Gdiplus, LinearGradientsFollowTheirLineTileAndTakePresetColours)
{
    TestApplication();
    Canvas c(4, 200);
    LinearGradientBrush ramp(RectF(0, 0, 4, 100), Color(0xFF000000), Color(0xFFFFFFFF), LinearGradientModeVertical);
    ASSERT_EQ(Ok, ramp.GetLastStatus());
    ASSERT_EQ(Ok, c.graphics.FillRectangle(&ramp, 0, 0, 4, 200));
    // Row 0 lies exactly where the tiles meet and is left out, as it is on
    // the platform (callers make the brush a pixel larger).
    for (int y : {1, 10, 50, 90}) {
        EXPECT_NEAR(c.Grey(1, y), 255.0 * y / 100, 4) << y;
        // Beyond its end the ramp starts over.
        EXPECT_NEAR(c.Grey(1, y + 100), 255.0 * y / 100, 4) << y;
    }

    // Three stops, as the scroll bars use them, from two points.
    Canvas h(100, 2);
    LinearGradientBrush blend(PointF(0, 0), PointF(100, 0), Color(0xFF000000), Color(0xFF000000));
    const Color colours[] = {Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF0000FF)};
    const REAL positions[] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(Ok, blend.SetInterpolationColors(colours, positions, 3));
    h.graphics.FillRectangle(&blend, 0, 0, 100, 2);
    EXPECT_GT(Color(h.At(1, 0)).GetR(), 240);
    EXPECT_GT(Color(h.At(50, 0)).GetG(), 240);
    EXPECT_GT(Color(h.At(98, 0)).GetB(), 240);

    struct BadStops {
        std::vector<REAL> positions;
    };
    for (const BadStops& bad : {BadStops{{0.1f, 0.5f, 1.0f}}, BadStops{{0.0f, 0.5f, 0.9f}}, BadStops{{0.0f, 0.7f, 0.5f, 1.0f}},
                                BadStops{{0.0f}}}) {
        const std::vector<Color> many(bad.positions.size(), Color(0xFF000000));
        EXPECT_EQ(InvalidParameter, blend.SetInterpolationColors(many.data(), bad.positions.data(), INT(bad.positions.size())));
    }
    EXPECT_EQ(InvalidParameter, blend.SetWrapMode(WrapModeClamp));
    EXPECT_EQ(InvalidParameter, blend.GetLastStatus());
    EXPECT_EQ(Ok, blend.GetLastStatus()); // asking clears it
}

TEST(Gdiplus, PathsWithArcsAndBeziersFillTheirArea)
{
    TestApplication();
    // A circle of radius 20 made from four quarter arcs: its area, within
    // what anti-aliasing can add or take at the rim.
    Canvas c(60, 60);
    c.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    GraphicsPath circle;
    for (int i = 0; i < 4; ++i)
        circle.AddArc(10.0f, 10.0f, 40.0f, 40.0f, REAL(90 * i), 90.0f);
    circle.CloseFigure();
    SolidBrush black(Color(0xFF000000));
    ASSERT_EQ(Ok, c.graphics.FillPath(&black, &circle));
    EXPECT_NEAR(c.Ink(), 3.14159265 * 400, 12.0);

    // An ellipse arc starts where the direction of the angle meets the
    // ellipse, not at the parameter of that angle.
    GraphicsPath start;
    start.AddArc(0.0f, 0.0f, 200.0f, 100.0f, 45.0f, 0.001f);
    RectF box;
    start.GetBounds(&box);
    EXPECT_NEAR(box.X - 100.0f, box.Y - 50.0f, 0.2f); // on the 45° diagonal from the centre

    // The chrome's rounded rectangle with radius 10: top-left arc 20 wide,
    // the others 21, right and bottom edges one pixel inside.
    GraphicsPath rounded = ChromeRoundedRect(RectF(0, 0, 100, 50), 20);
    rounded.GetBounds(&box);
    EXPECT_FLOAT_EQ(0.0f, box.X);
    EXPECT_NEAR(99.0f - 1.0f, box.GetRight(), 0.01f);
    EXPECT_NEAR(49.0f - 1.0f, box.GetBottom(), 0.01f);

    // A closed figure of a Bézier and lines, its fill and its dashed outline.
    Canvas g(64, 48);
    g.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    GraphicsPath shape = ChromeRoundedRect(RectF(4, 4, 40, 24), 10);
    shape.StartFigure();
    shape.AddBezier(PointF(8, 44), PointF(20, 20), PointF(44, 60), PointF(60, 30));
    shape.AddLine(60.0f, 30.0f, 60.0f, 44.0f);
    shape.CloseFigure();
    SolidBrush blue(Color(0xFF3060C0));
    Pen pen(Color(0xC0000000), 2.0f);
    pen.SetDashStyle(DashStyleDash);
    pen.SetLineJoin(LineJoinRound);
    ASSERT_EQ(Ok, g.graphics.FillPath(&blue, &shape));
    ASSERT_EQ(Ok, g.graphics.DrawPath(&pen, &shape));
    EXPECT_TRUE(MatchesGolden(g.Picture(), "gdiplus_path"));
}

TEST(Gdiplus, BrushesOfEveryKindPaintOnlyWhereTheyShould)
{
    TestApplication();
    Canvas c(40, 40);
    GraphicsPath disc;
    disc.AddEllipse(0, 0, 40, 40);
    PathGradientBrush glow(&disc);
    glow.SetCenterColor(Color(0xFF000000));
    INT one = 1;
    const Color white(0xFFFFFFFF);
    ASSERT_EQ(Ok, glow.SetSurroundColors(&white, &one));
    SolidBrush red(Color(0xFFFF0000));
    c.graphics.FillRectangle(&red, 0, 0, 40, 40);
    ASSERT_EQ(Ok, c.graphics.FillRectangle(&glow, 0, 0, 40, 40));
    EXPECT_LT(c.Grey(20, 20), 30);                   // the centre colour
    EXPECT_GT(c.Grey(20, 1), 200);                    // near the rim: the surround colour
    EXPECT_EQ(0xFFFF0000u, c.At(0, 0));               // outside the path: untouched

    Canvas h(16, 16);
    HatchBrush checker(HatchStyle50Percent, Color(0xFF000000), Color(0xFFFFFFFF));
    h.graphics.ScaleTransform(3.0f, 3.0f); // patterns stay on the device grid
    ASSERT_EQ(Ok, h.graphics.FillRectangle(&checker, 0, 0, 16, 16));
    EXPECT_NEAR(h.Ink(), 128.0, 1.0);
    EXPECT_NE(h.Grey(0, 0), h.Grey(1, 0));
    EXPECT_NE(h.Grey(0, 0), h.Grey(0, 1));
}

TEST(Gdiplus, ClipsStayWhereTheyWereSetAndTransformsMoveShapes)
{
    TestApplication();
    Canvas c(40, 40);
    SolidBrush black(Color(0xFF000000));
    c.graphics.TranslateTransform(10, 10);
    ASSERT_EQ(Ok, c.graphics.SetClip(RectF(0, 0, 10, 10)));
    c.graphics.ResetTransform();
    c.graphics.FillRectangle(&black, 0, 0, 40, 40);
    EXPECT_EQ(0, c.Grey(10, 10));
    EXPECT_EQ(0, c.Grey(19, 19));
    EXPECT_EQ(255, c.Grey(20, 20));
    EXPECT_EQ(255, c.Grey(9, 9));
    EXPECT_NEAR(c.Ink(), 100.0, 0.5);

    c.graphics.ExcludeClip(RectF(10, 10, 5, 5));
    c.graphics.Clear(Color(0xFFFFFFFF));
    EXPECT_EQ(0, c.Grey(12, 12)); // excluded: Clear did not reach it
    EXPECT_EQ(255, c.Grey(17, 17));
    EXPECT_FALSE(c.graphics.IsVisible(12, 12));
    c.graphics.ResetClip();

    // Saved states bring the transform back.
    Canvas t(40, 40);
    const GraphicsState s = t.graphics.Save();
    t.graphics.RotateTransform(90);
    t.graphics.TranslateTransform(30, 0, MatrixOrderAppend);
    t.graphics.FillRectangle(&black, 0, 0, 10, 5); // lands at x 25..30, y 0..10
    EXPECT_EQ(0, t.Grey(27, 5));
    EXPECT_EQ(255, t.Grey(5, 2));
    t.graphics.Restore(s);
    Matrix m;
    t.graphics.GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());

    // Page units: millimetres at the bitmap's 96 dpi.
    Canvas p(60, 10);
    p.graphics.SetPageUnit(UnitMillimeter);
    p.graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
    p.graphics.FillRectangle(&black, 0.0f, 0.0f, 10.0f, 2.0f); // 37.8 by 7.6 pixels
    EXPECT_EQ(0, p.Grey(36, 3));
    EXPECT_EQ(255, p.Grey(39, 3));
    EXPECT_EQ(InvalidParameter, p.graphics.SetPageUnit(UnitWorld));
}

TEST(Gdiplus, ImagesDrawOntoRectanglesAndParallelograms)
{
    TestApplication();
    Bitmap tile(2, 2, PixelFormat32bppARGB);
    tile.SetPixel(0, 0, Color(0xFFFF0000));
    tile.SetPixel(1, 0, Color(0xFF00FF00));
    tile.SetPixel(0, 1, Color(0xFF0000FF));
    tile.SetPixel(1, 1, Color(0x00000000));
    Canvas c(20, 20);
    c.graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    ASSERT_EQ(Ok, c.graphics.DrawImage(&tile, 0, 0, 10, 10));
    EXPECT_EQ(0xFFFF0000u, c.At(2, 2));
    EXPECT_EQ(0xFF00FF00u, c.At(7, 2));
    EXPECT_EQ(0xFF0000FFu, c.At(2, 7));
    EXPECT_EQ(0xFFFFFFFFu, c.At(7, 7)); // transparent source: background stays

    // Mirrored: the top-right corner of the image goes to the left.
    const PointF flipped[3] = {PointF(20, 10), PointF(10, 10), PointF(20, 20)};
    Canvas m(20, 20);
    m.graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    ASSERT_EQ(Ok, m.graphics.DrawImage(&tile, flipped, 3));
    EXPECT_EQ(0xFFFF0000u, m.At(17, 12));
    EXPECT_EQ(0xFF00FF00u, m.At(12, 12));
    const PointF four[4] = {};
    EXPECT_EQ(NotImplemented, m.graphics.DrawImage(&tile, four, 4));
}

TEST(Gdiplus, TextFromALogFontLandsInsideItsMeasuredBox)
{
    TestApplication();
    HDC screen = CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -20;
    SetFaceName(lf, L"Segoe UI");
    Font font(screen, &lf);
    ASSERT_EQ(Ok, font.GetLastStatus());
    EXPECT_FLOAT_EQ(20.0f, font.GetSize());

    Canvas c(120, 40);
    c.graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    SolidBrush black(Color(0xFF000000));
    const RectF layout(0, 0, 120, 40);
    ASSERT_EQ(Ok, c.graphics.DrawString(L"Keystone", -1, &font, layout, &centred, &black));
    RectF measured;
    ASSERT_EQ(Ok, c.graphics.MeasureString(L"Keystone", -1, &font, layout, &centred, &measured));

    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (c.Grey(x, y) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    EXPECT_GE(left, int(measured.X) - 1);
    EXPECT_LE(right, int(measured.GetRight()) + 1);
    EXPECT_GE(top, int(measured.Y) - 1);
    EXPECT_LE(bottom, int(measured.GetBottom()) + 1);
    EXPECT_NEAR((left + right) / 2.0, 60.0, 3.0); // centred
    EXPECT_GT(bottom - top, 10);                   // an em of 20 pixels: caps and descender
    EXPECT_LT(bottom - top, 22);
    EXPECT_TRUE(MatchesGolden(c.Picture(), "gdiplus_text", 64, 0.03));

    // A font in points follows the resolution; one in pixels does not.
    Font points(L"DejaVu Sans", 12.0f, FontStyleBold, UnitPoint);
    EXPECT_FLOAT_EQ(16.0f, points.PixelSize(96.0f));
    EXPECT_EQ(InvalidParameter, Font(L"DejaVu Sans", 0.0f).GetLastStatus());
    DeleteDC(screen);
}

TEST(Gdiplus, GraphicsOnADibSectionKeepsLayoutAndCoverageAlpha)
{
    TestApplication();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 10;
    info.bmiHeader.biHeight = 10; // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    std::memset(bits, 0, 400); // fully transparent, as a layered window starts
    {
        Graphics g(dc);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.SetPixelOffsetMode(PixelOffsetModeHalf);
        SolidBrush half(Color(0x80FFFFFF));
        ASSERT_EQ(Ok, g.FillRectangle(&half, 0, 0, 10, 2)); // the top two rows
    }
    const auto* px = static_cast<const DWORD*>(bits);
    // Row 0 of the picture is the last row in memory.
    EXPECT_EQ(0x80u, px[9 * 10 + 3] >> 24);
    EXPECT_EQ(0x80u, (px[9 * 10 + 3] >> 16) & 0xFF); // premultiplied
    EXPECT_EQ(0u, px[0]);
    SelectObject(dc, old);
    DeleteDC(dc);

    // The same memory seen as a bitmap with a negative stride.
    BYTE* top = static_cast<BYTE*>(bits) + 9 * 40;
    Bitmap over(10, 10, -40, PixelFormat32bppPARGB, top);
    ASSERT_EQ(Ok, over.GetLastStatus());
    Graphics g(&over);
    SolidBrush opaque(Color(0xFF0000FF));
    g.FillRectangle(&opaque, 0, 9, 10, 1); // the bottom row of the picture
    EXPECT_EQ(0xFF0000FFu, px[2]);
    DeleteObject(dib);
    EXPECT_EQ(InvalidParameter, Graphics(dc).DrawLine(nullptr, 0, 0, 1, 1)); // the DC is gone
}

TEST(Gdiplus, FailuresAnswerTheStatusCodesCallersTest)
{
    TestApplication();
    Bitmap bitmap(8, 8, PixelFormat32bppARGB);
    Graphics g(&bitmap);
    SolidBrush brush(Color(0xFF000000));
    BitmapData data;
    struct Case {
        const char* what;
        Status got;
        Status expected;
    };
    const Case cases[] = {
        {"null pen", g.DrawRectangle(nullptr, 0, 0, 4, 4), InvalidParameter},
        {"null brush", g.FillEllipse(nullptr, 0, 0, 4, 4), InvalidParameter},
        {"two-point polygon", g.FillPolygon(&brush, std::vector<PointF>(2).data(), 2), InvalidParameter},
        {"bézier point count", g.DrawBeziers(nullptr, std::vector<PointF>(5).data(), 5), InvalidParameter},
        {"bad smoothing", g.SetSmoothingMode(SmoothingModeInvalid), InvalidParameter},
        {"negative page scale", g.SetPageScale(-1.0f), InvalidParameter},
        {"lock outside", bitmap.LockBits(std::make_unique<Rect>(4, 4, 8, 8).get(), ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter},
        {"lock to indexed", bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat8bppIndexed, &data), InvalidParameter},
        {"unlock unlocked", bitmap.UnlockBits(&data), WrongState},
        {"zero-size bitmap", Bitmap(0, 5).GetLastStatus(), InvalidParameter},
        {"missing file", Bitmap(L"/nonexistent/picture.png").GetLastStatus(), FileNotFound},
        {"null stream", Bitmap(static_cast<IStream*>(nullptr)).GetLastStatus(), InvalidParameter},
        {"graphics on indexed", Graphics(std::make_unique<Bitmap>(4, 4, PixelFormat8bppIndexed).get()).GetLastStatus(), OutOfMemory},
        {"dash of zero", Pen(Color(0xFF000000)).SetDashPattern(std::vector<REAL>{1.0f, 0.0f}.data(), 2), InvalidParameter},
        {"startup version", [] {
             ULONG_PTR token = 0;
             GdiplusStartupInput input;
             input.GdiplusVersion = 2;
             return GdiplusStartup(&token, &input, nullptr);
         }(),
         UnsupportedGdiplusVersion},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.got) << c.what;

    // One lock at a time; a written lock comes back into the bitmap.
    ASSERT_EQ(Ok, bitmap.LockBits(nullptr, ImageLockModeWrite | ImageLockModeRead, PixelFormat24bppRGB, &data));
    EXPECT_EQ(WrongState, bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat24bppRGB, &data));
    EXPECT_EQ(24, data.Stride); // 8 pixels of 3 bytes, padded to 4
    static_cast<BYTE*>(data.Scan0)[data.Stride * 2 + 3 * 5 + 2] = 0xFF; // red of (5, 2)
    ASSERT_EQ(Ok, bitmap.UnlockBits(&data));
    Color c;
    bitmap.GetPixel(5, 2, &c);
    EXPECT_EQ(0xFFFF0000u, c.GetValue());
}

TEST(Gdiplus, ImagesReadFromFilesAndStreamsAndWrittenBack)
{
    TestApplication();
    // A 2 by 2 GIF: red and blue on the diagonals.
    const std::vector<BYTE> gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x80, 0x00, 0x00,
                                   0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
                                   0x02, 0x00, 0x00, 0x02, 0x03, 0x44, 0x02, 0x05, 0x00, 0x3B};
    IStream* stream = StreamOf(gif);
    Bitmap decoded(stream);
    stream->Release();
    ASSERT_EQ(Ok, decoded.GetLastStatus());
    EXPECT_EQ(PixelFormat8bppIndexed, decoded.GetPixelFormat());
    GUID format;
    decoded.GetRawFormat(&format);
    EXPECT_TRUE(format == ImageFormatGIF);
    Color c;
    decoded.GetPixel(0, 0, &c);
    EXPECT_EQ(0xFFFF0000u, c.GetValue());
    decoded.GetPixel(1, 0, &c);
    EXPECT_EQ(0xFF0000FFu, c.GetValue());

    // Written as PNG, JPEG and BMP into streams and read back.
    Bitmap picture(16, 8, PixelFormat32bppARGB);
    {
        Graphics g(&picture);
        g.Clear(Color(0xFF204080));
        SolidBrush white(Color(0xFFFFFFFF));
        g.FillRectangle(&white, 0, 0, 8, 8);
    }
    UINT count = 0, size = 0;
    ASSERT_EQ(Ok, GetImageEncodersSize(&count, &size));
    std::vector<ImageCodecInfo> encoders(count);
    ASSERT_EQ(Ok, GetImageEncoders(count, size, encoders.data()));
    for (const ImageCodecInfo& encoder : encoders) {
        IStream* out = nullptr;
        CreateStreamOnHGlobal(nullptr, TRUE, &out);
        ULONG quality = 95;
        EncoderParameters parameters{1, {{EncoderQuality, 1, EncoderParameterValueTypeLong, &quality}}};
        ASSERT_EQ(Ok, picture.Save(out, &encoder.Clsid, &parameters));
        const std::vector<BYTE> bytes = StreamBytes(out);
        out->Release();
        IStream* in = StreamOf(bytes);
        Bitmap back(in);
        in->Release();
        ASSERT_EQ(Ok, back.GetLastStatus());
        back.GetRawFormat(&format);
        EXPECT_TRUE(format == encoder.FormatID);
        back.GetPixel(12, 4, &c);
        EXPECT_NEAR(c.GetB(), 0x80, 6);
        back.GetPixel(2, 4, &c);
        EXPECT_GT(c.GetR(), 245);
    }

    // Hostile data: cut short, not an image, or claiming more pixels than
    // can be held. None of them crash; each is refused.
    IStream* png = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &png);
    const CLSID pngEncoder = encoders.back().Clsid;
    picture.Save(png, &pngEncoder);
    std::vector<BYTE> cut = StreamBytes(png);
    png->Release();
    std::vector<BYTE> huge = cut;
    cut.resize(cut.size() / 2);
    // Width and height of the header (bytes 16..23), with its checksum.
    const BYTE dims[8] = {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
    std::memcpy(huge.data() + 16, dims, 8);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= huge[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k)
        huge[29 + k] = BYTE(crc >> (24 - 8 * k));
    for (const std::vector<BYTE>& hostile : {cut, std::vector<BYTE>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'}, huge}) {
        IStream* in = StreamOf(hostile);
        Bitmap refused(in);
        in->Release();
        EXPECT_NE(Ok, refused.GetLastStatus());
    }
}
