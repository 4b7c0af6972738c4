#include "ImagingUiTestSupport.h"
#include "imaging/colour/MonitorColorProfile.h"
#include "imagingui/colour/DesktopMonitorProfiles.h"
#include "platform/CodePages.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A virtual X server of the test's own, on a display number it picks itself;
// it keeps its state when the last client leaves (-noreset), so a property
// set by one connection is still there for the next.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0", "320x200x24",
                              nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = 0;
        close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        char text[16] = {};
        if (pid_ && poll(&ready, 1, 20000) == 1 && read(fds[0], text, sizeof(text) - 1) > 0)
            name_ = ":" + std::string(text, std::strcspn(text, "\n"));
        close(fds[0]);
    }
    ~VirtualDisplay()
    {
        if (pid_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

    // Puts the profile bytes on the root window under that property name.
    void SetRootProperty(const std::string& property, const std::vector<char>& bytes) const
    {
        xcb_connection_t* connection = xcb_connect(name_.c_str(), nullptr);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(property.size()), property.c_str()),
            nullptr);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, atom->atom, XCB_ATOM_CARDINAL, 8,
                            static_cast<uint32_t>(bytes.size()), bytes.data());
        std::free(atom);
        xcb_flush(connection);
        xcb_get_input_focus_reply_t* sync = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        std::free(sync);
        xcb_disconnect(connection);
    }

private:
    pid_t pid_ = 0;
    std::string name_;
};

std::vector<char> SrgbProfileBytes()
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<char> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

TEST(DesktopMonitorProfiles, TheX11PropertyOfTheScreenGivesTheMonitorProfile)
{
    TestApplication();
    VirtualDisplay display;
    if (display.Name().empty())
        GTEST_SKIP() << "Xvfb could not be started";
    testing_support::ScopedUserHome home;
    testing_support::ScopedEnv displayName("DISPLAY", display.Name());
    const std::vector<char> profile = SrgbProfileBytes();
    display.SetRootProperty("_ICC_PROFILE_1", profile);
    // Not a profile: ignored.
    display.SetRootProperty("_ICC_PROFILE", std::vector<char>(200, 'x'));

    const std::wstring path = FindDesktopMonitorProfile(L"HDMI-2");
    ASSERT_FALSE(path.empty());
    std::ifstream file(WideToUtf8(path), std::ios::binary);
    EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(file), {}), profile);
    EXPECT_EQ(FindDesktopMonitorProfile(L"DP-1"), L"");
    EXPECT_EQ(FindDesktopMonitorProfile(L"gone"), L"");

    InstallDesktopMonitorProfileFinder();
    EXPECT_EQ(GetDeviceColorProfile(L"HDMI-2"), path);
    EXPECT_EQ(GetPrimaryMonitorColorProfile(), L"");
    SetMonitorProfileFinder({});
}

}  // namespace
