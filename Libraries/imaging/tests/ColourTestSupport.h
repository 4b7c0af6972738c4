#pragma once
// Colour folders of a test: a system colour directory and a user home of
// their own, and profiles made with Little CMS under any name.
#include "imaging/tests/AdobeRgbProfile.h"
#include "testing/ScopedTempDir.h"
#include "platform/CodePages.h"

#include <lcms2.h>

#include <filesystem>
#include <string>

namespace colour_test {

enum class Kind { Srgb, AdobeRgb, Printer };

// Saves a profile of that kind with the description given.
inline void SaveProfile(const std::filesystem::path& path, Kind kind, const wchar_t* description)
{
    cmsHPROFILE profile = kind == Kind::AdobeRgb ? MakeAdobeRgb() : cmsCreate_sRGBProfile();
    if (kind == Kind::Printer)
        cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetWide(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    std::filesystem::create_directories(path.parent_path());
    cmsSaveProfileToFile(profile, path.string().c_str());
    cmsCloseProfile(profile);
}

inline std::wstring Wide(const std::filesystem::path& path) { return Utf8ToWide(path.string()); }

class ColourFolders {
public:
    ColourFolders() : system_("PIXORY_SYSTEM_COLOR_DIR", (home_.Home() / "system-icc").string())
    {
        std::filesystem::create_directories(SystemDir());
        std::filesystem::create_directories(UserDir());
    }
    std::filesystem::path SystemDir() const { return home_.Home() / "system-icc"; }
    std::filesystem::path UserDir() const { return home_.Home() / ".local/share/icc"; }

private:
    testing_support::ScopedUserHome home_;
    testing_support::ScopedEnv system_;
};

}  // namespace colour_test
