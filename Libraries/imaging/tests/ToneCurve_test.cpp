#include "imaging/buffer/DIB.h"
#include "imaging/operations/ToneCurve.h"
#include "imaging/tests/DibTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using ToneCurveTest = DibFactoryTest;

namespace {

// An RGB24 picture of grey pixels (blue = green = red).
CDIBPtr GreyPicture(CDIBFactory& factory, LONG width, LONG height, const std::vector<BYTE>& values)
{
    CDIBPtr dib = factory.GetDIB(width, height, 24, 0, nullptr, nullptr, false, 0);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            std::memset(dib->GetRow(y) + 3 * x, values[static_cast<size_t>(y * width + x)], 3);
    return dib;
}

INT CancelAtOnce(void*, DWORD, DWORD) { return 0; }

} // namespace

// Grey levels keep their value through the luminance weights (which sum to
// 1, give or take the last bit); levels 10 and 200 average their partners,
// the levels between repeat the one below.
TEST_F(ToneCurveTest, AveragesTheSecondPictureByTheFirstOnesLevels)
{
    CDIBPtr first = GreyPicture(*factory, 2, 2, {10, 10, 200, 200});
    CDIBPtr second = GreyPicture(*factory, 3, 2, {20, 41, 99, 100, 150, 7});
    std::array<int, 256> levels{};
    ASSERT_TRUE(ComputeToneCurve(first, second, nullptr, nullptr, levels));
    const int low = levels[10], high = levels[200];
    // Row 0 of the first: (10, 10) against (20, 41); row 1: (200, 200) against (100, 150).
    // Luminance may fall one below the grey value, so find the levels used.
    int firstLevel = -1;
    for (int i = 0; i < 256 && firstLevel < 0; ++i)
        if (levels[i] != 0)
            firstLevel = i;
    ASSERT_GE(firstLevel, 9);
    EXPECT_EQ(levels[0], 0);
    EXPECT_NEAR(low, (20 + 41) / 2, 1);
    EXPECT_NEAR(high, (100 + 150) / 2, 1);
    EXPECT_EQ(levels[150], low);
    EXPECT_EQ(levels[255], high);

    EXPECT_FALSE(ComputeToneCurve(first, second, CancelAtOnce, nullptr, levels));
    // A second picture smaller than the first would be read past its end.
    EXPECT_FALSE(ComputeToneCurve(second, first, nullptr, nullptr, levels));
    CDIBPtr grey8 = factory->CreateGrey8(2, 2, nullptr);
    EXPECT_FALSE(ComputeToneCurve(grey8, second, nullptr, nullptr, levels));
}

TEST_F(ToneCurveTest, WritesTheLevelsOneALineToCurveTxt)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tone-curve-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    CDIBPtr first = GreyPicture(*factory, 1, 1, {0});
    CDIBPtr second = GreyPicture(*factory, 1, 1, {90});
    const bool written = CompareToneCurve(second, first, nullptr, nullptr);
    std::ifstream in(folder / "Curve.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(written);
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0], std::to_string(lines[0] == "90" ? 90 : 89));
    EXPECT_EQ(lines[255], lines[0]);
}
