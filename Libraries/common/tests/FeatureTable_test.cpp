#include "common/product/FeatureTable.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Puts back the flags a test switched off.
class FeatureTableTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (int feature : {20, 50, 51, 52, 53, 54})
            FeatureTable::SetFeature(feature, feature != 50);
    }
};

TEST_F(FeatureTableTest, StartsWithTheShippedSwitches)
{
    for (int feature = 0; feature < FeatureTable::kFeatureCount; ++feature) {
        bool off = feature == 50 || feature == 55 || feature == 63 || feature == 86;
        EXPECT_EQ(FeatureTable::IsFeatureOn(feature), !off) << feature;
    }
    for (int extra = 0; extra < FeatureTable::kExtraFeatureCount; ++extra)
        EXPECT_EQ(FeatureTable::IsExtraFeatureOn(extra), extra == 4) << extra;
    EXPECT_EQ(FeatureTable::Byte(111 + 4), 1);
    EXPECT_FALSE(FeatureTable::IsFeatureOn(-1));
    EXPECT_FALSE(FeatureTable::IsFeatureOn(111));
    EXPECT_FALSE(FeatureTable::IsExtraFeatureOn(11));
    EXPECT_EQ(FeatureTable::Byte(122), 0);
}

TEST_F(FeatureTableTest, WebServicesThatCannotBeCalledOrAreGoneAreSwitchedOff)
{
    testing_support::ScopedTempDir plugins;
    const auto& services = FeatureTable::WebServicePlugins();
    ASSERT_EQ(services.size(), 5u);
    // Every upload plug-in file is installed except Flickr's, removed after loading.
    for (const auto& service : services) {
        if (service.feature != FeatureTable::kFlickrUpload) {
            std::wstring name(service.fileName);
            std::ofstream(plugins.Path() / std::string(name.begin(), name.end())) << "x";
        }
    }
    std::vector<FeatureTable::LoadedPlugin> loaded = {
        {L"cx_flickrupload.ZPM", FeatureTable::kPluginCallableFlag},  // callable, file gone
        {L"CX_SmugMugUpload.zpm", 0},                                  // loaded, not callable
        {L"CX_ZenfolioUpload.zpm", FeatureTable::kPluginCallableFlag},
        {L"Unrelated.zpm", 0},
    };
    FeatureTable::DisableUnavailableWebServices(loaded, plugins.Path());
    EXPECT_FALSE(FeatureTable::IsFeatureOn(FeatureTable::kFlickrUpload));
    EXPECT_FALSE(FeatureTable::IsFeatureOn(FeatureTable::kSmugMugUpload));
    EXPECT_TRUE(FeatureTable::IsFeatureOn(FeatureTable::kZenfolioUpload));
    EXPECT_TRUE(FeatureTable::IsFeatureOn(FeatureTable::kFacebookUpload));  // not loaded, file present
    EXPECT_FALSE(FeatureTable::IsFeatureOn(FeatureTable::kPictureSending));
}

TEST_F(FeatureTableTest, ImageAudioStaysOffOnceTheOptionsPageWasShown)
{
    EXPECT_TRUE(FeatureTable::IsFeatureOn(FeatureTable::kImageAudio));
    FeatureTable::DisableImageAudio();
    EXPECT_FALSE(FeatureTable::IsFeatureOn(FeatureTable::kImageAudio));
    EXPECT_TRUE(FeatureTable::IsFeatureOn(21));
}

}  // namespace
