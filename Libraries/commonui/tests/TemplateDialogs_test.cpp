#include "commonui/dialogs/TemplateDialogs.h"

#include "framework/gdi/GdiObjects.h"
#include "framework/res/DialogTemplate.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/tests/TestSupport.h"
#include "framework/win/Styles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Writer {
    std::vector<BYTE> bytes;
    void Word(WORD v) { Raw(&v, 2); }
    void Dword(DWORD v) { Raw(&v, 4); }
    void Text(const std::u16string& s)
    {
        Raw(s.c_str(), (s.size() + 1) * 2);
    }
    void Align4()
    {
        while (bytes.size() % 4)
            bytes.push_back(0);
    }
    void Raw(const void* p, size_t n) { bytes.insert(bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n); }
};

// A classic template without a font: one push button "OK".
std::vector<BYTE> ClassicWithoutFont()
{
    Writer w;
    w.Dword(WS_POPUP | WS_CAPTION);
    w.Dword(0);
    w.Word(1);
    for (WORD v : {0, 0, 100, 50})
        w.Word(v);
    w.Word(0);      // no menu
    w.Word(0);      // default class
    w.Text(u"Title");
    w.Align4();
    w.Dword(WS_CHILD | WS_VISIBLE);
    w.Dword(0);
    for (WORD v : {5, 5, 40, 14})
        w.Word(v);
    w.Word(IDOK);
    w.Word(0xFFFF);
    w.Word(0x0080);
    w.Text(u"OK");
    w.Word(0);
    return w.bytes;
}

} // namespace

TEST(TemplateDialogs, ATemplateWithoutAFontGetsTheDefaultOne)
{
    TestApplication();
    const std::vector<BYTE> original = ClassicWithoutFont();
    const std::vector<BYTE> prepared = zvk::TemplateWithFont(original.data(), original.size());
    ASSERT_FALSE(prepared.empty());
    const auto parsed = ParseDialogTemplate(prepared.data(), prepared.size());
    ASSERT_TRUE(parsed.has_value());
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font), 0);
    EXPECT_EQ(parsed->face, std::wstring(font.lfFaceName, font.lfFaceName + std::char_traits<char16_t>::length(font.lfFaceName)));
    EXPECT_GT(parsed->pointSize, 0);
    ASSERT_EQ(parsed->items.size(), 1u);
    EXPECT_EQ(parsed->items[0].id, static_cast<DWORD>(IDOK));
    EXPECT_EQ(parsed->items[0].title.text, L"OK");
    EXPECT_EQ(parsed->title, L"Title");

    // A template with its own font is left as it is.
    DialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 50, L"T", 9, L"Serif");
    builder.AddItem(WS_CHILD, 0, 1, 1, 10, 10, IDOK, 0x80, L"", L"OK");
    const std::vector<BYTE>& withFont = builder.Bytes();
    EXPECT_EQ(zvk::TemplateWithFont(withFont.data(), withFont.size()), withFont);

    // A cut template is refused.
    EXPECT_TRUE(zvk::TemplateWithFont(original.data(), 20).empty());
    EXPECT_EQ(DialogBoxFromTemplate(nullptr, MAKEINTRESOURCEW(4711), nullptr, nullptr, 0), -1);
}
