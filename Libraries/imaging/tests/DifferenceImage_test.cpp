#include "imaging/buffer/DIB.h"
#include "imaging/operations/DifferenceImage.h"
#include "imaging/operations/LuminanceCurve.h"
#include "imaging/tests/DibTestSupport.h"
#include "testing/ScopedTempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

using DifferenceImageTest = DibFactoryTest;

namespace {

INT Cancel(void*, DWORD, DWORD) { return 0; }

// Bare 24-bit rows with a header.
struct Rows24 {
    Rows24(LONG w, LONG h) : bytes(GetWindowsStride(w, 24) * static_cast<SIZE_T>(h > 0 ? h : 0), 0)
    {
        header.biSize = 40, header.biWidth = w, header.biHeight = h, header.biPlanes = 1, header.biBitCount = 24;
    }
    BYTE* Pixel(LONG x, LONG y) { return bytes.data() + GetWindowsStride(header.biWidth, 24) * y + 3 * x; }
    void Set(LONG x, LONG y, BYTE b, BYTE g, BYTE r)
    {
        BYTE* p = Pixel(x, y);
        p[0] = b, p[1] = g, p[2] = r;
    }
    BITMAPINFOHEADER header{};
    std::vector<BYTE> bytes;
};

} // namespace

TEST_F(DifferenceImageTest, EightBitDifferencesScaleAndSaturate)
{
    CDIBPtr a = factory->CreateGrey8(3, 1, nullptr), b = factory->CreateGrey8(3, 1, nullptr);
    CDIBPtr result = factory->CreateGrey8(3, 1, nullptr);
    const BYTE first[3] = {100, 36, 0}, second[3] = {37, 100, 0};
    std::memcpy(a->GetRow(0), first, 3);
    std::memcpy(b->GetRow(0), second, 3);
    ASSERT_TRUE(DifferenceImage8(result, a, b, 4, nullptr, nullptr));
    EXPECT_EQ(result->GetRow(0)[0], 252);  // 63 x 4
    EXPECT_EQ(result->GetRow(0)[1], 255);  // 64 x 4
    EXPECT_EQ(result->GetRow(0)[2], 0);

    EXPECT_FALSE(DifferenceImage8(result, a, b, 4, Cancel, nullptr));
    CDIBPtr wider = factory->CreateGrey8(4, 1, nullptr);
    EXPECT_FALSE(DifferenceImage8(result, a, wider, 4, nullptr, nullptr)) << "rows of another size are not read";
    CDIBPtr colour = factory->GetDIB(3, 1, 24, 0, nullptr, nullptr, false, 0);
    EXPECT_FALSE(DifferenceImage8(result, colour, colour, 4, nullptr, nullptr));
}

TEST(DifferenceImage24Test, ModesOfComparison)
{
    Rows24 first(3, 1), second(3, 1);
    first.Set(0, 0, 10, 20, 30), second.Set(0, 0, 40, 20, 25);
    first.Set(1, 0, 128, 128, 128), second.Set(1, 0, 0, 255, 0);  // grey against green
    first.Set(2, 0, 0, 255, 0), second.Set(2, 0, 128, 128, 128);  // green against grey
    struct Case {
        int mode;
        std::vector<BYTE> expected;
    };
    const Case cases[] = {
        {3, {60, 0, 10, 255, 254, 255, 255, 254, 255}},
        // Hue: grey's -1 against green's 1/3 shows (green where the first
        // is smaller, red where it is greater); small differences do not.
        {0, {0, 0, 0, 0, 255, 0, 0, 0, 255}},
        // Saturation 0 against 1 shows; lightness differs by less than 1.
        {1, {0, 0, 0, 0, 255, 0, 0, 0, 255}},
        {2, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {9, {7, 7, 7, 7, 7, 7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Rows24 result(3, 1);
        std::fill(result.bytes.begin(), result.bytes.end(), BYTE{7});
        ASSERT_EQ(DifferenceImage24(&result.header, result.bytes.data(), &first.header, first.bytes.data(),
                                    &second.header, second.bytes.data(), 2, c.mode, nullptr, nullptr),
                  1);
        EXPECT_EQ(std::vector<BYTE>(result.bytes.begin(), result.bytes.begin() + 9), c.expected);
    }
}

TEST(DifferenceImage24Test, RefusesMismatchesAndCancels)
{
    Rows24 first(3, 2), second(3, 2), result(3, 2), shorter(3, 1);
    auto run = [&](Rows24& a, Rows24& b, Rows24& out, ImagingProgressCallback progress) {
        return DifferenceImage24(&out.header, out.bytes.data(), &a.header, a.bytes.data(), &b.header, b.bytes.data(),
                                 1, 3, progress, nullptr);
    };
    EXPECT_EQ(run(first, second, result, nullptr), 1);
    EXPECT_EQ(run(first, shorter, result, nullptr), 0);
    EXPECT_EQ(run(first, second, shorter, nullptr), 0);
    EXPECT_EQ(run(first, second, result, Cancel), 0);
    Rows24 empty(3, 1);
    empty.header.biHeight = 0;
    EXPECT_EQ(run(empty, empty, empty, nullptr), 1);
    EXPECT_EQ(DifferenceImage24(&result.header, nullptr, &first.header, first.bytes.data(), &second.header,
                                second.bytes.data(), 1, 3, nullptr, nullptr),
              0);
}

TEST(LuminanceCurveTest, IdenticalImagesMapEachPresentLevelToItself)
{
    Rows24 image(4, 2);
    const BYTE greys[8] = {0, 3, 3, 10, 100, 254, 255, 200};
    for (int i = 0; i < 8; ++i)
        image.Set(i % 4, i / 4, greys[i], greys[i], greys[i]);
    std::array<int, kLuminanceCurveSize> curve{};
    ASSERT_TRUE(ComputeLuminanceCurve(&image.header, image.bytes.data(), &image.header, image.bytes.data(), nullptr,
                                      nullptr, &curve));
    // Luminance in double precision as the curve computes it.
    auto luminance = [](int v) { return static_cast<int>(std::trunc(0.59 * v + 0.3 * v + 0.11 * v)); };
    int expected = 0;
    for (int level = 0; level < kLuminanceCurveSize; ++level) {
        for (BYTE g : greys)
            if (luminance(g) == level)
                expected = level;
        ASSERT_EQ(curve[level], expected) << level;
    }
}

TEST(LuminanceCurveTest, MapsOntoTheSecondImageAndWritesTheFile)
{
    Rows24 first(2, 1), second(2, 1);
    first.Set(0, 0, 50, 50, 50), second.Set(0, 0, 80, 80, 80);
    first.Set(1, 0, 50, 50, 50), second.Set(1, 0, 91, 91, 91);
    Rows24 other(3, 1);
    std::array<int, kLuminanceCurveSize> curve{};
    EXPECT_FALSE(ComputeLuminanceCurve(&first.header, first.bytes.data(), &other.header, other.bytes.data(), nullptr,
                                       nullptr, &curve));
    EXPECT_FALSE(ComputeLuminanceCurve(&first.header, first.bytes.data(), &second.header, second.bytes.data(), Cancel,
                                       nullptr, &curve));

    testing_support::ScopedTempDir folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const int written =
        WriteLuminanceCurve(&first.header, first.bytes.data(), &second.header, second.bytes.data(), nullptr, nullptr);
    std::ifstream file(folder / "Curve.txt");
    std::vector<int> values;
    for (int v; file >> v;)
        values.push_back(v);
    std::filesystem::current_path(previous);
    EXPECT_EQ(written, 1);
    ASSERT_EQ(values.size(), static_cast<size_t>(kLuminanceCurveSize));
    auto luminance = [](int v) { return static_cast<int>(std::trunc(0.59 * v + 0.3 * v + 0.11 * v)); };
    const int bucket = luminance(50);
    EXPECT_EQ(values[bucket], (luminance(80) + luminance(91)) / 2);
    EXPECT_EQ(values[bucket - 1], 0);
    EXPECT_EQ(values[254], values[bucket]);
}
