#include "imaging/filters/geometry/RightAngleTurns.h"

#include "imaging/buffer/DIB.h"
#include "imaging/tests/DibTestSupport.h"

namespace {

CDIBPtr Turned(CDIBFactory& factory, const CDIBPtr& source, int angle)
{
    const SIZE size = RotatedSize(source->GetWidth(), source->GetHeight(), angle);
    CDIBPtr destination = factory.GetDIB(size.cx, size.cy, source->GetBitCount(), source->GetColorCount(),
                                         source->GetColorTable(), nullptr, false, 0);
    for (LONG y = 0; y < size.cy; ++y)
        std::memset(destination->GetRow(y), 0, destination->GetStride());
    return RotateImageByRightAngleInto(source, destination, angle, nullptr, nullptr, 0, 1) ? destination : CDIBPtr{};
}

// Pixel (x, y) in top-down picture coordinates, whole-byte pixels only.
const BYTE* PictureAt(const CDIBPtr& dib, LONG x, LONG y)
{
    return dib->GetRow(dib->GetHeight() - 1 - y) + static_cast<size_t>(x) * (dib->GetBitCount() / 8);
}

CDIBPtr Patterned(CDIBFactory& factory, LONG w, LONG h, int bits)
{
    const int colours = bits <= 8 ? 1 << bits : 0;
    std::vector<RGBQUAD> table(static_cast<size_t>(colours));
    CDIBPtr dib = factory.GetDIB(w, h, bits, colours, colours ? table.data() : nullptr, nullptr, false, 0);
    FillPattern(dib, bits);
    // Padding bits carry no pixels; clear them so buffers compare by pixels.
    const SIZE_T used = (static_cast<SIZE_T>(w) * bits + 7) / 8;
    for (LONG y = 0; y < h; ++y) {
        BYTE* row = dib->GetRow(y);
        std::memset(row + used, 0, dib->GetStride() - used);
        if ((w * bits) % 8)
            row[used - 1] &= static_cast<BYTE>(0xFF << (8 - (w * bits) % 8));
    }
    return dib;
}

INT CancelAtOnce(void*, DWORD, DWORD) { return 0; }

} // namespace

using RightAngleTurnsTest = DibFactoryTest;

TEST_F(RightAngleTurnsTest, TurnsUndoThemselvesForEveryBitCount)
{
    for (int bits : {1, 4, 8, 16, 24, 32, 64})
        for (const SIZE size : {SIZE{9, 5}, SIZE{16, 8}, SIZE{1, 13}, SIZE{70, 33}}) {
            CDIBPtr source = Patterned(*factory, size.cx, size.cy, bits);
            CDIBPtr quarter = Turned(*factory, source, 90);
            ASSERT_TRUE(quarter) << bits;
            EXPECT_EQ(quarter->GetWidth(), size.cy);
            CDIBPtr back = Turned(*factory, quarter, 270);
            ASSERT_TRUE(back);
            EXPECT_TRUE(SameRows(source, back)) << bits << " " << size.cx << " x " << size.cy;
            CDIBPtr half = Turned(*factory, source, 180);
            ASSERT_TRUE(half);
            EXPECT_TRUE(SameRows(source, Turned(*factory, half, 180))) << bits;
            EXPECT_TRUE(SameRows(half, Turned(*factory, quarter, 90))) << bits;
        }
}

TEST_F(RightAngleTurnsTest, PixelsLandWhereTheTurnPutsThem)
{
    for (int bits : {8, 24, 64}) {
        CDIBPtr source = Patterned(*factory, 67, 41, bits);
        const LONG w = 67, h = 41;
        const size_t n = static_cast<size_t>(bits / 8);
        CDIBPtr r90 = Turned(*factory, source, 90), r180 = Turned(*factory, source, 180),
                r270 = Turned(*factory, source, 270);
        ASSERT_TRUE(r90 && r180 && r270);
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                const BYTE* s = PictureAt(source, x, y);
                ASSERT_EQ(std::memcmp(PictureAt(r90, h - 1 - y, x), s, n), 0) << bits << " " << x << "," << y;
                ASSERT_EQ(std::memcmp(PictureAt(r180, w - 1 - x, h - 1 - y), s, n), 0) << bits;
                ASSERT_EQ(std::memcmp(PictureAt(r270, y, w - 1 - x), s, n), 0) << bits;
            }
    }
    // A 1-bit row of nine pixels comes back from a half turn reversed exactly.
    CDIBPtr row = Patterned(*factory, 9, 1, 1);
    row->GetRow(0)[0] = 0xB1;
    row->GetRow(0)[1] = 0x80;
    CDIBPtr reversed = Turned(*factory, row, 180);
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->GetRow(0)[0], 0xC6);  // 1 0 1 1 0 0 0 1 1 read backwards
    EXPECT_EQ(reversed->GetRow(0)[1], 0x80);
}

TEST_F(RightAngleTurnsTest, AnglesSizesPointsAndRefusals)
{
    CDIBPtr source = Patterned(*factory, 12, 7, 24);
    EXPECT_TRUE(SameRows(Turned(*factory, source, -90), Turned(*factory, source, 270)));
    EXPECT_TRUE(SameRows(Turned(*factory, source, 450), Turned(*factory, source, 90)));
    EXPECT_TRUE(SameRows(Turned(*factory, source, 0), source));
    for (int refused : {45, -450, 91})
        EXPECT_EQ(ReduceRightAngle(refused), -1) << refused;
    CDIBPtr wrongSize = factory->GetDIB(12, 7, 24, 0, nullptr, nullptr, false, 0);
    EXPECT_FALSE(RotateImageByRightAngleInto(source, wrongSize, 90, nullptr, nullptr, 0, 1));
    EXPECT_FALSE(RotateImageByRightAngleInto(source, wrongSize, 45, nullptr, nullptr, 0, 1));
    EXPECT_FALSE(RotateImageByRightAngleInto(CDIBPtr(), wrongSize, 0, nullptr, nullptr, 0, 1));
    CDIBPtr big = Patterned(*factory, 300, 200, 24);
    CDIBPtr target = factory->GetDIB(200, 300, 24, 0, nullptr, nullptr, false, 0);
    EXPECT_FALSE(RotateImageByRightAngleInto(big, target, 90, CancelAtOnce, nullptr, 0, 1));

    EXPECT_EQ(RotatedSize(640, 480, 270).cx, 480);
    EXPECT_EQ(RotatedSize(640, 480, 270).cy, 640);
    EXPECT_EQ(RotatedSize(640, 480, 180).cx, 640);
    POINT points[] = {{0, 0}, {639, 479}};
    RotatePoints(640, 480, 90, points, 2);
    EXPECT_EQ(points[0].x, 479);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[1].x, 0);
    EXPECT_EQ(points[1].y, 639);
    RotatePoints(480, 640, 270, points, 2);
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[0].y, 0) << "270 undoes 90";
}
