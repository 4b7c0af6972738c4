#include "ColourTestSupport.h"
#include "DibTestSupport.h"
#include "FakeColorOptions.h"
#include "imaging/colour/ColorManager.h"
#include "imaging/colour/ColorProfilePath.h"
#include "imaging/colour/MonitorColorProfile.h"
#include "imaging/colour/PreviewColorManager.h"
#include "imaging/colour/PrintColorManager.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using namespace colour_test;

class FakePrintOptions : public IPrintColorManagementOptions {
public:
    std::wstring GetPrinterProfile() const override { return profile; }
    LONG GetIntent() const override { return 0; }
    bool IsSoftProofEnabled() const override { return softProof; }
    bool UsesExif22() const override { return exif22; }
    LONG GetMode() const override { return mode; }
    bool IsGamutWarningEnabled() const override { return gamut; }

    std::wstring profile = L"/x/printer.icc";
    bool softProof = true, exif22 = false, gamut = true;
    LONG mode = 0;
};

class ColorManagerTest : public DibFactoryTest {
protected:
    void SetUp() override
    {
        DibFactoryTest::SetUp();
        SaveProfile(folders.SystemDir() / "adobe.icc", Kind::AdobeRgb, L"Adobe");
        SaveProfile(folders.SystemDir() / "printer.icc", Kind::Printer, L"Printer");
        options = std::make_shared<FakeColorOptions>();
        options->input = Wide(folders.SystemDir() / "adobe.icc");
        options->proof = Wide(folders.SystemDir() / "printer.icc");
    }

    CDIBPtr Image(int bits)
    {
        CDIBPtr dib = factory->GetDIB(21, 40, bits, 0, nullptr, nullptr, false, 0);
        FillPattern(dib, bits);
        return dib;
    }

    // What Little CMS makes of one row going from Adobe RGB to the monitor's
    // sRGB, relative colorimetric.
    std::vector<BYTE> Expected(const BYTE* row, DWORD format, LONG width)
    {
        cmsHPROFILE from = MakeAdobeRgb();
        cmsHPROFILE to = cmsOpenProfileFromFile(WideToUtf8(GetColorProfilePath(kSrgbProfileName)).c_str(), "r");
        cmsHTRANSFORM transform = cmsCreateTransform(from, format, to, format, 1, 0);
        const size_t bytes = static_cast<size_t>(width) * (format == kColorManagerBGRA8 ? 4 : 3);
        std::vector<BYTE> out(row, row + bytes);
        cmsDoTransform(transform, row, out.data(), width);
        cmsDeleteTransform(transform);
        cmsCloseProfile(from);
        cmsCloseProfile(to);
        return out;
    }

    static std::vector<BYTE> Row(const CDIBPtr& dib, LONG y, size_t bytes)
    {
        return std::vector<BYTE>(dib->GetRow(y), dib->GetRow(y) + bytes);
    }

    ColourFolders folders;
    std::shared_ptr<FakeColorOptions> options;
};

TEST_F(ColorManagerTest, OffGreyOrUnsupportedImagesPassAndAMonitorWithoutProfileUsesSrgb)
{
    CColorManager manager(options, L"screen-0");
    const CDIBPtr rgb = Image(24);
    options->enabled = 0;
    EXPECT_EQ(manager.TransformDIB(rgb, false), rgb);
    options->enabled = 1;

    const CDIBPtr grey8 = factory->CreateGrey8(4, 4, nullptr);
    const CDIBPtr grey16 = factory->GetDIB(4, 4, 16, 0, nullptr, nullptr, true, 0);
    EXPECT_EQ(manager.TransformDIB(grey8, false), grey8);
    EXPECT_EQ(manager.TransformDIB(grey16, false), grey16);
    std::vector<RGBQUAD> colours(16, RGBQUAD{10, 20, 30, 0});
    const CDIBPtr palette4 = factory->GetDIB(4, 4, 4, 16, colours.data(), nullptr, false, 0);
    FillPattern(palette4);
    const CDIBPtr copy = manager.TransformDIB(palette4, false);
    EXPECT_NE(copy, palette4);
    EXPECT_TRUE(SameRows(copy, palette4));

    const CDIBPtr out = manager.TransformDIB(rgb, false);
    ASSERT_NE(out, rgb);
    for (LONG y = 0; y < rgb->GetHeight(); ++y)
        ASSERT_EQ(Row(out, y, 63), Expected(rgb->GetRow(y), kColorManagerBGR8, 21)) << y;
    // In place, the very buffer comes back converted.
    const CDIBPtr again = Image(24);
    EXPECT_EQ(manager.TransformDIB(again, true), again);
    EXPECT_TRUE(SameRows(again, out));
}

TEST_F(ColorManagerTest, ThirtyTwoBitImagesWaitForTheirPixelFormatAndKeepAlpha)
{
    CColorManager manager(options, L"");
    const CDIBPtr rgba = Image(32);
    CDIBPtr out = manager.TransformDIB(rgba, false);
    ASSERT_NE(out, rgba);
    EXPECT_TRUE(SameRows(out, rgba));

    manager.SetPixelFormat(kColorManagerBGRA8);
    out = manager.TransformDIB(rgba, false);
    for (LONG y = 0; y < rgba->GetHeight(); ++y) {
        std::vector<BYTE> expected = Expected(rgba->GetRow(y), kColorManagerBGRA8, 21);
        ASSERT_EQ(Row(out, y, 84), expected) << y;
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(out->GetRow(y)[4 * x + 3], rgba->GetRow(y)[4 * x + 3]);
    }
    // 24-bit rows need the other format.
    std::vector<BYTE> rows(3 * 21 * 2, 77);
    EXPECT_FALSE(manager.TransformRowsInPlace(rows.data(), 2, 21, 63));
}

TEST_F(ColorManagerTest, OptionChangesWaitForTheNextSourceProfileOrPixelFormat)
{
    CColorManager manager(options, L"");
    const CDIBPtr rgb = Image(24);
    const CDIBPtr plain = manager.TransformDIB(rgb, false);
    options->proofEnabled = 1;
    options->intent = 0;
    EXPECT_TRUE(SameRows(manager.TransformDIB(rgb, false), plain));
    manager.SetSourceProfile(L"", kColorManagerBGR8);
    EXPECT_TRUE(manager.IsReady());
    EXPECT_FALSE(SameRows(manager.TransformDIB(rgb, false), plain));
    EXPECT_FALSE(manager.UpdateTransform());

    // A source that cannot be opened leaves no transform: images pass.
    manager.SetSourceProfile(L"/nowhere/profile.icc", kColorManagerBGR8);
    EXPECT_FALSE(manager.IsReady());
    EXPECT_EQ(manager.TransformDIB(rgb, false), rgb);
}

TEST_F(ColorManagerTest, RowsConvertWithEitherEngine)
{
    const CDIBPtr rgb = Image(24);
    for (LONG engine : {0, 1}) {
        SCOPED_TRACE(engine);
        options->engine = engine;
        CColorManager manager(options, L"");
        EXPECT_TRUE(manager.UsesSystemEngine() == (engine == 1));
        std::vector<BYTE> rows(rgb->GetImageBytes());
        EXPECT_TRUE(manager.TransformRows(rgb->GetPixels(), rows.data(), rgb->GetHeight(), 21,
                                          static_cast<LONG>(rgb->GetStride())));
        const std::vector<BYTE> expected = Expected(rgb->GetRow(5), kColorManagerBGR8, 21);
        const BYTE* row = rows.data() + 5 * rgb->GetStride();
        for (int i = 0; i < 63; ++i)
            EXPECT_NEAR(row[i], expected[i], 1) << i;
        EXPECT_FALSE(manager.TransformRows(nullptr, rows.data(), 1, 21, 64));
        const CDIBPtr out = manager.TransformDIB(rgb, false);
        EXPECT_NE(out, rgb);
        EXPECT_FALSE(SameRows(out, rgb));
    }
}

TEST_F(ColorManagerTest, PreviewAndPrintManagersReadTheirOwnSwitches)
{
    CPreviewColorManager preview(options, L"");
    options->previewEnabled = 0;
    EXPECT_TRUE(CColorManager(options, L"").IsEnabled());
    EXPECT_FALSE(preview.IsEnabled());

    auto print = std::make_shared<FakePrintOptions>();
    CPrintColorManager printManager(options, L"", print);
    EXPECT_EQ(printManager.GetProofProfilePath(), L"/x/printer.icc");
    EXPECT_TRUE(printManager.IsProofEnabled());
    EXPECT_TRUE(printManager.IsGamutCheckEnabled());
    print->exif22 = true;
    EXPECT_FALSE(printManager.IsProofEnabled());
    print->exif22 = false;
    print->mode = 1;
    EXPECT_FALSE(printManager.IsProofEnabled());

    CPrintColorManager withoutOptions(nullptr, L"", nullptr);
    EXPECT_FALSE(withoutOptions.IsEnabled());
    EXPECT_FALSE(withoutOptions.IsProofEnabled());
    EXPECT_EQ(withoutOptions.GetProofProfilePath(), L"");
    EXPECT_EQ(withoutOptions.GetSourceProfilePath(), L"");
}

TEST_F(ColorManagerTest, TheDeviceProfileComesFromTheFinder)
{
    SaveProfile(folders.SystemDir() / "monitor.icc", Kind::AdobeRgb, L"Monitor");
    const std::wstring monitor = Wide(folders.SystemDir() / "monitor.icc");
    SetMonitorProfileFinder({[&](const std::wstring& device) { return device == L"screen-1" ? monitor : L""; }, {}});
    EXPECT_EQ(CColorManager(options, L"screen-1").GetMonitorProfilePath(), monitor);
    EXPECT_EQ(CColorManager(options, L"screen-2").GetMonitorProfilePath(), GetColorProfilePath(kSrgbProfileName));
    SetMonitorProfileFinder({});
}

}  // namespace
