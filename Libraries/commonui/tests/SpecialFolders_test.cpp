#include "commonui/shell/SpecialFolders.h"
#include "commonui/shell/XdgUserDirs.h"

#include "platform/CodePages.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::wstring Wide(const std::filesystem::path& p) { return Utf8ToWide(p.string()); }

struct UserFolders {
    testing_support::ScopedUserHome home;
    UserFolders()
    {
        const auto& h = home.Home();
        for (const char* name : {"Schreibtisch", "Bilder", "Docs", "Music", "Videos"})
            std::filesystem::create_directories(h / name);
        std::ofstream(h / ".config" / "user-dirs.dirs") << "# written by a test\n"
                                                        << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                        << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                                                        << "XDG_DOCUMENTS_DIR=\"" << (h / "Docs").string() << "\"\n"
                                                        << "XDG_VIDEOS_DIR=\"$HOME/\"\n"
                                                        << "XDG_MUSIC_DIR=relative/ignored\n";
        InitSpecialFolders();
    }
};

} // namespace

TEST(SpecialFolders, ResolveFromTheUsersFoldersUnderATemporaryHome)
{
    UserFolders f;
    const auto& h = f.home.Home();
    struct Case {
        SpecialFolder folder;
        bool found;
        std::wstring shown;
        std::wstring parsing;
    };
    const Case cases[] = {
        {SpecialFolder::Desktop, true, L"Desktop", Wide(h / "Schreibtisch")},
        {SpecialFolder::Pictures, true, L"Bilder", Wide(h / "Bilder")},
        {SpecialFolder::Documents, true, L"Docs", Wide(h / "Docs")},
        {SpecialFolder::Music, true, L"Music", Wide(h / "Music")}, // the conventional folder
        {SpecialFolder::Videos, false, L"", L""},                   // switched off: set to the home folder
        {SpecialFolder::Libraries, false, L"", L""},
        {SpecialFolder::Network, false, L"", L""},
        {SpecialFolder::Links, false, L"", L""},
        {SpecialFolder::Profile, true, Wide(h.filename()), Wide(h)},
        {SpecialFolder::RecentPlaces, true, L"Recent Places", L"::{22877a6d-37a1-461a-91b0-dbda5aaebc99}"},
    };
    for (const Case& c : cases) {
        std::wstring shown, parsing;
        CItemIdList list;
        EXPECT_EQ(GetSpecialFolder(c.folder, &shown, &parsing, &list), c.found) << static_cast<int>(c.folder);
        EXPECT_EQ(shown, c.shown) << static_cast<int>(c.folder);
        EXPECT_EQ(parsing, c.parsing) << static_cast<int>(c.folder);
    }
}

TEST(SpecialFolders, FindByNameFollowsTheListedOrder)
{
    UserFolders f;
    const auto& h = f.home.Home();
    std::wstring path;
    CItemIdList list;
    EXPECT_EQ(FindSpecialFolderByName(L"bilder", path, &list), 1);
    EXPECT_EQ(path, Wide(h / "Bilder"));
    EXPECT_FALSE(list.IsEmpty());

    EXPECT_EQ(FindSpecialFolderByName(L"DESKTOP", path, nullptr), 1);
    EXPECT_EQ(path, Wide(h / "Schreibtisch"));

    EXPECT_EQ(FindSpecialFolderByName(L"recent places", path, nullptr), 1);
    EXPECT_EQ(path, L"::{22877a6d-37a1-461a-91b0-dbda5aaebc99}");
    path = L"/somewhere/::{22877a6d-37a1-461a-91b0-dbda5aaebc99}";
    EXPECT_EQ(FindSpecialFolderByName(L"nothing", path, nullptr), 1);

    // Music is not found by name, and a miss changes nothing.
    path = L"unchanged";
    EXPECT_EQ(FindSpecialFolderByName(L"Music", path, nullptr), 0);
    EXPECT_EQ(FindSpecialFolderByName(L"", path, nullptr), 0);
    EXPECT_EQ(path, L"unchanged");
}

TEST(SpecialFolders, ConfiguredUserDirsTakeOnlyAbsoluteOrHomeValues)
{
    testing_support::ScopedUserHome home;
    const auto& h = home.Home();
    std::filesystem::create_directories(h / ".config");
    std::ofstream(h / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures/\"\n"
                                                    << "XDG_MUSIC_DIR=\"$HOMEMusic\"\n"
                                                    << "XDG_VIDEOS_DIR=\"Videos\"\n"
                                                    << "XDG_DESKTOP_DIR=\"$HOME\"\n"
                                                    << "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
    struct Case {
        const char* key;
        std::filesystem::path expected;
    } const cases[] = {
        {"PICTURES", h / "Pictures"},  // a trailing separator names the folder itself
        {"MUSIC", {}},                 // not "$HOME" followed by a separator
        {"VIDEOS", {}},                // relative
        {"DESKTOP", h},
        {"DOCUMENTS", "/srv/docs"},    // kept even though it does not exist
        {"TEMPLATES", {}},             // not configured
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfiguredXdgUserDir(c.key), c.expected) << c.key;
}
