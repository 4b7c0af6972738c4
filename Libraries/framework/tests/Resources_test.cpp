#include "TestSupport.h"

#include "framework/gdi/Drawing.h"
#include "framework/res/DialogTemplate.h"
#include "framework/res/ResourceFile.h"
#include "framework/res/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

HMODULE TestModule()
{
    static HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    return module;
}

} // namespace

TEST(Resources, StringsByNumberFromTheCompiledContainer)
{
    HMODULE m = TestModule();
    ASSERT_TRUE(m);
    EXPECT_EQ(LoadResourceString(3002, m), L"The file name, folder name or volume label is not valid.");
    EXPECT_EQ(LoadResourceString(3004, m), L"Gr\u00fc\u00dfe");
    EXPECT_EQ(LoadResourceString(17, m), L"Seventeen");
    EXPECT_FALSE(ResourceStringExists(3003, m)); // an empty slot of an existing block
    EXPECT_FALSE(ResourceStringExists(9999, m));

    wchar_t buffer[5];
    EXPECT_EQ(LoadStringW(m, 17, buffer, 5), 4);
    EXPECT_EQ(std::wstring(buffer), L"Seve");
    const wchar_t* readOnly = nullptr;
    EXPECT_EQ(LoadStringW(m, 17, reinterpret_cast<LPWSTR>(&readOnly), 0), 9);
    EXPECT_EQ(std::wstring(readOnly), L"Seventeen");
    EXPECT_EQ(LoadStringW(m, 9999, buffer, 5), 0);
    EXPECT_EQ(buffer[0], L'\0');
}

TEST(Resources, RawResourcesMenusAcceleratorsAndTheSearchOrder)
{
    HMODULE m = TestModule();
    HRSRC found = FindResourceW(m, MAKEINTRESOURCEW(10519), RT_RCDATA);
    ASSERT_TRUE(found);
    ASSERT_EQ(SizeofResource(m, found), 6u); // three 16-bit numbers
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(m, found)));
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_TRUE(FindResourceW(m, MAKEINTRESOURCEW(551), RT_MENU));
    EXPECT_TRUE(FindResourceW(m, L"#551", RT_MENU));
    ResourceBytes accel = FindResourceBytes(m, MAKEINTRESOURCEW(2), RT_ACCELERATOR);
    ASSERT_EQ(accel.size, 16u); // two 8-byte entries, the last one flagged
    EXPECT_EQ(accel.data[8 + 0] & 0x80, 0x80);
    EXPECT_EQ(FindResourceW(m, MAKEINTRESOURCEW(552), RT_MENU), nullptr);

    // A null module searches the registered modules in order.
    EXPECT_EQ(LoadResourceString(17), L"");
    RegisterResourceModule(m);
    EXPECT_EQ(LoadResourceString(17), L"Seventeen");
    UnregisterResourceModule(m);
}

TEST(Resources, MalformedContainersAreRefused)
{
    ResourceFile file;
    EXPECT_FALSE(file.Parse({1, 2, 3}));
    std::vector<BYTE> bytes(32, 0);
    bytes[0] = 0xFF; // data size past the end
    bytes[4] = 32;
    EXPECT_FALSE(file.Parse(bytes));
    EXPECT_TRUE(file.Parse({}));
    EXPECT_EQ(LoadResourceModule("/nonexistent/file.res"), nullptr);
}

TEST(Resources, BitmapsBecomeDibSections)
{
    HBITMAP bitmap = LoadBitmapW(TestModule(), MAKEINTRESOURCEW(29217));
    ASSERT_TRUE(bitmap);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 24);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255)); // the file's first row is the bottom one
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    // A packed DIB that claims more pixels than it holds is refused.
    BITMAPINFOHEADER h{sizeof h, 100, 100, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> truncated(sizeof h + 10);
    std::memcpy(truncated.data(), &h, sizeof h);
    EXPECT_EQ(CreateBitmapFromPackedDib(truncated.data(), truncated.size()), nullptr);
}

TEST(DialogTemplate, ExtendedAndClassicTemplatesParse)
{
    ResourceBytes ex = FindResourceBytes(TestModule(), MAKEINTRESOURCEW(3003), RT_DIALOG);
    ASSERT_TRUE(ex);
    auto t = ParseDialogTemplate(ex.data, ex.size);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->extended);
    EXPECT_EQ(t->cx, 260);
    EXPECT_EQ(t->title, L"Working");
    EXPECT_EQ(t->face, L"MS Shell Dlg");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->weight, 400);
    ASSERT_EQ(t->items.size(), 4u);
    EXPECT_EQ(t->items[0].ClassName(), L"Static");
    EXPECT_EQ(t->items[1].ClassName(), L"msctls_progress32");
    EXPECT_EQ(t->items[1].id, 3005u);
    EXPECT_EQ(t->items[3].ClassName(), L"Button");
    EXPECT_EQ(t->items[3].title.text, L"Cancel");
    EXPECT_EQ(t->items[3].id, static_cast<DWORD>(IDCANCEL));

    ResourceBytes classic = FindResourceBytes(TestModule(), MAKEINTRESOURCEW(200), RT_DIALOG);
    auto c = ParseDialogTemplate(classic.data, classic.size);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->extended);
    ASSERT_EQ(c->items.size(), 8u);
    EXPECT_EQ(c->items[1].ClassName(), L"Edit");
    EXPECT_EQ(c->items[0].id, 0xFFFFu); // IDC_STATIC in a 16-bit field
    EXPECT_TRUE(c->items[2].style & WS_GROUP);

    // Every cut of a valid template is refused or parses, never overruns.
    for (size_t cut = 0; cut < ex.size; ++cut) {
        std::vector<BYTE> copy(ex.data, ex.data + cut);
        auto partial = ParseDialogTemplate(copy.data(), copy.size());
        if (partial) {
            EXPECT_LE(partial->items.size(), 4u);
        }
    }
}

// The language module is built beside the program under the name the
// start-up code loads, and holds every resource the program's code names by
// number. Add a row here with the code that names a new resource.
TEST(Resources, LanguageModuleHoldsEveryResourceThePartsName)
{
    HMODULE module = LoadResourceModule(PIXORY_LANGUAGE_MODULE);
    ASSERT_TRUE(module) << PIXORY_LANGUAGE_MODULE;
    EXPECT_NE(std::string(PIXORY_LANGUAGE_MODULE).find(kLanguageModuleName), std::string::npos);
    struct Named {
        LPCWSTR type;
        WORD id;
    };
    const Named named[] = {
        {RT_STRING, 3002}, // invalid file name message
        {RT_DIALOG, 3003}, // progress window of long operations
        // settings store: properties pane titles, compare-window texts,
        // built-in rename templates
        {RT_STRING, 306}, {RT_STRING, 789}, {RT_STRING, 18052}, {RT_STRING, 18063},
        {RT_STRING, 18204}, {RT_STRING, 18206}, {RT_STRING, 21465}, {RT_STRING, 35021},
        {RT_STRING, 35022}, {RT_STRING, 35025}, {RT_STRING, 35035},
    };
    for (const Named& n : named) {
        if (n.type == RT_STRING)
            EXPECT_TRUE(ResourceStringExists(n.id, module)) << "string " << n.id;
        else
            EXPECT_TRUE(FindResourceW(module, MAKEINTRESOURCEW(n.id), n.type))
                << "type " << reinterpret_cast<ULONG_PTR>(n.type) << " id " << n.id;
    }
    FreeResourceModule(module);
}

// Font fields follow the header only with DS_SETFONT (DS_SHELLFONT holds
// it); DS_FIXEDSYS alone asks for the fixed font and carries none.
TEST(DialogTemplate, FontFieldsOnlyWithSetFont)
{
    auto build = [](DWORD style, bool withFont) {
        std::vector<BYTE> t;
        auto word = [&](WORD v) {
            t.push_back(static_cast<BYTE>(v & 0xFF));
            t.push_back(static_cast<BYTE>(v >> 8));
        };
        auto dword = [&](DWORD v) {
            word(static_cast<WORD>(v & 0xFFFF));
            word(static_cast<WORD>(v >> 16));
        };
        dword(style);
        dword(0);
        word(1); // one item
        for (WORD v : {0, 0, 100, 50})
            word(v);
        word(0); // no menu
        word(0); // the dialog class
        word(L'A');
        word(0);
        if (withFont) {
            word(8);
            for (wchar_t ch : std::wstring(L"Face"))
                word(static_cast<WORD>(ch));
            word(0);
        }
        while (t.size() % 4)
            t.push_back(0);
        dword(WS_CHILD | WS_VISIBLE);
        dword(0);
        for (WORD v : {1, 2, 30, 10})
            word(v);
        word(7); // id
        word(0xFFFF);
        word(0x80);
        word(L'O');
        word(L'K');
        word(0);
        word(0); // no creation data
        return t;
    };
    struct Case {
        DWORD style;
        bool withFont;
    };
    for (const Case& c : {Case{WS_POPUP | DS_FIXEDSYS, false}, Case{WS_POPUP | DS_SETFONT, true},
                          Case{WS_POPUP | DS_SHELLFONT, true}, Case{WS_POPUP, false}}) {
        const std::vector<BYTE> bytes = build(c.style, c.withFont);
        auto t = ParseDialogTemplate(bytes.data(), bytes.size());
        ASSERT_TRUE(t) << std::hex << c.style;
        EXPECT_EQ(t->hasFont, c.withFont);
        EXPECT_EQ(t->face, c.withFont ? L"Face" : L"");
        EXPECT_EQ(t->title, L"A");
        ASSERT_EQ(t->items.size(), 1u);
        EXPECT_EQ(t->items[0].id, 7u);
        EXPECT_EQ(t->items[0].title.text, L"OK");
    }
}

// A 24-bit packed DIB may list colours ahead of its bits (biClrUsed); the
// bits start after them.
TEST(Resources, DeepPackedDibsSkipTheirColourList)
{
    BITMAPINFOHEADER h{sizeof h, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 1, 0};
    std::vector<BYTE> packed(sizeof h + sizeof(RGBQUAD) + 4, 0);
    std::memcpy(packed.data(), &h, sizeof h);
    const RGBQUAD listed{0, 0, 0xFF, 0}; // red, in the list only
    std::memcpy(packed.data() + sizeof h, &listed, sizeof listed);
    packed[sizeof h + sizeof listed + 1] = 0xFF; // the pixel: green
    HBITMAP bitmap = CreateBitmapFromPackedDib(packed.data(), packed.size());
    ASSERT_TRUE(bitmap);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    // A list that runs past the data is refused.
    h.biClrUsed = 1000;
    std::memcpy(packed.data(), &h, sizeof h);
    EXPECT_EQ(CreateBitmapFromPackedDib(packed.data(), packed.size()), nullptr);
}

TEST(Resources, AContainerFromMemoryAnswersToItsOwnersHandleUntilFreed)
{
    std::ifstream in(PIXORY_TEST_RESOURCES, std::ios::binary);
    const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    int ownerStandIn = 0; // any module handle: only compared, never followed
    const auto owner = reinterpret_cast<HMODULE>(&ownerStandIn);

    HMODULE container = LoadResourceModuleFromBytes(bytes, owner);
    ASSERT_TRUE(container);
    EXPECT_EQ(LoadResourceString(17, owner), L"Seventeen");
    EXPECT_TRUE(FindResourceBytes(owner, MAKEINTRESOURCEW(200), RT_DIALOG));
    // Not registered: a lookup without a module does not see it.
    EXPECT_FALSE(ResourceStringExists(17));
    ASSERT_TRUE(FreeResourceModule(container));
    EXPECT_FALSE(ResourceStringExists(17, owner));
    EXPECT_FALSE(FindResourceBytes(owner, MAKEINTRESOURCEW(200), RT_DIALOG));

    // Damaged bytes are refused whole: cut inside an entry, or a size that
    // points past the end.
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - 3));
    EXPECT_EQ(LoadResourceModuleFromBytes(cut, owner), nullptr);
    std::vector<BYTE> oversized = bytes;
    oversized[32] = 0xFF;
    oversized[33] = 0xFF;
    oversized[34] = 0xFF;
    EXPECT_EQ(LoadResourceModuleFromBytes(oversized, owner), nullptr);
    EXPECT_FALSE(ResourceStringExists(17, owner));
}
