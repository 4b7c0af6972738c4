#pragma once
// The feature table: one byte per feature, 1 when that part of the
// program's function set is available. Filled before any other static
// object is built; afterwards changed only on the user-interface thread by
// the opening of the first window group (web-service plug-ins that are
// missing) and by the thumbnail display's options page (image audio).
// Worker threads read single flags without a lock, so every flag is read and
// written as one indivisible byte.
//
// Bytes 0 to 110 are the features; bytes 111 to 121 the extra features 0
// to 10. Initially every feature is on except 50, 55, 63 and 86, and every
// extra feature is off except extra feature 4.
#include "platform/WinTypes.h"

#include <filesystem>
#include <string>
#include <vector>

class FeatureTable {
public:
    static constexpr int kFeatureCount = 111;
    static constexpr int kExtraFeatureCount = 11;
    static constexpr int kSize = kFeatureCount + kExtraFeatureCount;

    static constexpr int kImageAudio = 20;
    static constexpr int kPictureSending = 50;
    static constexpr int kFlickrUpload = 51;
    static constexpr int kSmugMugUpload = 52;
    static constexpr int kZenfolioUpload = 53;
    static constexpr int kFacebookUpload = 54;

    // The plug-in host's flag that marks a loaded plug-in as callable.
    static constexpr DWORD kPluginCallableFlag = 2;

    // The byte at a position 0..121, 0 outside.
    static BYTE Byte(int index);
    // False for numbers outside the table.
    static bool IsFeatureOn(int feature);
    static bool IsExtraFeatureOn(int extraFeature);
    static void SetFeature(int feature, bool on);
    static void SetExtraFeature(int extraFeature, bool on);

    struct LoadedPlugin {
        std::wstring fileName;  // without folder
        DWORD flags = 0;
    };
    struct WebServicePlugin {
        int feature;
        const wchar_t* fileName;
    };
    // The web-service command plug-ins and their features. The modules are
    // not part of this system; their file names are installation settings.
    static const std::vector<WebServicePlugin>& WebServicePlugins();

    // Run once when the first window group opens, after the command plug-ins
    // were loaded: a web-service plug-in that is loaded but not callable
    // switches its feature off; then an upload feature still on whose
    // plug-in file is not in the plug-in folder is switched off too
    // (picture sending is not looked for there).
    static void DisableUnavailableWebServices(const std::vector<LoadedPlugin>& loaded,
                                              const std::filesystem::path& pluginFolder);
    // The thumbnail display's options page: image audio stays off for the
    // rest of the run.
    static void DisableImageAudio();
};
