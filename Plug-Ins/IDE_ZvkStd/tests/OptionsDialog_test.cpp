// The JPEG options dialog through the encoder entry: the answers for blocks
// it cannot edit, the dialog driven with messages as a user would, and the
// module's embedded resources (missing, damaged, released on unload).
#include "CodecTestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/tests/TestSupport.h"
#include "framework/user/Dialog.h"
#include "framework/user/Messaging.h"
#include "platform/Module.h"
#include "Plug-Ins/IDE_ZvkStd/res/ZvkStdResourceIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace codec_test;

namespace {

const std::uint32_t kJpeg = MakeFormatCode("JPG");
// Bit 0 of the block's flags: the user accepted the dialog.
constexpr std::uint32_t kAccepted = 0x1;

IEP_JpegOptionBlock JpegBlock(std::uint32_t quality, std::uint32_t flags = 0)
{
    IEP_JpegOptionBlock block{};
    block.size = sizeof block;
    block.flags = flags;
    block.quality = quality;
    for (std::uint32_t i = 0; i < 6; ++i)
        block.codecValues[i] = 0xA0 + i;
    return block;
}

bool IsOptionsDialog(HWND window) { return GetDlgItem(window, IDC_JPEG_QUALITY) != nullptr; }

// Finds a visible top-level dialog with the options dialog's caption: the
// dialog itself, or (`wantOptions` false) the message box it showed.
HWND FindVisible(bool wantOptions)
{
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32770", L"JPEG Options"); w;
         w = FindWindowExW(nullptr, w, L"#32770", L"JPEG Options"))
        if (IsWindowVisible(w) && IsOptionsDialog(w) == wantOptions)
            return w;
    return nullptr;
}

// What the user does once the dialog is up; each step runs on a timer tick
// and answers true when it is done.
std::vector<std::function<bool()>> g_steps;
std::wstring g_shownQuality, g_boxText;

void CALLBACK_Drive(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (g_steps.empty()) {
        KillTimer(nullptr, timer);
        return;
    }
    if (g_steps.front()())
        g_steps.erase(g_steps.begin());
}

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// A step of the user on the options dialog once it is up; the first one
// notes the quality the dialog showed.
std::function<bool()> OnDialog(std::function<void(HWND)> act)
{
    return [act] {
        HWND dialog = FindVisible(true);
        if (!dialog)
            return false;
        if (g_shownQuality.empty())
            g_shownQuality = TextOf(GetDlgItem(dialog, IDC_JPEG_QUALITY));
        act(dialog);
        return true;
    };
}

std::function<bool()> Type(const wchar_t* text)
{
    return OnDialog([text](HWND dialog) { SetDlgItemTextW(dialog, IDC_JPEG_QUALITY, text); });
}

// As a drag does: the slider moves and tells the dialog.
std::function<bool()> Slide(int position)
{
    return OnDialog([position](HWND dialog) {
        SendDlgItemMessageW(dialog, IDC_JPEG_QUALITY_SLIDER, TBM_SETPOSNOTIFY, 0, position);
    });
}

std::function<bool()> Click(int id)
{
    return OnDialog([id](HWND dialog) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); });
}

std::function<bool()> AnswerMessageBox()
{
    return [] {
        HWND box = FindVisible(false);
        if (!box)
            return false;
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (ClassNameOf(c) == L"Static" && !TextOf(c).empty())
                g_boxText = TextOf(c);
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        return true;
    };
}

class OptionsDialogTest : public CodecTest {
protected:
    // Shows the dialog on `block` while the steps play.
    std::int32_t Show(IEP_JpegOptionBlock& block, std::vector<std::function<bool()>> steps)
    {
        TestApplication();
        g_steps = std::move(steps);
        g_shownQuality.clear();
        g_boxText.clear();
        SetTimer(nullptr, 0, 10, CALLBACK_Drive);
        return encoder_->ShowEncodeParamsDialog(kJpeg, nullptr, &block);
    }
};

} // namespace

TEST_F(OptionsDialogTest, BlocksTheDialogCannotEditAreAnsweredWithoutShowingIt)
{
    IEP_JpegOptionBlock jpeg = JpegBlock(85);
    IEP_JpegOptionBlock tooLong = JpegBlock(85);
    tooLong.size = 40;
    IEP_JpegOptionBlock empty = JpegBlock(85);
    empty.size = 0;
    std::uint32_t png[3] = {12, 0, 0};
    std::uint32_t tiff[5] = {20, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::uint32_t format;
        void* block;
        std::int32_t expected;
    } cases[] = {
        {"no block", kJpeg, nullptr, PI_ERR_ARGUMENT},
        {"PNG has no dialog", MakeFormatCode("PNG"), png, PI_ERR_UNSUPPORTED},
        {"TIFF has no dialog", MakeFormatCode("TIFF"), tiff, PI_ERR_UNSUPPORTED},
        {"size field too large", kJpeg, &tooLong, PI_ERR_CANCELLED},
        {"size field zero", kJpeg, &empty, PI_ERR_CANCELLED},
        {"a format not written here", MakeFormatCode("XYZ"), &jpeg, PI_ERR_FORMAT_CODE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encoder_->ShowEncodeParamsDialog(c.format, nullptr, c.block), c.expected) << c.what;
    // None of them was touched.
    EXPECT_EQ(tooLong.size, 40u);
    EXPECT_EQ(tooLong.quality, 85u);
    EXPECT_EQ(png[1], 0u);
}

TEST_F(OptionsDialogTest, TheDialogEditsTheQualityAndMarksTheBlockOnlyWhenAccepted)
{
    Watchdog watchdog(std::chrono::seconds(60));
    struct Case {
        const char* what;
        std::uint32_t storedQuality;
        std::uint32_t storedFlags;
        std::vector<std::function<bool()>> steps;
        std::int32_t result;
        std::uint32_t quality;
        std::uint32_t flags;
        const wchar_t* shown; // the quality the dialog showed first
    } cases[] = {
        {"typed, OK", 85, 0, {Type(L"40"), Click(IDOK)}, IDOK, 40, kAccepted, L"85"},
        {"slider, OK", 85, 0, {Slide(63), Click(IDOK)}, IDOK, 63, kAccepted, L"85"},
        {"typed, Cancel", 85, kAccepted | 0x10, {Type(L"40"), Click(IDCANCEL)}, IDCANCEL, 85, 0x10, L"85"},
        {"a stored quality out of range shows its nearest", 250, 0, {Click(IDOK)}, IDOK, 100, kAccepted, L"100"},
        {"out of range typed: told, then corrected", 85, 0,
         {Type(L"0"), Click(IDOK), AnswerMessageBox(), Type(L"55"), Click(IDOK)}, IDOK, 55, kAccepted, L"85"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        IEP_JpegOptionBlock block = JpegBlock(c.storedQuality, c.storedFlags);
        EXPECT_EQ(Show(block, std::move(c.steps)), c.result);
        EXPECT_EQ(block.quality, c.quality);
        EXPECT_EQ(block.flags, c.flags);
        EXPECT_EQ(block.size, 36u);
        for (std::uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(block.codecValues[i], 0xA0 + i);
        EXPECT_EQ(g_shownQuality, c.shown);
    }
    // The last case was told why, from the module's own texts.
    EXPECT_EQ(g_boxText, L"Enter a quality from 1 to 100.");
}

TEST_F(OptionsDialogTest, TheModulesResourcesAnswerToItsHandleUntilItIsUnloaded)
{
    Watchdog watchdog(std::chrono::seconds(60));
    IEP_JpegOptionBlock block = JpegBlock(85);
    ASSERT_EQ(Show(block, {Click(IDCANCEL)}), IDCANCEL);
    HMODULE module = GetModuleHandleW(ModulePath().c_str());
    ASSERT_TRUE(module);
    EXPECT_EQ(LoadResourceString(IDS_JPEG_QUALITY_RANGE, module), L"Enter a quality from 1 to 100.");
    EXPECT_TRUE(FindResourceBytes(module, MAKEINTRESOURCEW(IDD_JPEG_OPTIONS), RT_DIALOG));

    encoder_.reset();
    decoder_.reset();
    ASSERT_EQ(GetModuleHandleW(ModulePath().c_str()), nullptr);
    // Only compared with the registered handles, never followed.
    EXPECT_FALSE(ResourceStringExists(IDS_JPEG_QUALITY_RANGE, module));
    EXPECT_FALSE(FindResourceBytes(module, MAKEINTRESOURCEW(IDD_JPEG_OPTIONS), RT_DIALOG));
}

namespace {

int Objcopy(const std::string& arguments)
{
    return std::system((std::string(PIXORY_OBJCOPY) + " " + arguments).c_str());
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST_F(OptionsDialogTest, AModuleWithoutUsableResourcesLoadsAndHasNoDialog)
{
    testing_support::ScopedTempDir dir;
    const std::string original = testing_support::BuiltModulePath("IDE_ZvkStd").string();
    const auto section = dir / "section.res";
    ASSERT_EQ(Objcopy("--dump-section .zvk_resources=" + section.string() + " " + original + " " +
                      (dir / "dumped.zpm").string()),
              0);
    const std::vector<std::uint8_t> container = ReadFileBytes(section);
    ASSERT_GT(container.size(), 64u);

    std::vector<std::uint8_t> garbage(container.size(), 0x5A);
    std::vector<std::uint8_t> cut(container.begin(), container.begin() + static_cast<std::ptrdiff_t>(container.size() / 2 + 1));
    WriteBytes(dir / "garbage.res", garbage);
    WriteBytes(dir / "cut.res", cut);
    struct Case {
        const char* name;
        std::string change;
    } cases[] = {
        {"missing.zpm", "--remove-section .zvk_resources"},
        {"garbage.zpm", "--update-section .zvk_resources=" + (dir / "garbage.res").string()},
        {"cut.zpm", "--update-section .zvk_resources=" + (dir / "cut.res").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / c.name;
        ASSERT_EQ(Objcopy(c.change + " " + original + " " + path.string()), 0);
        IE_PlugIn encoder(path.wstring(), true);
        ASSERT_EQ(encoder.Load(), PlugIn::kLoaded);
        IEP_JpegOptionBlock block = JpegBlock(85, kAccepted);
        EXPECT_EQ(encoder.ShowEncodeParamsDialog(kJpeg, nullptr, &block), PI_ERR_UNSUPPORTED);
        EXPECT_EQ(block.quality, 85u);
        EXPECT_EQ(block.flags, kAccepted);
        // Everything else of the module still works.
        std::uint32_t size = 36;
        EXPECT_EQ(encoder.GetDefaultEncodeParams(kJpeg, &size, nullptr), PI_ERR_ARGUMENT);
        EXPECT_EQ(size, 36u);
    }
}

namespace {

// Lets the dialog paint for a while, then keeps its grab.
std::function<bool()> Grab(const char* name)
{
    auto ticks = std::make_shared<int>(0);
    return [name, ticks] {
        HWND dialog = FindVisible(true);
        if (!dialog || ++*ticks < 30)
            return false;
        SaveWindowGrab(dialog, qEnvironmentVariable("PIXORY_SCREENSHOT_DIR", QDir::tempPath()), name);
        return true;
    };
}

} // namespace

// Run by scripts/run-window-grab-tests.sh.
TEST_F(OptionsDialogTest, DISABLED_JpegOptionsDialogScreenshot)
{
    Watchdog watchdog(std::chrono::seconds(60));
    IEP_JpegOptionBlock block = JpegBlock(85);
    EXPECT_EQ(Show(block, {Slide(72), Grab("JpegOptionsDialog.png"), Click(IDCANCEL)}), IDCANCEL);
}
