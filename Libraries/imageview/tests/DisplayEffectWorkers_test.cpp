// The display effect worker and the display sharpener.
#include "imageview/effects/DisplayEffectWorker.h"
#include "imageview/effects/DisplayEffects.h"
#include "imageview/effects/DisplaySharpener.h"
#include "imageview/tests/CompanionTestSupport.h"

#include <algorithm>

namespace {

constexpr RECT kWhole{0, 0, 16, 8};
constexpr SIZE kSize{16, 8};

class DisplayEffectWorkerTest : public CompanionWindowTest {
protected:
    CDIBPtr Colourful()
    {
        return Rgb(16, 8, [](LONG x, LONG y) { return std::array<BYTE, 3>{BYTE(x * 15), BYTE(y * 30), 200}; });
    }
    static bool IsGrey(const CDIBPtr& dib)
    {
        for (LONG y = 0; y < dib->GetHeight(); ++y)
            for (LONG x = 0; x < dib->GetWidth(); ++x) {
                const BYTE* p = dib->GetRow(y) + x * 3;
                if (p[0] != p[1] || p[1] != p[2])
                    return false;
            }
        return true;
    }
};

} // namespace

TEST_F(DisplayEffectWorkerTest, BlackAndWhiteResultIsPostedAndTheImageStaysInColour)
{
    DisplayEffectWorker worker;
    EXPECT_EQ(worker.GetEffectType(), DisplayEffectNegative);
    worker.SetEffectType(DisplayEffectBlackAndWhite);
    worker.SetWindow(sink);
    worker.SetEnabled(true);
    CDIBPtr page = Colourful();
    worker.Start(page, CDIBPtr(), kWhole, kWhole, kSize, 3);
    ASSERT_TRUE(WaitForPosted(IVM_EFFECT_DONE));
    ASSERT_TRUE(testing_support::WaitUntil([&] { return worker.IsFinished(); }));
    CDIBPtr result = worker.GetResult();
    ASSERT_TRUE(result);
    EXPECT_TRUE(IsGrey(result));
    EXPECT_FALSE(IsGrey(page));
    EXPECT_EQ(worker.GetReducedImage(), 3);
}

TEST_F(DisplayEffectWorkerTest, TheSameRequestAgainPostsAtOnceWithoutFiltering)
{
    CDisplaySharpener sharpener;
    sharpener.SetWindow(sink);
    sharpener.SetEnabled(true);
    sharpener.Start(Colourful(), CDIBPtr(), kWhole, kWhole, kSize, 0);
    ASSERT_TRUE(WaitForPosted(IVM_SHARPENING_DONE));
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !sharpener.IsRunning(); }));
    CDIBPtr first = sharpener.GetResult();
    ASSERT_TRUE(first);

    // Even a different picture is not filtered again while the rectangles
    // and size repeat: the message comes before this call returns.
    sharpener.Start(Rgb(16, 8, [](LONG, LONG) { return std::array<BYTE, 3>{1, 2, 3}; }), CDIBPtr(), kWhole, kWhole,
                    kSize, 0);
    EXPECT_FALSE(sharpener.IsRunning());
    EXPECT_EQ(TakePosted(), std::vector<UINT>{IVM_SHARPENING_DONE});
    EXPECT_TRUE(sharpener.GetResult() == first);

    // A new rectangle is a new request.
    const RECT half{0, 0, 8, 8};
    sharpener.Start(Colourful(), CDIBPtr(), half, half, SIZE{8, 8}, 0);
    ASSERT_TRUE(WaitForPosted(IVM_SHARPENING_DONE));
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !sharpener.IsRunning(); }));
    EXPECT_FALSE(sharpener.GetResult() == first);
}

TEST_F(DisplayEffectWorkerTest, NothingHappensWhileDisabledOrWithoutInput)
{
    CDisplaySharpener sharpener;
    EXPECT_FALSE(sharpener.IsEnabled());
    EXPECT_EQ(sharpener.GetEffectType(), DisplayEffectUnsharpMask);
    sharpener.SetWindow(sink);
    sharpener.Start(Colourful(), CDIBPtr(), kWhole, kWhole, kSize, 0);
    EXPECT_FALSE(sharpener.IsRunning());
    sharpener.SetEnabled(true);
    sharpener.Start(CDIBPtr(), CDIBPtr(), kWhole, kWhole, kSize, 0);
    EXPECT_FALSE(sharpener.IsRunning());
    EXPECT_FALSE(sharpener.GetResult());
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(DisplayEffectWorkerTest, TurningSharpeningOffWaitsForTheThreadAndDropsTheResult)
{
    CDisplaySharpener sharpener;
    sharpener.SetWindow(sink);
    sharpener.SetEnabled(true);
    CDIBPtr large = Rgb(1500, 1500, [](LONG x, LONG y) { return std::array<BYTE, 3>{BYTE(x), BYTE(y), BYTE(x ^ y)}; });
    const int uses = large.UseCount();
    sharpener.Start(large, CDIBPtr(), RECT{0, 0, 1500, 1500}, RECT{0, 0, 1500, 1500}, SIZE{1500, 1500}, 0);
    sharpener.SetEnabled(false);
    EXPECT_FALSE(sharpener.IsRunning());
    EXPECT_FALSE(sharpener.GetResult());
    EXPECT_EQ(large.UseCount(), uses) << "the job let go of the input";
    // Enabled again, the same request is a new one: Stop forgot it.
    sharpener.SetEnabled(true);
    sharpener.Start(Colourful(), CDIBPtr(), RECT{0, 0, 1500, 1500}, RECT{0, 0, 1500, 1500}, SIZE{1500, 1500}, 0);
    EXPECT_TRUE(WaitForPosted(IVM_SHARPENING_DONE));
}

TEST_F(DisplayEffectWorkerTest, TheSharpenerTakesOnlyRgb24AndTheFirstFiveLooks)
{
    CDIBPtr grey = factory->CreateGrey8(16, 8, nullptr);
    for (LONG y = 0; y < 8; ++y)
        std::fill_n(grey->GetRow(y), 16, BYTE(90));
    struct Case {
        const char* name;
        CDIBPtr input;
        int type;
        bool result;
    } cases[] = {
        {"grey input", grey, DisplayEffectUnsharpMask, false},
        {"glow look", Colourful(), DisplayEffectOrtonGlow, false},
        {"negative", Colourful(), DisplayEffectNegative, true},
    };
    for (const Case& c : cases) {
        CDisplaySharpener sharpener;
        sharpener.SetEffectType(c.type);
        CDIBPtr output;
        EXPECT_EQ(sharpener.ApplyNow(c.input, output), c.result) << c.name;
        EXPECT_EQ(static_cast<bool>(output), c.result) << c.name;

        sharpener.SetWindow(sink);
        sharpener.SetEnabled(true);
        sharpener.Start(c.input, CDIBPtr(), kWhole, kWhole, kSize, 0);
        ASSERT_TRUE(testing_support::WaitUntil([&] { return !sharpener.IsRunning(); })) << c.name;
        EXPECT_EQ(static_cast<bool>(sharpener.GetResult()), c.result) << c.name;
        const std::vector<UINT> posted = TakePosted();
        EXPECT_EQ(posted.size(), c.result ? 1u : 0u) << c.name;
    }
}

TEST_F(DisplayEffectWorkerTest, EveryLookWithAFilterGivesAPictureOfThePagesSize)
{
    CDIBPtr page = Colourful();
    for (int type = DisplayEffectSharpenEdges; type <= DisplayEffectNone; ++type) {
        const bool expected = type != DisplayEffectVibrance && type != DisplayEffectLocalContrast &&
                              type != DisplayEffectNone;
        CDIBPtr output = ApplyDisplayEffect(type, page, nullptr, nullptr);
        EXPECT_EQ(static_cast<bool>(output), expected) << type;
        if (output) {
            EXPECT_EQ(output->GetWidth(), 16) << type;
            EXPECT_EQ(output->GetHeight(), 8) << type;
            EXPECT_EQ(output->GetBitCount(), 24) << type;
        }
    }
}
