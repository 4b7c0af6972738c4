#include "app/cmdline/CommandLineFromArguments.h"
#include "app/cmdline/ParseCommandLine.h"
#include "RecordingActions.h"
#include "testing/ScopedTempDir.h"

#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// In the table "$" stands for a temporary folder that holds the folders
// "f1", "f2" and "dir /kill" (a folder "kill" in "dir ") and the sequence list "seq.xsq".
struct GrammarCase {
    const wchar_t* line;
    int result;
    const wchar_t* calls;
};

class ParseCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(m_dir / "f1");
        fs::create_directory(m_dir / "f2");
        fs::create_directories(m_dir.Path() / "dir " / "kill");
        std::ofstream(m_dir / "seq.xsq") << "list";
        m_root = Utf8ToWide(m_dir.Path().string());
    }

    std::wstring Expand(const wchar_t* text) const
    {
        std::wstring expanded;
        for (const wchar_t* c = text; *c; ++c)
            expanded += (*c == L'$') ? m_root : std::wstring(1, *c);
        return expanded;
    }

    template <std::size_t N>
    void CheckCases(const GrammarCase (&cases)[N]) const
    {
        for (const GrammarCase& c : cases) {
            RecordingActions actions;
            ModeRequest request;
            const std::wstring line = Expand(c.line);
            EXPECT_EQ(ParseCommandLine(request, line, actions), c.result) << line;
            EXPECT_EQ(actions.Calls(), Expand(c.calls)) << line;
        }
    }

    testing_support::ScopedTempDir m_dir;
    std::wstring m_root;
};

TEST_F(ParseCommandLineTest, FormsAndPathsGiveTheirActions)
{
    const GrammarCase cases[] = {
        {L"", 1, L"Manage"},
        {L"   ", 0, L"Bad(   )"},
        {L"/fullscreen", 0, L"Bad(/fullscreen)"},
        {L"view -v", 0, L"Bad(view -v)"},
        // Terminal forms end the parse, in the grammar's order.
        {L"/tray /fullscreen", 1, L""},
        {L"--dde", 1, L""},
        {L"/photos /v", 1, L"Viewer"},
        {L"/V", 1, L"Viewer"},
        {L"--photos", 1, L"Photos"},
        {L"/kill", 0, L"Kill"},
        {L"TRAY", 0, L"Bad(TRAY)"},
        {L"/trayx \"/a.jpg\"", 1, L"Files(/a.jpg)"},
        // Device forms.
        {L"/detect:E:", 1, L"Detect(E:)"},
        {L"--detect:wia:cam-1", 1, L"Detect(wia:cam-1)"},
        {L"/StiDevice:dev1", 0, L""},
        {L"--StiDevice:dev1 /StiEvent:arrived", 1, L"Sti(dev1)"},
        {L"/createshelfcase:\"/media/disc\"", 1, L"Offline(\"/media/disc\")"},
        {L"--createshelfcase:x", 0, L"Bad(--createshelfcase:x)"},
        {L"/sync \"$/f1\" /slideshow", 1, L"Sync(/sync \"$/f1\" /slideshow)"},
        // Print, select and mode forms act on the quoted paths.
        {L"\"/a.jpg\" /p", 0, L"Print(/a.jpg)"},
        {L"--print \"/a.jpg\"", 0, L"Print(/a.jpg)"},
        {L"\"/a.jpg\" --print", 1, L"Files(/a.jpg)"},
        {L"/p! \"/a.jpg\"", 0, L"Print(/a.jpg;silent)"},
        {L"--print-silent \"/a.jpg\"", 0, L"Print(/a.jpg;silent)"},
        {L"/si \"/a.jpg\" \"/b.jpg\"", 1, L"Select(/a.jpg,/b.jpg)"},
        {L"/develop \"/a.jpg\"", 1, L"Files(/a.jpg;edit;develop)"},
        {L"-e \"/a.jpg\"", 1, L"Files(/a.jpg;edit)"},
        {L"\"/a.jpg\" -e", 1, L"Files(/a.jpg)"},
        // Catalogues only with the catalogue form.
        {L"\"/c/x.dbin\"", 1, L"Files(/c/x.dbin)"},
        {L"/db \"/c/x.dbin\"", 1, L"Catalogue(/c/x.dbin)|Manage"},
        {L"--database \"/c/x.DBIN\" \"/a.jpg\"", 1, L"Catalogue(/c/x.DBIN)|Files(/a.jpg)"},
        // Files win over folders; of several folders the first is browsed.
        {L"\"$/f1\" \"/a.jpg\" \"/b.jpg\"", 1, L"Files(/a.jpg,/b.jpg)"},
        {L"\"$/f2/\" \"$/f1\"", 1, L"Browse($/f2)"},
        {L"\"$/seq.xsq\"", 1, L"Browse($/seq.xsq)"},
        {L"\"$/missing.xsq\"", 0, L"Bad(\"$/missing.xsq\")"},
        {L"\"/\"", 1, L"Browse(/)"},
        {L"\"/photos/*.jpg\"", 1, L"Files(/photos/*.jpg)"},
        {L"\"/a/../b.jpg\"", 1, L"Files(/b.jpg)"},
    };
    CheckCases(cases);
}

// An option word inside a quoted path is part of the path: a folder named
// "dir /kill" is browsed and the program keeps running.
TEST_F(ParseCommandLineTest, OptionWordsInsideQuotedPathsAreNoForms)
{
    const GrammarCase cases[] = {
        {L"\"$/dir /kill\"", 1, L"Browse($/dir /kill)"},
        {L"\"/shots /tray.jpg\"", 1, L"Files(/shots /tray.jpg)"},
        {L"\"/x /p\" \"/y.jpg\"", 1, L"Files(/x /p,/y.jpg)"},
        {L"/sync \"/x /photos\"", 1, L"Sync(/sync \"/x /photos\")"},
        {L"\"/a /detect:E:\"", 1, L"Files(/a /detect:E:)"},
    };
    CheckCases(cases);
}

TEST_F(ParseCommandLineTest, AnEmptyQuotedPairDoesNotSwallowThePathAfterIt)
{
    RecordingActions actions;
    ModeRequest request;
    EXPECT_EQ(ParseCommandLine(request, L"\"\" \"/a.jpg\"", actions), 1);
    EXPECT_EQ(actions.Calls(), L"Files(/a.jpg)");
}

TEST_F(ParseCommandLineTest, ViewerFormsFillTheModeRequest)
{
    RecordingActions actions;
    ModeRequest request;
    EXPECT_EQ(ParseCommandLine(request, L"/fullscreen --slideshow /seq:reverse \"/a.jpg\"", actions), 1);
    EXPECT_EQ(request.fullScreen, 1);
    EXPECT_EQ(request.slideShow, 1);
    EXPECT_EQ(request.sequenceSet, 1);
    EXPECT_EQ(request.sequenceOrder, 1);

    ModeRequest random;
    ParseCommandLine(random, L"--seq:random \"/a.jpg\"", actions);
    EXPECT_EQ(random.sequenceOrder, 2);
    EXPECT_EQ(random.fullScreen, 0);
}

TEST_F(ParseCommandLineTest, RefusedFilesFallBackToTheCatalogueWindowOrTheMessage)
{
    RecordingActions plain;
    plain.viewerTakesFiles = false;
    ModeRequest request;
    EXPECT_EQ(ParseCommandLine(request, L"\"/a.jpg\"", plain), 0);
    EXPECT_EQ(plain.Calls(), L"Files(/a.jpg)|Bad(\"/a.jpg\")");

    RecordingActions withCatalogue;
    withCatalogue.viewerTakesFiles = false;
    EXPECT_EQ(ParseCommandLine(request, L"/db \"/c.dbin\" \"/a.jpg\"", withCatalogue), 1);
    EXPECT_EQ(withCatalogue.Calls(), L"Catalogue(/c.dbin)|Files(/a.jpg)|Manage");

    RecordingActions declined;
    declined.keepOtherCatalogue = true;
    EXPECT_EQ(ParseCommandLine(request, L"/db \"/c.dbin\" \"/a.jpg\"", declined), 0);
    EXPECT_EQ(declined.Calls(), L"Catalogue(/c.dbin)");
}

TEST_F(ParseCommandLineTest, RelativeAndOverlongPaths)
{
    RecordingActions actions;
    ModeRequest request;
    const std::wstring cwd = Utf8ToWide(fs::current_path().string());
    EXPECT_EQ(ParseCommandLine(request, L"\"shot.jpg\"", actions), 1);
    EXPECT_EQ(actions.Calls(), L"Files(" + (cwd == L"/" ? L"" : cwd) + L"/shot.jpg)");

    RecordingActions overlong;
    const std::wstring line = L"\"/" + std::wstring(300, L'x') + L"\"";
    EXPECT_EQ(ParseCommandLine(request, line, overlong), 0);
    EXPECT_EQ(overlong.Calls(), L"Bad(" + line + L")");
}

TEST(CommandLineFromArgumentsTest, QuotesEverythingButWholeOptions)
{
    struct Case {
        std::vector<std::string> arguments;
        const wchar_t* line;
    };
    const Case cases[] = {
        {{}, L""},
        {{"/photos"}, L"/photos"},
        {{"/home/u/a b.jpg", "/p"}, L"\"/home/u/a b.jpg\" /p"},
        {{"--print", "x.jpg", ""}, L"--print \"x.jpg\""},
        {{"/detect:wia:cam"}, L"/detect:wia:cam"},
        {{"/detect:a b"}, L"\"/detect:a b\""},
        {{"/createshelfcase:/media/disc"}, L"/createshelfcase:\"/media/disc\""},
        {{"/sync", "/pics"}, L"/sync \"/pics\""},
        {{"/trayx", "--kill", "/kill me"}, L"\"/trayx\" --kill \"/kill me\""},
        {{"-e", "-x"}, L"-e \"-x\""},
        {{"/KILL"}, L"/KILL"},
        {{"/seq:random", "/V", "/p!"}, L"/seq:random /V /p!"},
    };
    for (const Case& c : cases) {
        CommandLineFromArguments built = BuildCommandLine(c.arguments);
        EXPECT_TRUE(built.ok) << c.line;
        EXPECT_EQ(built.line, c.line);
    }
}

TEST(CommandLineFromArgumentsTest, AnArgumentWithAQuoteIsRefused)
{
    CommandLineFromArguments built = BuildCommandLine(std::vector<std::string>{"a.jpg", "say \"hi\".jpg"});
    EXPECT_FALSE(built.ok);
    EXPECT_TRUE(built.line.empty());
    EXPECT_NE(built.error.find(L"say \"hi\".jpg"), std::wstring::npos);
}

}  // namespace
