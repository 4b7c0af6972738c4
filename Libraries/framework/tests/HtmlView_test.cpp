// The hosted HTML view: placeholders filled and escaped, navigations
// offered to the handler first, links resolved against the page shown.
#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/html/CWebApp.h"
#include "framework/html/HtmlView.h"
#include "framework/user/Window.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(HtmlView, PlaceholdersTakeEscapedQueryValues)
{
    const struct {
        const wchar_t* html;
        const wchar_t* query;
        const wchar_t* filled;
    } cases[] = {
        {L"<p>{{Name}}</p>", L"Name=Ann", L"<p>Ann</p>"},
        {L"{{A}}/{{B}}", L"&A=1&B=two%20words", L"1/two words"},
        {L"{{A}}", L"A=a+b", L"a b"},
        {L"{{Path}}", L"Path=%3Cscript%3Ealert(1)%3C%2Fscript%3E", L"&lt;script&gt;alert(1)&lt;/script&gt;"},
        {L"<a href=\"{{Q}}\">", L"Q=%22%20onclick%3D%22x", L"<a href=\"&quot; onclick=&quot;x\">"},
        {L"[{{Missing}}]", L"Other=1", L"[]"},
        {L"{{ not a placeholder }}", L"", L"{{ not a placeholder }}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillHtmlPlaceholders(c.html, c.query), c.filled) << c.html;
}

class RecordingWebApp : public CWebApp {
public:
    std::vector<std::wstring> offered;

protected:
    void OnBeforeNavigate(LPCWSTR address, BOOL* cancel) override
    {
        offered.emplace_back(address);
        *cancel = std::wstring(address).rfind(L"app://", 0) == 0;
    }
};

TEST(HtmlView, NavigationsAreOfferedFirstAndLinksResolveAgainstThePage)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    testing_support::ScopedTempDir dir;
    std::ofstream(dir / "0.html") << "<p>Hello {{Who}}</p><a href=\"1.html?Who=B%26C\">next</a>";
    std::ofstream(dir / "1.html") << "<p>Second {{Who}}</p>";

    HWND parent = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    RecordingWebApp view;
    ASSERT_TRUE(view.Create(parent, RECT{0, 0, 200, 100}, 5));
    const std::wstring first = (dir / "0.html").wstring() + L"?Who=%3Cb%3EA";
    EXPECT_TRUE(view.Navigate(first.c_str()));
    EXPECT_EQ(HtmlViewAddress(view.GetHwnd()), first);
    EXPECT_EQ(HtmlViewPlainText(view.GetHwnd()).substr(0, 10), L"Hello <b>A");

    FollowHtmlViewLink(view.GetHwnd(), L"1.html?Who=B%26C");
    EXPECT_EQ(HtmlViewPlainText(view.GetHwnd()), L"Second B&C");

    // The program's own scheme is caught and never loaded; a missing file
    // is not loaded either and the page stays.
    FollowHtmlViewLink(view.GetHwnd(), L"app://do/this");
    EXPECT_FALSE(view.Navigate((dir / "9.html").wstring().c_str()));
    EXPECT_EQ(HtmlViewPlainText(view.GetHwnd()), L"Second B&C");
    ASSERT_EQ(view.offered.size(), 4u);
    EXPECT_EQ(view.offered[1], (dir / "1.html").wstring() + L"?Who=B%26C");
    EXPECT_EQ(view.offered[2], L"app://do/this");
    DestroyWindow(parent);
}

}  // namespace
