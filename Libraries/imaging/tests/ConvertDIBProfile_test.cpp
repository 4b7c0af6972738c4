#include "ColourTestSupport.h"
#include "DibTestSupport.h"
#include "imaging/colour/ConvertDIBProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace colour_test;

class ConvertDIBProfileTest : public DibFactoryTest {
protected:
    void SetUp() override
    {
        DibFactoryTest::SetUp();
        SaveProfile(folders.SystemDir() / "adobe.icc", Kind::AdobeRgb, L"Adobe");
        SaveProfile(folders.SystemDir() / "srgb.icc", Kind::Srgb, L"sRGB");
        adobe = Wide(folders.SystemDir() / "adobe.icc");
        srgb = Wide(folders.SystemDir() / "srgb.icc");
    }

    void TearDown() override
    {
        for (auto& [format, transform] : transforms)
            cmsDeleteTransform(transform);
        DibFactoryTest::TearDown();
    }

    // Runs Little CMS itself over `count` pixels, perceptual intent.
    std::vector<BYTE> Reference(const void* pixels, cmsUInt32Number format, cmsUInt32Number count, size_t bytes)
    {
        cmsHTRANSFORM& transform = transforms[format];
        if (!transform) {
            cmsHPROFILE from = cmsOpenProfileFromFile((folders.SystemDir() / "adobe.icc").c_str(), "r");
            cmsHPROFILE to = cmsOpenProfileFromFile((folders.SystemDir() / "srgb.icc").c_str(), "r");
            transform = cmsCreateTransform(from, format, to, format, 0, cmsFLAGS_COPY_ALPHA);
            cmsCloseProfile(from);
            cmsCloseProfile(to);
        }
        std::vector<BYTE> out(bytes);
        cmsDoTransform(transform, pixels, out.data(), count);
        return out;
    }

    std::map<cmsUInt32Number, cmsHTRANSFORM> transforms;

    ColourFolders folders;
    std::wstring adobe, srgb;
};

TEST_F(ConvertDIBProfileTest, RowFormatsMatchLittleCmsPixelByPixelAndKeepAlpha)
{
    struct Case {
        int bits;
        cmsUInt32Number format;
        LONG engine;
    };
    for (const Case& c : {Case{24, TYPE_BGR_8, 0}, Case{32, TYPE_BGRA_8, 0}, Case{64, TYPE_RGBA_16, 0},
                          Case{24, TYPE_BGR_8, 1}}) {
        SCOPED_TRACE(c.bits * 10 + c.engine);
        CDIBPtr source = factory->GetDIB(37, 70, c.bits, 0, nullptr, nullptr, false, 0);
        FillPattern(source, c.bits);
        CDIBPtr output;
        ASSERT_EQ(ConvertDIBProfile(source, adobe, srgb, 0, output, c.engine, false), ProfileConverted);
        ASSERT_TRUE(output);
        ASSERT_NE(output, source);
        const SIZE_T rowBytes = 37 * c.bits / 8;
        for (LONG y = 0; y < 70; ++y) {
            std::vector<BYTE> expected = Reference(source->GetRow(y), c.format, 37, rowBytes);
            if (c.bits != 24) {
                // Alpha is carried over from the source.
                for (SIZE_T i = 0; i < rowBytes; ++i)
                    if ((c.bits == 32 && i % 4 == 3) || (c.bits == 64 && i % 8 >= 6))
                        expected[i] = source->GetRow(y)[i];
            }
            ASSERT_EQ(std::vector<BYTE>(output->GetRow(y), output->GetRow(y) + rowBytes), expected) << y;
        }
    }
}

TEST_F(ConvertDIBProfileTest, TheSystemEngineConvertsDeepColourAndLeavesAlphaAlone)
{
    CDIBPtr source = factory->GetDIB(9, 4, 64, 0, nullptr, nullptr, false, 0);
    FillPattern(source, 3);
    CDIBPtr output;
    ASSERT_EQ(ConvertDIBProfile(source, adobe, srgb, 1, output, kColorEngineSystem, false), ProfileConverted);
    bool changed = false;
    for (LONG y = 0; y < 4; ++y) {
        const WORD* in = reinterpret_cast<const WORD*>(source->GetRow(y));
        const WORD* out = reinterpret_cast<const WORD*>(output->GetRow(y));
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(out[4 * x + 3], in[4 * x + 3]);
            changed |= out[4 * x] != in[4 * x];
        }
    }
    EXPECT_TRUE(changed);
}

TEST_F(ConvertDIBProfileTest, APaletteImageKeepsItsIndicesAndOnlyItsPaletteChanges)
{
    std::vector<RGBQUAD> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), BYTE(i)};
    for (LONG engine : {kColorEngineLibrary, kColorEngineSystem}) {
        CDIBPtr source = factory->GetDIB(5, 3, 8, 256, table.data(), nullptr, false, 0);
        FillPattern(source);
        CDIBPtr output;
        ASSERT_EQ(ConvertDIBProfile(source, adobe, srgb, 0, output, engine, false), ProfileConverted);
        EXPECT_TRUE(SameRows(source, output));
        const std::vector<BYTE> expected = Reference(table.data(), TYPE_BGRA_8, 256, 1024);
        const BYTE* palette = reinterpret_cast<const BYTE*>(output->GetColorTable());
        for (int i = 0; i < 1024; ++i) {
            // The spare byte keeps the source's value.
            EXPECT_EQ(palette[i], i % 4 == 3 ? BYTE(i / 4) : expected[i]) << i;
        }
    }
}

TEST_F(ConvertDIBProfileTest, UnsupportedFormatsBadInputAndTheNoneEngine)
{
    std::vector<RGBQUAD> colours(16, RGBQUAD{10, 20, 30, 0});
    CDIBPtr grey16 = factory->GetDIB(4, 4, 16, 0, nullptr, nullptr, true, 0);
    CDIBPtr palette4 = factory->GetDIB(4, 4, 4, 16, colours.data(), nullptr, false, 0);
    CDIBPtr rgba = factory->GetDIB(4, 4, 32, 0, nullptr, nullptr, false, 0);
    CDIBPtr rgb = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(rgb);
    const CDIBPtr marker = factory->GetDIB(1, 1, 24, 0, nullptr, nullptr, false, 0);

    struct Case {
        CDIBPtr source;
        std::wstring from, to;
        LONG engine;
        DWORD result;
        bool outputKept;
    };
    const std::wstring missing = Wide(folders.SystemDir() / "missing.icc");
    const Case cases[] = {
        {grey16, adobe, srgb, 0, ProfileFormatNotSupported, true},
        {palette4, adobe, srgb, 0, ProfileFormatNotSupported, true},
        {grey16, adobe, srgb, 1, ProfileFormatNotSupported, false},
        {palette4, adobe, srgb, 1, ProfileFormatNotSupported, false},
        {rgba, adobe, srgb, 1, ProfileFormatNotSupported, false},
        {rgb, adobe, missing, 0, ProfileConversionFailed, true},
        {rgb, adobe, missing, 1, ProfileConversionFailed, true},
        {rgb, L"", srgb, 0, ProfileConversionFailed, true},
        {CDIBPtr(), adobe, srgb, 0, ProfileConversionFailed, true},
        {rgb, adobe, srgb, kColorEngineNone, ProfileConverted, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        CDIBPtr output = marker;
        EXPECT_EQ(ConvertDIBProfile(cases[i].source, cases[i].from, cases[i].to, 0, output, cases[i].engine, false),
                  cases[i].result);
        EXPECT_EQ(output == marker, cases[i].outputKept);
        if (!cases[i].outputKept) {
            EXPECT_FALSE(output);
        }
    }
}

TEST_F(ConvertDIBProfileTest, ATransformThatCannotBeBuiltLeavesNoUnconvertedCopy)
{
    // A grey profile cannot take three-channel pixels.
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsFreeToneCurve(gamma);
    cmsSaveProfileToFile(grey, (folders.SystemDir() / "grey.icc").c_str());
    cmsCloseProfile(grey);
    const std::wstring greyPath = Wide(folders.SystemDir() / "grey.icc");
    CDIBPtr source = factory->GetDIB(4, 4, 24, 0, nullptr, nullptr, false, 0);
    FillPattern(source);
    for (LONG engine : {kColorEngineLibrary, kColorEngineSystem}) {
        CDIBPtr output = source;
        EXPECT_EQ(ConvertDIBProfile(source, adobe, greyPath, 0, output, engine, false), ProfileConversionFailed);
        EXPECT_FALSE(output);
    }
}

}  // namespace
