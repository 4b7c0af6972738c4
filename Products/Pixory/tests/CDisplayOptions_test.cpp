#include "app/options/CDisplayOptions.h"

#include "OptionsDwordCases.h"
#include "OptionsTestRegistry.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace options_test;
using X = CDisplayOptions;

const DwordCase<X> kDisplayCases[] = {
    {L"Dither8", &X::Dither8, 1, 1},
    {L"Dither16", &X::Dither16, 1, 1},
    {L"Dither8PV", &X::Dither8PV, 1, 1},
    {L"Dither16PV", &X::Dither16PV, 1, 1},
    {L"Dither8TN", &X::Dither8TN, 1, 1},
    {L"Dither16TN", &X::Dither16TN, 1, 1},
    {L"UseGamma", &X::UseGamma, 0, 0},
    {L"ViewingResampleLevel", &X::ViewingResampleLevel, 0, 0},
    {L"UseImageAnimation", &X::UseImageAnimation, 1, 1},
    {L"SelectionOverlayColor", &X::SelectionOverlayColor, 255, 255},
    {L"MaskOverlayColor", &X::MaskOverlayColor, 255, 255},
    {L"SelectionOverlayType", &X::SelectionOverlayType, 0, 0},
    {L"MaskOverlayType", &X::MaskOverlayType, 2, 2},
    {L"SelectionOverlayAlpha", &X::SelectionOverlayAlpha, 75, 75},
    {L"MaskOverlayAlpha", &X::MaskOverlayAlpha, 75, 75},
    {L"ShowBackupReminder", &X::ShowBackupReminder, 1, 1},
    {L"BackupTimeInterval", &X::BackupTimeInterval, 2, 2},
    {L"UseRAWEmbeddedPreview", &X::UseRAWEmbeddedPreview, 1, 1},
};

class CDisplayOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CDisplayOptionsTest, DefaultsSaveLoadAndReset)
{
    {
        CDisplayOptions display(kProductKey);
        ExpectLoadDefaults(display, kDisplayCases);
        EXPECT_DOUBLE_EQ(display.GammaVal, 1.0);
        SetDistinctValues(display, kDisplayCases);
        display.GammaVal = 2.2;
        display.Save();
    }
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 19u);
    ExpectStoredDistinctValues(kDisplayCases);
    StoredValue gamma = OptionsTestRegistry::Read(L"GammaVal");
    EXPECT_EQ(gamma.type, REG_SZ);
    EXPECT_EQ(gamma.bytes, OptionsTestRegistry::StringBytes(L"2.200000"));

    CDisplayOptions reloaded(kProductKey);
    ExpectDistinctValues(reloaded, kDisplayCases);
    EXPECT_DOUBLE_EQ(reloaded.GammaVal, 2.2);
    reloaded.GammaVal = 3.0;
    reloaded.Reset();
    ExpectResetValues(reloaded, kDisplayCases);
    EXPECT_DOUBLE_EQ(reloaded.GammaVal, 1.0);
}

TEST_F(CDisplayOptionsTest, GammaTextIsReadAndWrittenInTheCLocale)
{
    const struct {
        const wchar_t* text;
        double value;
    } reads[] = {{L"2.2", 2.2},  {L"  1.8", 1.8}, {L"+0.5", 0.5}, {L"1.5abc", 1.5},
                 {L"abc", 0.0},  {L"", 0.0},      {L"2,2", 2.0},  {L"-1.25", -1.25}};
    for (const auto& row : reads)
        EXPECT_DOUBLE_EQ(CDisplayOptions::ParseGamma(row.text), row.value) << testing::PrintToString(std::wstring(row.text));
    EXPECT_EQ(CDisplayOptions::FormatGamma(1.0), L"1.000000");
    EXPECT_EQ(CDisplayOptions::FormatGamma(0.1234567), L"0.123457");

    // A user locale with a decimal comma changes nothing.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(CDisplayOptions::FormatGamma(2.2), L"2.200000");
        EXPECT_DOUBLE_EQ(CDisplayOptions::ParseGamma(L"2.2"), 2.2);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(CDisplayOptionsTest, AStoredGammaLoadsAndAnUnchangedGroupWritesNothing)
{
    OptionsTestRegistry::WriteString(L"GammaVal", L"2.2");
    {
        CDisplayOptions display(kProductKey);
        EXPECT_DOUBLE_EQ(display.GammaVal, 2.2);
    }
    // Deleting an unchanged group keeps the text as the user stored it.
    EXPECT_EQ(OptionsTestRegistry::Read(L"GammaVal").bytes, OptionsTestRegistry::StringBytes(L"2.2"));
    EXPECT_EQ(OptionsTestRegistry::ValueCount(HKEY_CURRENT_USER, kProductKey), 1u);
}

}  // namespace
