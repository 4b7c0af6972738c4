// The shell and file helpers: name checks, the equals-hex escape, saving a
// stream, and opening files through the desktop's MIME database with
// argument vectors (a recording launcher stands in for starting programs).
#include "app/shell/EqualsHexText.h"
#include "app/shell/FileNameChecks.h"
#include "app/shell/SaveStreamToFile.h"
#include "app/shell/ShellOpen.h"
#include "framework/ole/Stream.h"
#include "framework/win/OleRecords.h"
#include "globalmem/GlobalMemory.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedUserHome;

TEST(FileNameChecksTest, TheFirstBrokenRuleNamesTheMessage)
{
    const struct {
        const wchar_t* name;
        UINT problem;
    } cases[] = {
        {L"photo", 0}, {L"a.b.c", 0}, {L" spaced out ", 0}, {L"", 1118}, {L"   ", 1118}, {L"a:b", 1119},
        {L"x\\y", 1119}, {L"what?", 1119}, {L"..", 604}, {L" . ", 604}, {L".jpg", 1118}, {L"..jpg", 0},
        {L"../x", 1119},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameProblem(c.name), c.problem) << '"' << std::wstring(c.name).size() << '"';
        EXPECT_EQ(ValidateFileNameWithMessage(nullptr, nullptr, c.name, L"caption"), c.problem == 0);
    }
}

TEST(FileNameChecksTest, NumberTexts)
{
    for (const wchar_t* yes : {L"-12.5", L"+", L"", L"007", L".5", L"3."})
        EXPECT_TRUE(IsNumberText(yes)) << yes;
    for (const wchar_t* no : {L"1.2.3", L"1e5", L"--1", L"1-", L" 1", L"x"})
        EXPECT_FALSE(IsNumberText(no)) << no;
}

TEST(EqualsHexTextTest, EncodesAndDecodesBothWays)
{
    const struct {
        std::wstring text;
        std::wstring escaped;
    } cases[] = {
        {L"a=b", L"a=3Db"},
        {L"\u00e9", L"=C3=A9"},
        {L"\u20ac5", L"=E2=82=AC5"},
        {L"plain text", L"plain text"},
        {L"\U0001F600", L"=ED=A0=BD=ED=B8=80"},  // each half of the pair on its own
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeEqualsHex(c.text), c.escaped);
        EXPECT_EQ(DecodeEqualsHex(c.escaped), c.text);
    }
}

TEST(EqualsHexTextTest, DecodingOddInput)
{
    EXPECT_EQ(DecodeEqualsHex(L"=e2=82=ac"), L"\u20ac");   // lower-case digits
    EXPECT_EQ(DecodeEqualsHex(L"x=80y"), L"x80y");          // no lead byte: the digits stay
    EXPECT_EQ(DecodeEqualsHex(L"x=FFy"), L"xFFy");
    EXPECT_EQ(DecodeEqualsHex(L"ab=C3"), L"ab");             // sequence cut short: decoding stops
    EXPECT_EQ(DecodeEqualsHex(L"ab=4"), L"ab");
    EXPECT_EQ(DecodeEqualsHex(L"=F0=9F=98=80!"), L"\U0001F600!");
}

// A stream that hands out its bytes and then fails, as a broken pipe or a
// vanished network file does.
class FailingStream : public IStream {
public:
    explicit FailingStream(std::string bytes) : bytes_(std::move(bytes)) {}
    HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void* buffer, ULONG count, ULONG* read) override
    {
        if (given_)
            return E_FAIL;
        given_ = true;
        const ULONG n = std::min<ULONG>(count, static_cast<ULONG>(bytes_.size()));
        std::memcpy(buffer, bytes_.data(), n);
        *read = n;
        return S_OK;
    }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_FAIL; }
    HRESULT Seek(LONGLONG, DWORD, ULONGLONG*) override { return E_FAIL; }
    HRESULT SetSize(ULONGLONG) override { return E_FAIL; }
    HRESULT GetSize(ULONGLONG*) override { return E_FAIL; }

private:
    std::string bytes_;
    bool given_ = false;
};

std::string FileText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(SaveStreamToFileTest, CopiesTheStreamIntoNewFolders)
{
    testing_support::ScopedTempDir dir;
    std::string bytes(200000, 'x');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    const fs::path target = dir / "a/b/picture.bin";
    EXPECT_TRUE(SaveStreamToFile(stream, target.wstring()));
    stream->Release();
    EXPECT_EQ(FileText(target), bytes);
}

TEST(SaveStreamToFileTest, AReadErrorFailsAndLeavesNoPartialFile)
{
    testing_support::ScopedTempDir dir;
    const fs::path target = dir / "copy.bin";
    std::ofstream(target) << "old contents";
    FailingStream stream("first chunk only");
    EXPECT_FALSE(SaveStreamToFile(&stream, target.wstring()));
    EXPECT_FALSE(fs::exists(target));

    FailingStream empty("");
    EXPECT_FALSE(SaveStreamToFile(&empty, (dir / "empty.bin").wstring()));
    EXPECT_FALSE(fs::exists(dir / "empty.bin"));
    EXPECT_FALSE(SaveStreamToFile(nullptr, (dir / "none.bin").wstring()));
}

// A desktop with one picture type, a default viewer and an added editor
// whose command quotes its arguments, and a removed association.
class DesktopOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path data = home.Home() / ".local/share";
        fs::create_directories(data / "mime");
        fs::create_directories(data / "applications");
        fs::create_directories(home.Home() / ".config");
        std::ofstream(data / "mime/globs2") << "# comment\n50:image/x-test:*.tst\n60:image/x-test-raw:*.TSTRAW:cs\n";
        std::ofstream(data / "applications/viewer.desktop")
            << "[Desktop Entry]\nName=Viewer\nExec=viewer --single %f\n";
        std::ofstream(data / "applications/editor.desktop")
            << "[Desktop Entry]\nName=Editor\nExec=\"/opt/my editor/edit\" --file=%u --100%%\n";
        std::ofstream(data / "applications/gone.desktop") << "[Desktop Entry]\nName=Gone\nExec=gone\n";
        std::ofstream(data / "applications/mimeinfo.cache")
            << "[MIME Cache]\nimage/x-test=gone.desktop;editor.desktop;viewer.desktop;\n";
        std::ofstream(home.Home() / ".config/mimeapps.list")
            << "[Default Applications]\nimage/x-test=viewer.desktop\n[Removed Associations]\nimage/x-test=gone.desktop;\n";
        // Only the test's folders count.
        env = std::make_unique<testing_support::ScopedEnv>("XDG_DATA_DIRS", (home.Home() / "none").string());
        configDirs = std::make_unique<testing_support::ScopedEnv>("XDG_CONFIG_DIRS", (home.Home() / "none").string());
    }

    ShellLauncher Recorder()
    {
        return [this](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return true;
        };
    }

    ScopedUserHome home;
    std::unique_ptr<testing_support::ScopedEnv> env;
    std::unique_ptr<testing_support::ScopedEnv> configDirs;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(DesktopOpenTest, TypesAndTheirApplicationsComeFromTheMimeDatabase)
{
    EXPECT_EQ(MimeTypeOfFileName("/x/Holiday.TST"), "image/x-test");
    EXPECT_EQ(MimeTypeOfFileName("a.TSTRAW"), "image/x-test-raw");
    EXPECT_EQ(MimeTypeOfFileName("a.tstraw"), "");  // a case-sensitive pattern
    EXPECT_EQ(MimeTypeOfFileName("notes.unknown"), "");

    const auto applications = OpenWithApplications(L"/pictures/a.tst");
    ASSERT_EQ(applications.size(), 2u);
    EXPECT_EQ(applications[0].name, "Viewer");
    EXPECT_EQ(applications[1].name, "Editor");
    EXPECT_TRUE(OpenWithApplications(L"/pictures/a.unknown").empty());
}

TEST_F(DesktopOpenTest, FilesOpenAsOneArgumentWhateverTheirName)
{
    const std::wstring hostile = L"/pictures/$(rm -rf ~); echo \"x\" 'y'.tst";
    EXPECT_TRUE(OpenFileWith(hostile, L"/pictures", L"open", Recorder()));
    EXPECT_TRUE(OpenFileWith(L"-rf.tst", L"", L"", Recorder()));
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "/pictures/$(rm -rf ~); echo \"x\" 'y'.tst"}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "./-rf.tst"}));

    // No application for the type, or a verb the desktop lacks: the caller's
    // "open with" takes over.
    EXPECT_FALSE(OpenFileWith(L"/pictures/a.unknown", L"", L"open", Recorder()));
    EXPECT_FALSE(OpenFileWith(L"/pictures/a.tst", L"", L"print", Recorder()));
    EXPECT_EQ(launched.size(), 2u);
}

TEST_F(DesktopOpenTest, OpenWithBuildsTheApplicationsArguments)
{
    const auto applications = OpenWithApplications(L"/p/a b.tst");
    ASSERT_EQ(applications.size(), 2u);
    EXPECT_TRUE(OpenFileWithApplication(applications[0], L"/p/a b.tst", Recorder()));
    EXPECT_TRUE(OpenFileWithApplication(applications[1], L"/p/a b.tst", Recorder()));
    EXPECT_EQ(launched[0], (std::vector<std::string>{"viewer", "--single", "/p/a b.tst"}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"/opt/my editor/edit", "--file=/p/a b.tst", "--100%"}));

    EXPECT_EQ(ApplicationArguments("tool", "/f"), (std::vector<std::string>{"tool", "/f"}));
    EXPECT_EQ(ApplicationArguments("tool %i %F", "/f"), (std::vector<std::string>{"tool", "/f"}));
    EXPECT_TRUE(ApplicationArguments("\"unterminated %f", "/f").empty());
    EXPECT_TRUE(ApplicationArguments("", "/f").empty());
}

TEST_F(DesktopOpenTest, OnlyWebAndMailAddressesOpen)
{
    EXPECT_TRUE(OpenWebAddress(L"https://example.org/help?a=1&b=2", Recorder()));
    EXPECT_TRUE(OpenWebAddress(L"mailto:someone@example.org", Recorder()));
    EXPECT_FALSE(OpenWebAddress(L"file:///etc/passwd", Recorder()));
    EXPECT_FALSE(OpenWebAddress(L"https://example.org/a b", Recorder()));
    EXPECT_FALSE(OpenWebAddress(L"--help", Recorder()));
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/help?a=1&b=2"}));
}

}  // namespace
