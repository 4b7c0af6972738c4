// What the program does with a command line, seen from outside: each start
// is a real process whose debug trace names what its mode windows were
// asked to do.
#include "ProgramTestSupport.h"
#include "platform/CodePages.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace program_test;

class CommandLineActionsTest : public ProgramTest {
protected:
    fs::path MakeFile(const std::string& name)
    {
        const fs::path path = m_out / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path;
    }
};

TEST_F(CommandLineActionsTest, EachFormReachesItsModeWindowWithWhatItAsked)
{
    const fs::path one = MakeFile("pictures/one.jpg");
    const fs::path two = MakeFile("pictures/two.jpg");
    const fs::path folder = one.parent_path();
    const std::string oneFile = "first " + one.string();
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> traces;
    };
    const Case cases[] = {
        {{"/v"}, {"Viewer shown"}},
        {{"/photos"}, {"Photos shown"}},
        // One file with "ViewerViewAll" on (its default) opens its folder too.
        {{one.string()}, {"Viewer open request: flags 1, 1 files, " + oneFile}},
        {{one.string(), two.string()}, {"Viewer open request: flags 0, 2 files, " + oneFile}},
        {{"/edit", one.string(), two.string()}, {"Viewer open request: flags 4, 2 files"}},
        {{"/develop", one.string(), two.string()}, {"Viewer open request: flags 12, 2 files"}},
        {{folder.string()}, {"Manage browse: " + folder.string()}},
        {{"/fullscreen", one.string()}, {"Viewer options: full screen 1, slide show 1, sequence 0"}},
        {{"/slideshow", "/seq:random", one.string()}, {"Viewer options: full screen 0, slide show 2, sequence 2"}},
        {{"/si", one.string(), two.string()}, {"Manage select: " + one.string()}},
        {{"/detect:wia:camera-7"}, {"Manage device request: kind 1, camera-7"}},
        {{"/detect:E:/"}, {"Manage device request: kind 0, E:/"}},
        {{"/db", (m_out / "other.dbin").string()}, {"Catalogue: " + (m_out / "other.dbin").string()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        auto first = Start(c.arguments);
        ASSERT_TRUE(first->WaitForError(kStartupComplete)) << first->StandardError();
        // Requests are posted during start-up and may be traced after it ends.
        for (const std::string& trace : c.traces)
            EXPECT_TRUE(first->WaitForError(trace)) << first->StandardError();
        KillRunningInstance(*first);
    }
}

TEST_F(CommandLineActionsTest, ALineHandedOverByALaterStartOpensTheViewerInTheRunningOne)
{
    auto first = Start({"/tray"});
    ASSERT_TRUE(first->WaitForError(kStartupComplete)) << first->StandardError();
    EXPECT_EQ(Start({"/v"})->ExitCode(kExitBound), 0);
    EXPECT_TRUE(first->WaitForError("Viewer shown")) << first->StandardError();
    KillRunningInstance(*first);
}

// A path longer than any path of the program names nothing, so the line
// asks for nothing the program can do.
TEST_F(CommandLineActionsTest, ABadLineShowsItsMessage)
{
    auto first = Start({"/" + std::string(400, 'x')});
    EXPECT_TRUE(first->WaitForError("Message 1080: The command line could not be understood:")) << first->StandardError();
}

// A wildcard stands for the files of its folder that match it, not for the
// whole folder; the program started only to print then ends.
TEST_F(CommandLineActionsTest, APrintPatternPrintsOnlyTheFilesItMatches)
{
    const fs::path jpeg = MakeFile("print/a.JPG");
    MakeFile("print/b.png");
    auto first = Start({"/p", (m_out / "print" / "*.jpg").string()});
    EXPECT_NE(first->ExitCode(kExitBound), -1) << first->StandardError();
    const std::string trace = first->StandardError();
    EXPECT_NE(trace.find("Print request: 1 files"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Print file: " + jpeg.string()), std::string::npos) << trace;
    EXPECT_EQ(trace.find("b.png"), std::string::npos) << trace;
}

}  // namespace
