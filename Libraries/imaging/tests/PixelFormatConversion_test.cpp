#include "imaging/buffer/DIB.h"
#include "imaging/filters/ImageFilter.h"
#include "imaging/helpers/ImageFormatHelpers.h"
#include "imaging/pixels/ConvertDIBFormat.h"
#include "imaging/pixels/DirectConverters.h"
#include "imaging/pixels/FormatOperations.h"
#include "imaging/pixels/PixelFormatDistance.h"
#include "imaging/tests/DibTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFormats[] = {0x25, 0x28, 0x30, 0x41, 0x44, 0x48, 0x50, 0x81, 0x84, 0x88, 0x128};

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
void PutWord(BYTE* p, unsigned v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// A pixel as 8-bit grey (the mean of its channels), the spread of its
// channels and its alpha, read by format.
struct Probe {
    int grey;
    int alpha;
    int spread = 0;
};

Probe Read(const CDIBPtr& dib, LONG x, LONG row)
{
    const BYTE* p = dib->GetRow(row);
    switch (dib->GetPixelFormat()) {
    case PixelFormatGrey16: return {p[2 * x + 1], 255};
    case PixelFormatRGB64: {
        const BYTE* q = p + 8 * x;
        return {(q[1] + q[3] + q[5]) / 3, q[7], std::max({q[1], q[3], q[5]}) - std::min({q[1], q[3], q[5]})};
    }
    default: {
        BYTE bgra[4];
        dib->GetPixelRGBA(x, dib->GetHeight() - 1 - row, bgra);
        return {(bgra[0] + bgra[1] + bgra[2]) / 3, bgra[3],
                std::max({bgra[0], bgra[1], bgra[2]}) - std::min({bgra[0], bgra[1], bgra[2]})};
    }
    }
}

// Writes grey `v` (0 ... 255) with alpha `a` at (x, memory row) in any
// format; indexed formats get index = v's position in their table.
void Write(const CDIBPtr& dib, LONG x, LONG row, int v, int a)
{
    BYTE* p = dib->GetRow(row);
    switch (dib->GetPixelFormat()) {
    case PixelFormatRGB555: PutWord(p + 2 * x, (v >> 3) * 0x421u); break;
    case PixelFormatRGB24: p[3 * x] = p[3 * x + 1] = p[3 * x + 2] = static_cast<BYTE>(v); break;
    case PixelFormatRGBA32:
        p[4 * x] = p[4 * x + 1] = p[4 * x + 2] = static_cast<BYTE>(v);
        p[4 * x + 3] = static_cast<BYTE>(a);
        break;
    case PixelFormatRGB64:
        for (int c = 0; c < 3; ++c)
            PutWord(p + 8 * x + 2 * c, v * 257u);
        PutWord(p + 8 * x + 6, a * 257u);
        break;
    case PixelFormatGrey16: PutWord(p + 2 * x, v * 257u); break;
    default: {
        const int bits = dib->GetBitCount();
        const int levels = 1 << bits;
        const int index = (v * (levels - 1) + 127) / 255;
        if (bits == 8)
            p[x] = static_cast<BYTE>(index);
        else if (bits == 4)
            p[x / 2] = static_cast<BYTE>(x % 2 ? (p[x / 2] & 0xF0) | index : (p[x / 2] & 0x0F) | index << 4);
        else
            p[x / 8] = static_cast<BYTE>((p[x / 8] & ~(0x80 >> x % 8)) | index << (7 - x % 8));
    }
    }
}

// A 3 x 2 image of the format: row 0 black, mid grey, white; row 1 white
// with half alpha, mid grey, black. Palette formats get a grey ramp with one
// coloured entry beyond the used ones, so that the palette is not grey.
CDIBPtr MakeSource(CDIBFactory& factory, int format)
{
    const int bits = format == 0x25 ? 16 : format == 0x50 ? 16 : format == 0x128 ? 32 : format == 0x30 ? 64
                     : format == 0x28                     ? 24
                                                          : format & 0x0F;
    CDIBPtr dib;
    if (bits <= 8) {
        const int count = 1 << bits;
        std::vector<RGBQUAD> table(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const BYTE v = static_cast<BYTE>(i * 255 / (count - 1));
            table[static_cast<size_t>(i)] = RGBQUAD{v, v, v, 0};
        }
        if (format & 0x80) {
            // Palette1 cannot spare an entry: its second entry is pale yellow.
            table[static_cast<size_t>(count == 2 ? 1 : count / 2 + 1)] = RGBQUAD{0, 200, 250, 0};
        }
        dib = factory.GetDIB(3, 2, bits, count, table.data(), nullptr, false, 0);
    } else {
        dib = factory.GetDIB(3, 2, bits, 0, nullptr, nullptr, format == 0x50, 0);
    }
    for (LONG y = 0; y < 2; ++y)
        std::memset(dib->GetRow(y), 0, dib->GetStride());
    const int values[2][3] = {{0, 128, 255}, {255, 128, 0}};
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 3; ++x)
            Write(dib, x, y, values[y][x], y == 1 && x == 0 ? 128 : 255);
    return dib;
}

// The grey a target of `format` may give for source grey `v`: the tolerance
// of its depth, or black and white only (dithered) for 1 bit. Quantised
// palettes take the centres of their histogram cells, a few levels off grey.
bool Acceptable(int format, int v, const Probe& got)
{
    if (got.spread > ((format == 0x84 || format == 0x88) ? 4 : 0))
        return false;
    switch (format) {
    case 0x41: case 0x81: return v == 0 ? got.grey == 0 : v == 255 ? got.grey == 255 : got.grey == 0 || got.grey == 255;
    case 0x44: case 0x84: return std::abs(got.grey - v) <= 17;
    case 0x88: return std::abs(got.grey - v) <= 4;
    case 0x25: return std::abs(got.grey - v) <= 8;
    default: return std::abs(got.grey - v) <= 1;
    }
}

using PixelFormatConversionTest = DibFactoryTest;

} // namespace

// Every source format to every target format: the code asked for (a
// palette target given only greys reports its grey code), every pixel's grey
// kept within the target's precision, alpha carried only between the two
// alpha formats and opaque otherwise, and the source untouched.
TEST_F(PixelFormatConversionTest, EveryPairOfFormatsKeepsGreysAndAlpha)
{
    for (int from : kFormats) {
        const CDIBPtr source = MakeSource(*factory, from);
        ASSERT_EQ(source->GetPixelFormat(), from);
        const CDIBPtr pristine = factory->CopyDIB(source);
        for (int to : kFormats) {
            SCOPED_TRACE(testing::Message() << std::hex << "0x" << from << " -> 0x" << to);
            const CDIBPtr result = ConvertDIBFormat(source, to);
            ASSERT_TRUE(result);
            int expected = to;
            // Palette targets from colour sources choose their colours; from
            // these grey images they choose greys, and then report grey codes.
            if ((to == 0x81 && from != 0x81) || (to == 0x84 && result->IsGrey()) || (to == 0x88 && result->IsGrey()))
                expected = to - 0x40;
            EXPECT_EQ(result->GetPixelFormat(), expected);
            EXPECT_EQ(result->GetWidth(), 3);
            EXPECT_EQ(result->GetHeight(), 2);
            if (from == to) {
                EXPECT_TRUE(result == source);
            }
            for (LONG y = 0; y < 2; ++y)
                for (LONG x = 0; x < 3; ++x) {
                    const Probe in = Read(source, x, y), out = Read(result, x, y);
                    if (in.spread != 0)
                        continue;  // the pale yellow of Palette1 has no single grey
                    EXPECT_TRUE(Acceptable(to, in.grey, out)) << x << "," << y << ": " << in.grey << " -> " << out.grey;
                    const bool alphaKept = (from == 0x128 || from == 0x30) && (to == 0x128 || to == 0x30);
                    EXPECT_EQ(out.alpha, alphaKept ? in.alpha : 255) << x << "," << y;
                }
        }
        EXPECT_TRUE(SameRows(source, pristine));
    }
}

TEST_F(PixelFormatConversionTest, DistanceAndClosestFormat)
{
    EXPECT_EQ(GetPixelFormatDistance(0x128, 0x30), 1);
    EXPECT_EQ(GetPixelFormatDistance(0x41, 0x81), 1);
    EXPECT_EQ(GetPixelFormatDistance(0x28, 0x99), -1);
    const int deep[] = {0x28, 0x30};
    EXPECT_EQ(ChooseClosestPixelFormat(0x128, deep, 2), 0x30);
    const int grey[] = {0x28, 0x88};
    EXPECT_EQ(ChooseClosestPixelFormat(0x48, grey, 2), 0x88);
    // Walked from the end: among RGB555 (7) and RGB24 (8) from Grey1 the
    // nearer wins wherever it stands.
    const int pair[] = {0x25, 0x28};
    EXPECT_EQ(ChooseClosestPixelFormat(0x41, pair, 2), 0x25);
    EXPECT_EQ(ChooseClosestPixelFormat(0x28, nullptr, 0), -1);
    const int unknown[] = {0x99};
    EXPECT_EQ(ChooseClosestPixelFormat(0x28, unknown, 1), -1);
}

namespace {

CDIBPtr Uniform(CDIBFactory& factory, int bits, std::initializer_list<int> channelBytes, bool grey16 = false)
{
    CDIBPtr dib = factory.GetDIB(5, 3, bits, 0, nullptr, nullptr, grey16, 0);
    const std::vector<int> bytes(channelBytes);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 5; ++x)
            for (size_t i = 0; i < bytes.size(); ++i)
                dib->GetRow(y)[static_cast<size_t>(x) * bytes.size() + i] = static_cast<BYTE>(bytes[i]);
    return dib;
}

INT CancelAtOnce(void*, DWORD, DWORD) { return 0; }

INT CountCalls(void* context, DWORD, DWORD)
{
    ++*static_cast<int*>(context);
    return 1;
}

} // namespace

TEST_F(PixelFormatConversionTest, DeepValuesAtTheirEnds)
{
    // Opaque RGBA32 keeps its alpha byte scaled (0xFF00); RGB24 has none to
    // keep and gets 0xFFFF.
    const CDIBPtr rgba = Uniform(*factory, 32, {10, 20, 30, 255});
    const CDIBPtr deepImage = ConvertDIBFormat(rgba, 0x30);
    const BYTE* deep = deepImage->GetRow(1);
    EXPECT_EQ(Word(deep), 30 * 256);
    EXPECT_EQ(Word(deep + 4), 10 * 256);
    EXPECT_EQ(Word(deep + 6), 0xFF00);
    EXPECT_EQ(Word(ConvertDIBFormat(Uniform(*factory, 24, {10, 20, 30}), 0x30)->GetRow(1) + 6), 0xFFFF);

    // White stays white in 16-bit grey by both weightings; grey 7 lands one
    // below 257 x 7 by the truncation.
    EXPECT_EQ(Word(ConvertDIBFormat(Uniform(*factory, 24, {255, 255, 255}), 0x50)->GetRow(2)), 65535);
    EXPECT_EQ(Word(ConvertDIBFormat(Uniform(*factory, 64, {255, 255, 255, 255, 255, 255, 255, 255}), 0x50)->GetRow(0)),
              65535);
    EXPECT_EQ(Word(ConvertDIBFormat(Uniform(*factory, 24, {7, 7, 7}), 0x50)->GetRow(0)), 1798);

    // Grey16 to Grey8 is the high byte on the identity ramp.
    const CDIBPtr grey = ConvertDIBFormat(Uniform(*factory, 16, {0x34, 0x12}, true), 0x48);
    EXPECT_EQ(grey->GetRow(0)[4], 0x12);
    EXPECT_EQ(grey->GetColorTable()[0x12].rgbRed, 0x12);
}

// The blue byte stands for a mask's value only: ConvertDIBFormat gives a red
// RGBA32 pixel the weighted grey an RGB24 pixel gets, while the mask
// converter keeps the blue byte.
TEST_F(PixelFormatConversionTest, RGBA32ToGrey8WeighsColoursButMasksKeepBlue)
{
    const CDIBPtr red = Uniform(*factory, 32, {0, 0, 255, 255});
    EXPECT_EQ(ConvertDIBFormat(red, 0x48)->GetRow(0)[0], 76);
    EXPECT_EQ(ConvertDIBFormat(Uniform(*factory, 24, {0, 0, 255}), 0x48)->GetRow(0)[0], 76);
    EXPECT_EQ(ConvertRGBA32ToGrey8(red)->GetRow(0)[0], 0);
    const CDIBPtr mask = Uniform(*factory, 32, {200, 200, 200, 255});
    EXPECT_EQ(ConvertRGBA32ToGrey8(mask)->GetRow(2)[4], 200);
}

TEST_F(PixelFormatConversionTest, SameFormatIsSharedOrRemappedToTheTable)
{
    const CDIBPtr rgb = Uniform(*factory, 24, {1, 2, 3});
    EXPECT_TRUE(ConvertDIBFormat(rgb, 0x28) == rgb);

    // A Palette8 image converted to its own code with a table is re-mapped.
    RGBQUAD ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0, 0};
    CDIBPtr palette = factory->GetDIB(5, 3, 8, 256, ramp, nullptr, false, 0);
    for (LONG y = 0; y < 3; ++y)
        std::memset(palette->GetRow(y), 10, 5);  // colour (10, 245, 0)
    EXPECT_TRUE(ConvertDIBFormat(palette, 0x88) == palette);
    const RGBQUAD target[2] = {{0, 0, 0, 0}, {0, 255, 0, 0}};
    const CDIBPtr mapped = ConvertDIBFormat(palette, 0x88, nullptr, nullptr, target, 2);
    ASSERT_TRUE(mapped);
    EXPECT_FALSE(mapped == palette);
    EXPECT_EQ(mapped->GetColorCount(), 2);
    EXPECT_EQ(mapped->GetRow(1)[2], 1);

    // A Grey8 image is rebuilt on the identity ramp whatever table is given.
    CDIBPtr grey = factory->CreateGrey8(5, 3, nullptr);
    for (LONG y = 0; y < 3; ++y)
        std::memset(grey->GetRow(y), 99, 5);
    const CDIBPtr rebuilt = ConvertDIBFormat(grey, 0x48, nullptr, nullptr, target, 2);
    ASSERT_TRUE(rebuilt);
    EXPECT_FALSE(rebuilt == grey);
    EXPECT_EQ(rebuilt->GetColorCount(), 256);
    EXPECT_EQ(rebuilt->GetRow(0)[0], 99);
}

TEST_F(PixelFormatConversionTest, CancelledConversionsGiveNothingAndLeaveTheSource)
{
    using Converter = CDIBPtr (*)(const CDIBPtr&, ImagingProgressCallback, void*);
    const std::pair<Converter, int> converters[] = {
        {ConvertGrey16ToRGB24, 0x50},  {ConvertGrey16ToRGBA32, 0x50}, {ConvertGrey16ToRGB64, 0x50},
        {ConvertGrey16ToGrey8, 0x50},  {ConvertRGB24ToRGBA32, 0x28},  {ConvertRGB24ToGrey16, 0x28},
        {ConvertRGB24ToRGB64, 0x28},   {ConvertRGBA32ToRGB24, 0x128}, {ConvertRGBA32ToRGB64, 0x128},
        {ConvertRGBA32ToGrey8, 0x128}, {ConvertRGBA32ToLuminance8, 0x128}, {ConvertRGB64ToRGBA32, 0x30},
        {ConvertRGB64ToRGB24, 0x30},   {ConvertRGB64ToGrey16, 0x30},  {ConvertGrey8ToRGBA32, 0x48},
        {ConvertGrey8ToGrey16, 0x48},  {FlattenAlphaOnWhite, 0x128},
    };
    for (const auto& [convert, format] : converters) {
        const CDIBPtr source = MakeSource(*factory, format);
        const CDIBPtr copy = factory->CopyDIB(source);
        EXPECT_FALSE(convert(source, CancelAtOnce, nullptr)) << std::hex << format;
        EXPECT_TRUE(SameRows(source, copy));
        int calls = 0;
        EXPECT_TRUE(convert(source, CountCalls, &calls));
        EXPECT_EQ(calls, 2) << "one call per row";
    }
    for (int to : kFormats) {
        if (to != 0x28) {
            EXPECT_FALSE(ConvertDIBFormat(MakeSource(*factory, 0x28), to, CancelAtOnce, nullptr)) << std::hex << to;
        }
    }
}

TEST_F(PixelFormatConversionTest, ReductionsKeepFlagsAndChooseTheirFormat)
{
    CDIBPtr deep = factory->GetDIB(4, 2, 64, 0, nullptr, nullptr, false, 0x40);
    FillPattern(deep);
    CDIBPtr image = deep;
    ASSERT_TRUE(ReduceToEightBitChannels(image));
    EXPECT_EQ(image->GetPixelFormat(), 0x28);
    EXPECT_EQ(image->GetFlags() & 0x40, 0x40u);
    image = deep;
    ASSERT_TRUE(ReduceToEightBitsKeepAlpha(image));
    EXPECT_EQ(image->GetPixelFormat(), 0x128);
    CDIBPtr grey = Uniform(*factory, 16, {0, 0x80}, true);
    ASSERT_TRUE(ReduceToEightBitChannels(grey));
    EXPECT_EQ(grey->GetPixelFormat(), 0x48);
    grey = Uniform(*factory, 16, {0, 0x80}, true);
    ASSERT_TRUE(ReduceToEightBitsRGB(grey));
    EXPECT_EQ(grey->GetPixelFormat(), 0x28);
    CDIBPtr rgb = Uniform(*factory, 24, {1, 2, 3});
    const CDIBPtr before = rgb;
    EXPECT_TRUE(ReduceToEightBitChannels(rgb));
    EXPECT_TRUE(rgb == before);
    CDIBPtr none;
    EXPECT_FALSE(ReduceToEightBitChannels(none));

    EXPECT_TRUE(ConvertToAlphaFormat(rgb) != rgb);
    EXPECT_EQ(ConvertToAlphaFormat(rgb)->GetPixelFormat(), 0x128);
    EXPECT_EQ(ConvertToAlphaFormat(Uniform(*factory, 16, {0, 0x80}, true))->GetPixelFormat(), 0x30);
    EXPECT_TRUE(ConvertToAlphaFormat(deep) == deep);
}

TEST_F(PixelFormatConversionTest, DesaturateFlattenAndGreyPalette)
{
    const CDIBPtr rgba = Uniform(*factory, 32, {10, 200, 100, 77});
    ASSERT_TRUE(DesaturateImage(rgba));
    const BYTE* p = rgba->GetRow(1) + 4;
    EXPECT_EQ(p[0], (10 * 117 + 100 * 306 + 200 * 601 + 512) >> 10);
    EXPECT_EQ(p[0], p[2]);
    EXPECT_EQ(p[3], 77);
    EXPECT_FALSE(DesaturateImage(Uniform(*factory, 24, {1, 2, 3})));

    // A fully transparent pixel flattens to 254, not 255.
    const CDIBPtr flat = FlattenAlphaOnWhite(Uniform(*factory, 32, {0, 100, 255, 0}));
    EXPECT_EQ(flat->GetPixelFormat(), 0x28);
    EXPECT_EQ(flat->GetRow(0)[0], 254);
    EXPECT_EQ(flat->GetRow(0)[2], 255);
    EXPECT_EQ(FlattenAlphaOnWhite(Uniform(*factory, 32, {9, 100, 255, 255}))->GetRow(0)[0], 9);
    // The deep result's alpha is written opaque, not left as memory held it.
    const CDIBPtr deepFlat = FlattenAlphaOnWhite(Uniform(*factory, 64, {0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Word(deepFlat->GetRow(2) + 8 * 4 + 6), 0xFFFF);
    EXPECT_EQ(Word(deepFlat->GetRow(2) + 8 * 4), 65534);
    EXPECT_FALSE(FlattenAlphaOnWhite(Uniform(*factory, 24, {1, 2, 3})));

    EXPECT_TRUE(IsGreyPalette(factory->CreateGrey8(2, 2, nullptr)->GetHeader()));
    EXPECT_FALSE(IsGreyPalette(MakeSource(*factory, 0x84)->GetHeader()));
    EXPECT_FALSE(IsGreyPalette(Uniform(*factory, 24, {1, 2, 3})->GetHeader()));
    EXPECT_FALSE(IsGreyPalette(nullptr));
}

namespace {

// Takes RGB24 only and copies it.
class CopyFilter : public CImageFilter {
protected:
    CDIBPtr Process(CDIBPtr& result, const CDIBPtr& source, const CFilterParams&) override
    {
        result = CDIBFactory::GetInstance()->CopyDIB(source);
        return result;
    }
};

} // namespace

TEST_F(PixelFormatConversionTest, FiltersAndHelpersConvertToTheirFormats)
{
    CopyFilter filter;
    CDIBPtr result;
    CFilterParams params;
    EXPECT_EQ(filter.Run(result, MakeSource(*factory, 0x128), params)->GetPixelFormat(), 0x28);
    params.AutoConvert = 0;
    EXPECT_FALSE(filter.Run(result, MakeSource(*factory, 0x128), params));

    CDIBPtr image = MakeSource(*factory, 0x48);
    ASSERT_TRUE(EnsureRGBFormat(image));
    EXPECT_EQ(image->GetPixelFormat(), 0x28);
    image = MakeSource(*factory, 0x50);
    ASSERT_TRUE(EnsureRGBFormat(image));
    EXPECT_EQ(image->GetPixelFormat(), 0x30);
    const CDIBPtr rgb = MakeSource(*factory, 0x28);
    image = rgb;
    ASSERT_TRUE(EnsureRGBFormat(image));
    EXPECT_TRUE(image == rgb);

    const CDIBPtr tile = MakeCheckerTile(16, 0x00FFFFFF, 0x00808080);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->GetPixelFormat(), 0x128);
    for (LONG y : {0, 7, 8, 15})
        for (LONG x : {0, 7, 8, 15}) {
            const bool white = (y < 8) == (x < 8);
            const BYTE* p = tile->GetRow(y) + 4 * x;
            EXPECT_EQ(p[0], white ? 255 : 128) << x << "," << y;
            EXPECT_EQ(p[3], 255);
        }
    EXPECT_FALSE(MakeCheckerTile(0, 0, 0));
}
