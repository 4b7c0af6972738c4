#include "ColourTestSupport.h"
#include "imaging/colour/ColorProfileList.h"
#include "imaging/colour/ColorProfilePath.h"
#include "imaging/colour/MonitorColorProfile.h"
#include "imaging/colour/SystemColorProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace colour_test;
namespace fs = std::filesystem;

class ColorProfilesTest : public ::testing::Test {
protected:
    ColourFolders folders;
};

TEST_F(ColorProfilesTest, AProfileIsFoundInTheSystemDirectoryFirstThenInTheUserFolder)
{
    const std::wstring name = L"AdobeRGB1998.icc";
    EXPECT_EQ(GetColorProfilePath(name), L"");
    SaveProfile(folders.UserDir() / "AdobeRGB1998.icc", Kind::AdobeRgb, L"Adobe user");
    EXPECT_EQ(GetColorProfilePath(name), Wide(folders.UserDir() / "AdobeRGB1998.icc"));
    SaveProfile(folders.SystemDir() / "AdobeRGB1998.icc", Kind::AdobeRgb, L"Adobe system");
    EXPECT_EQ(GetColorProfilePath(name), Wide(folders.SystemDir() / "AdobeRGB1998.icc"));
    // An absolute path stands for itself; names never reach out of the folders.
    const std::wstring absolute = Wide(folders.UserDir() / "AdobeRGB1998.icc");
    EXPECT_EQ(GetColorProfilePath(absolute), absolute);
    EXPECT_EQ(GetColorProfilePath(absolute + L".gone"), L"");
    EXPECT_EQ(GetColorProfilePath(L"../icc/AdobeRGB1998.icc"), L"");
}

TEST_F(ColorProfilesTest, TheListTakesEachFileNameOnceAndTheMapKeepsTheFirstPathOfADescription)
{
    SaveProfile(folders.SystemDir() / "a.icc", Kind::Srgb, L"Same");
    SaveProfile(folders.SystemDir() / "b.icm", Kind::AdobeRgb, L"Same");
    SaveProfile(folders.SystemDir() / "sRGB Color Space Profile.icm", Kind::Srgb, L"sRGB");
    SaveProfile(folders.UserDir() / "A.ICC", Kind::Srgb, L"Copy of a");
    SaveProfile(folders.UserDir() / "sRGB Color Space Profile.icm", Kind::Srgb, L"user sRGB");
    SaveProfile(folders.UserDir() / "printer.icc", Kind::Printer, L"Printer");
    SaveProfile(folders.UserDir() / "notes.txt", Kind::Srgb, L"Not listed");
    fs::create_directories(folders.UserDir() / "folder.icc");

    ColorProfileList list;
    ColorProfileMap map;
    ASSERT_TRUE(ListColorProfiles(list, map, false));
    // "*.icc" before "*.icm" in the system directory, then the user folder.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], L"Same");
    EXPECT_EQ(std::count(list.begin(), list.end(), L"Same"), 2);
    EXPECT_EQ(map[L"Same"], Wide(folders.SystemDir() / "a.icc"));
    EXPECT_EQ(map[L"sRGB"], Wide(folders.SystemDir() / "sRGB Color Space Profile.icm"));
    EXPECT_EQ(list[3], L"Printer");

    ColorProfileList printers;
    ColorProfileMap printerMap;
    ASSERT_TRUE(ListColorProfiles(printers, printerMap, true));
    EXPECT_EQ(printers, (ColorProfileList{L"sRGB", L"Printer"}));
}

TEST_F(ColorProfilesTest, WorkingSpacesComeFromEitherFolderAndMissingOnesAreLeftOut)
{
    SaveProfile(folders.UserDir() / "ProPhoto.icm", Kind::AdobeRgb, L"ProPhoto");
    SaveProfile(folders.SystemDir() / "sRGB Color Space Profile.icm", Kind::Srgb, L"sRGB");
    ColorProfileList list;
    ColorProfileMap map;
    AddWorkingSpaceProfiles(list, map);
    EXPECT_EQ(list, (ColorProfileList{L"ProPhoto", L"sRGB"}));
    EXPECT_EQ(map[L"ProPhoto"], Wide(folders.UserDir() / "ProPhoto.icm"));
}

TEST_F(ColorProfilesTest, AnUnreadableProfileIsListedWithAnEmptyDescription)
{
    const fs::path broken = folders.SystemDir() / "broken.icc";
    std::ofstream(broken) << "not a profile";
    std::wstring description = L"unchanged";
    EXPECT_FALSE(GetColorProfileDescription(Wide(broken), description));
    EXPECT_FALSE(GetColorProfileDescription(L"", description));
    EXPECT_EQ(description, L"unchanged");
    ColorProfileList list;
    ColorProfileMap map;
    EXPECT_FALSE(AddColorProfile(Wide(folders.SystemDir() / "gone.icc"), list, map));
    EXPECT_TRUE(AddColorProfile(Wide(broken), list, map));
    EXPECT_EQ(list, ColorProfileList{L""});
    EXPECT_FALSE(IsPrinterColorProfile(Wide(broken)));
    EXPECT_EQ(OpenSystemColorProfile(Wide(broken).c_str()), nullptr);
    EXPECT_EQ(OpenSystemColorProfile(nullptr), nullptr);
}

TEST_F(ColorProfilesTest, CopiesOfOneProfileHaveTheSameHeaderAndOnlyPrinterProfilesArePrinters)
{
    SaveProfile(folders.SystemDir() / "p.icc", Kind::Printer, L"P");
    fs::copy_file(folders.SystemDir() / "p.icc", folders.UserDir() / "copy.icc");
    SaveProfile(folders.SystemDir() / "rgb.icc", Kind::Srgb, L"P");
    const std::wstring printer = Wide(folders.SystemDir() / "p.icc");
    EXPECT_TRUE(IsPrinterColorProfile(printer));
    EXPECT_FALSE(IsPrinterColorProfile(Wide(folders.SystemDir() / "rgb.icc")));
    EXPECT_TRUE(HaveSameProfileHeader(printer, Wide(folders.UserDir() / "copy.icc")));
    EXPECT_FALSE(HaveSameProfileHeader(printer, Wide(folders.SystemDir() / "rgb.icc")));
    EXPECT_FALSE(HaveSameProfileHeader(printer, L""));

    HPROFILE profile = OpenSystemColorProfile(printer.c_str());
    ASSERT_NE(profile, nullptr);
    PROFILEHEADER header{};
    ASSERT_TRUE(GetColorProfileHeader(profile, &header));
    EXPECT_EQ(header.phClass, CLASS_PRINTER);
    EXPECT_EQ(header.phSignature, 0x61637370u);
    CloseColorProfile(profile);
}

TEST_F(ColorProfilesTest, ADeviceWithoutAProfileOrWithoutAFinderHasNone)
{
    EXPECT_EQ(GetDeviceColorProfile(L"screen-1"), L"");
    SetMonitorProfileFinder({[](const std::wstring& device) {
                                 return device == L"screen-1" ? std::wstring(L"/x/monitor.icc") : std::wstring();
                             },
                             [] { return std::wstring(L"screen-1"); }});
    EXPECT_EQ(GetDeviceColorProfile(L"screen-1"), L"/x/monitor.icc");
    EXPECT_EQ(GetDeviceColorProfile(L"gone"), L"");
    EXPECT_EQ(GetPrimaryMonitorColorProfile(), L"/x/monitor.icc");
    SetMonitorProfileFinder({});
    EXPECT_EQ(GetPrimaryMonitorColorProfile(), L"");
}

}  // namespace
