// The kit's simpler controls: colours from the visual manager through
// reflection, the group box frame and the scroll bar's thumb.
#include "framework/bcg/CBCGPEdit.h"
#include "framework/bcg/CBCGPGroup.h"
#include "framework/bcg/CBCGPListBox.h"
#include "framework/bcg/CBCGPScrollBar.h"
#include "framework/bcg/CBCGPSpinButtonCtrl.h"
#include "framework/bcg/CBCGPStatic.h"
#include "framework/bcg/CBCGPToolTipCtrl.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class CPaperManager : public CBCGPVisualManager {
    DECLARE_DYNCREATE(CPaperManager)
public:
    COLORREF EditTextColor(CWnd*) override { return RGB(1, 2, 3); }
    HBRUSH EditBackgroundBrush(CWnd*) override
    {
        static HBRUSH paper = CreateSolidBrush(RGB(250, 240, 200));
        return paper;
    }
};
IMPLEMENT_DYNCREATE(CPaperManager, CBCGPVisualManager)

class CRedTipManager : public CBCGPVisualManager {
    DECLARE_DYNCREATE(CRedTipManager)
public:
    void PaintToolTip(CDC* dc, const RECT& rect, LPCWSTR text) override
    {
        dc->FillSolidRect(&rect, RGB(255, 0, 0));
        lastText = text ? text : L"";
    }
    static inline std::wstring lastText;
};
IMPLEMENT_DYNCREATE(CRedTipManager, CBCGPVisualManager)

// What a control's parent hands back for its colours, and the DC's state.
struct Colours {
    LRESULT brush;
    COLORREF text;
    COLORREF back;
    int mode;
};

Colours AskColours(HWND parent, UINT message, HWND control)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const LRESULT brush = SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    const Colours c{brush, GetTextColor(dc), GetBkColor(dc), GetBkMode(dc)};
    DeleteDC(dc);
    return c;
}

struct Printed {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 120, 60);
    HGDIOBJ old = SelectObject(dc, bitmap);
    explicit Printed(HWND hwnd)
    {
        const RECT all{0, 0, 120, 60};
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(dc, &all, magenta);
        DeleteObject(magenta);
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    }
    ~Printed()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};

} // namespace

TEST(BCGPControls, EditsAndListsTakeTheManagersColoursStaticsTheirOwn)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    ASSERT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CPaperManager)));
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 200, 120, nullptr, nullptr));
    CBCGPEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 20}, &parent, 1));
    CBCGPListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, RECT{0, 30, 80, 80}, &parent, 2));
    CBCGPStatic label;
    ASSERT_TRUE(label.Create(L"Name", WS_CHILD | WS_VISIBLE, RECT{90, 0, 150, 20}, &parent, 3));

    const HBRUSH paper = CBCGPVisualManager::GetInstance()->EditBackgroundBrush(nullptr);
    for (const auto& [message, control] : {std::pair{WM_CTLCOLOREDIT, edit.m_hWnd}, std::pair{WM_CTLCOLORLISTBOX, list.m_hWnd}}) {
        const Colours c = AskColours(parent.m_hWnd, message, control);
        EXPECT_EQ(reinterpret_cast<LRESULT>(paper), c.brush);
        EXPECT_EQ(RGB(1, 2, 3), c.text);
        EXPECT_EQ(RGB(250, 240, 200), c.back);
    }
    label.m_clrText = RGB(200, 0, 0);
    const Colours s = AskColours(parent.m_hWnd, WM_CTLCOLORSTATIC, label.m_hWnd);
    EXPECT_NE(0, s.brush);
    EXPECT_EQ(RGB(200, 0, 0), s.text);
    EXPECT_EQ(TRANSPARENT, s.mode);
    CBCGPVisualManager::SetDefaultManager(nullptr);
    parent.DestroyWindow();
}

TEST(BCGPControls, GroupFrameAndScrollThumbAreThePaintersOwn)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    CBCGPVisualManager::SetDefaultManager(nullptr);
    const BCGPGlobalData& g = GetGlobalData();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr));

    CBCGPGroup group;
    ASSERT_TRUE(group.Create(L"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, RECT{0, 0, 120, 60}, &parent, 4));
    {
        const Printed p(group.m_hWnd);
        EXPECT_EQ(g.clrBtnShadow, p.At(0, 30));    // the frame
        EXPECT_EQ(g.clrBtnShadow, p.At(119, 30));
        EXPECT_EQ(RGB(255, 0, 255), p.At(60, 30)); // the inside is left alone
    }

    CBCGPScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 100, 120, 116}, &parent, 5));
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 90, 0};
    bar.SetScrollInfo(&info);
    {
        // At the end of the range the thumb sits at the right end.
        const Printed p(bar.m_hWnd);
        EXPECT_NE(p.At(115, 8), p.At(3, 8));
        EXPECT_EQ(p.At(3, 8), p.At(40, 8)); // the track
    }

    // Two arrow buttons, one above the other, each with its glyph.
    CBCGPSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, RECT{150, 0, 166, 40}, &parent, 6));
    {
        const Printed p(spin.m_hWnd);
        const COLORREF face = p.At(1, 1);
        EXPECT_NE(RGB(255, 0, 255), face);
        int glyphTop = 0, glyphBottom = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 16; ++x)
                if (p.At(x, y) != face)
                    ++(y < 20 ? glyphTop : glyphBottom);
        EXPECT_GT(glyphTop, 5);
        EXPECT_GT(glyphBottom, 5);
    }
    parent.DestroyWindow();
}

TEST(BCGPControls, ToolTipsKeepTheirToolsAndAreDrawnByTheManager)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    ASSERT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CRedTipManager)));
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 200, 120, nullptr, nullptr));
    CWnd tool;
    ASSERT_TRUE(tool.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 20}, &parent, 7));
    CBCGPToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent));
    EXPECT_TRUE(tip.AddTool(&tool, L"Zoom in"));
    EXPECT_FALSE(tip.AddTool(nullptr, L"nothing"));
    EXPECT_EQ(1, tip.GetToolCount());
    tip.SetWindowText(L"Zoom in");
    ::SetWindowPos(tip.m_hWnd, nullptr, 0, 0, 60, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    {
        const Printed p(tip.m_hWnd);
        EXPECT_EQ(RGB(255, 0, 0), p.At(5, 5));
    }
    EXPECT_EQ(L"Zoom in", CRedTipManager::lastText);
    tip.DelTool(&tool);
    EXPECT_EQ(0, tip.GetToolCount());
    CBCGPVisualManager::SetDefaultManager(nullptr);
    tip.DestroyWindow();
    parent.DestroyWindow();
}
