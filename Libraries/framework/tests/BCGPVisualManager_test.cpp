// The kit's visual manager: its default look in golden pictures, the
// drawing manager's bands and glyphs, and the replacement of the manager
// with its broadcast.
#include "framework/afx/CWnd.h"
#include "framework/bcg/BCGPMessages.h"
#include "framework/bcg/CBCGPMemDC.h"
#include "framework/bcg/CBCGPVisualManager.h"
#include "framework/gdi/DibTransfer.h"
#include "framework/win/Messages.h"
#include "GoldenImage.h"
#include "KitSurface.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>


TEST(BCGPVisualManager, DefaultLookOfCaptionsButtonsMenuItemsAndTabs)
{
    TestApplication();
    CBCGPVisualManager::SetDefaultManager(nullptr);
    CBCGPVisualManager* vm = CBCGPVisualManager::GetInstance();
    using VM = CBCGPVisualManager;

    Surface caption(200, 48);
    vm->PaintFrameCaption(&caption.dc, RECT{0, 0, 200, 22}, L"Active", TRUE);
    vm->PaintFrameCaption(&caption.dc, RECT{0, 24, 200, 46}, L"Inactive", FALSE);
    const UINT states[] = {VM::ButtonNormal, VM::ButtonHighlighted, VM::ButtonPressed};
    for (int i = 0; i < 3; ++i) {
        vm->PaintCaptionButton(&caption.dc, nullptr, RECT{130 + 22 * i, 1, 150 + 22 * i, 21}, SC_CLOSE, states[i], TRUE);
        vm->PaintCaptionButton(&caption.dc, nullptr, RECT{130 + 22 * i, 25, 150 + 22 * i, 45}, SC_MAXIMIZE, states[i], FALSE);
    }
    EXPECT_TRUE(MatchesGolden(caption.Picture(), "bcg_caption", 64, 0.03));

    Surface buttons(5 * 64, 28);
    const UINT buttonStates[] = {VM::ButtonNormal, VM::ButtonHighlighted, VM::ButtonPressed, VM::ButtonDisabled,
                                 VM::ButtonDefault};
    for (int i = 0; i < 5; ++i) {
        COLORREF text = 0;
        const RECT r{i * 64 + 2, 2, i * 64 + 62, 26};
        vm->PaintButtonFace(&buttons.dc, r, buttonStates[i], text);
        buttons.dc.SetBkMode(TRANSPARENT);
        buttons.dc.SetTextColor(text);
        RECT t = r;
        buttons.dc.DrawText(L"OK", -1, &t, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    EXPECT_TRUE(MatchesGolden(buttons.Picture(), "bcg_buttons", 64, 0.03));
    // Each state has its own face, and a disabled button greys its text.
    EXPECT_NE(buttons.At(10, 20), buttons.At(74, 20));
    EXPECT_NE(buttons.At(74, 20), buttons.At(138, 20));

    Surface menu(160, 4 * 22 + 4);
    vm->PaintMenuBackground(&menu.dc, RECT{0, 0, 160, 4 * 22 + 4});
    const UINT itemStates[] = {VM::ButtonNormal, VM::ButtonHighlighted, VM::ButtonDisabled, VM::ButtonChecked};
    const wchar_t* labels[] = {L"Open\tCtrl+O", L"Save", L"Print", L"Grid"};
    for (int i = 0; i < 4; ++i)
        vm->PaintMenuItem(&menu.dc, RECT{2, 2 + 22 * i, 158, 24 + 22 * i}, labels[i], itemStates[i]);
    EXPECT_TRUE(MatchesGolden(menu.Picture(), "bcg_menu_items", 64, 0.03));

    Surface tabs(200, 28);
    vm->PaintTabStripBackground(&tabs.dc, RECT{0, 0, 200, 28}, nullptr);
    const BCGPGlobalData& g = GetGlobalData();
    for (int i = 0; i < 3; ++i) {
        const RECT r{4 + 64 * i, 4, 64 + 64 * i, 28};
        vm->PaintTab(&tabs.dc, r, i, i == 1, nullptr);
        vm->PaintTabLabel(&tabs.dc, r, i, nullptr, i == 1 ? g.clrWindowText : g.clrGrayedText, i == 1 ? L"Active" : L"Tab");
    }
    EXPECT_TRUE(MatchesGolden(tabs.Picture(), "bcg_tabs", 64, 0.03));
    // The active tab opens into the page: no bottom edge under it.
    EXPECT_EQ(g.clrWindow, tabs.At(96, 27));
    EXPECT_EQ(g.clrBarShadow, tabs.At(30, 27));
}

TEST(BCGPVisualManager, GradientBandsFlatSharesAndGlyphTones)
{
    TestApplication();
    Surface s(16, 128);
    CBCGPDrawManager draw(s.dc);
    // Vertical: colour 2 at the top, colour 1 at the bottom, 64 bands.
    draw.FillGradient(RECT{0, 0, 8, 128}, RGB(0, 0, 0), RGB(252, 252, 252), TRUE);
    EXPECT_EQ(RGB(252, 252, 252), s.At(2, 0));
    EXPECT_EQ(RGB(252, 252, 252), s.At(2, 1)); // one band is two rows
    EXPECT_EQ(RGB(0, 0, 0), s.At(2, 127));
    int bands = 0;
    for (int y = 1; y < 128; ++y)
        bands += s.At(2, y) != s.At(2, y - 1);
    EXPECT_EQ(63, bands);
    // A 25 % start share is plain colour 2; the ramp fills the rest.
    draw.FillGradient(RECT{8, 0, 16, 128}, RGB(0, 0, 0), RGB(200, 100, 0), TRUE, 25, 0);
    EXPECT_EQ(RGB(200, 100, 0), s.At(10, 31));
    EXPECT_EQ(RGB(200, 100, 0), s.At(10, 32));
    EXPECT_EQ(RGB(0, 0, 0), s.At(10, 127));

    EXPECT_EQ(3, CBCGPDrawManager::ToneForBackground(RGB(40, 40, 40)));
    EXPECT_EQ(0, CBCGPDrawManager::ToneForBackground(RGB(240, 240, 240)));
    EXPECT_EQ(0, CBCGPDrawManager::ToneForBackground(static_cast<COLORREF>(-1)));

    // A 7-pixel glyph in a 10-pixel box: the spare pixel goes to the left
    // and top (2 and 1).
    Surface g(10, 10, RGB(255, 255, 255));
    CBCGPDrawManager(g.dc).DrawGlyph(RECT{0, 0, 10, 10}, CBCGPDrawManager::GlyphMaximize, 0);
    EXPECT_EQ(RGB(0, 0, 0), g.At(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), g.At(1, 2));
    EXPECT_EQ(RGB(0, 0, 0), g.At(8, 8));
    EXPECT_EQ(RGB(255, 255, 255), g.At(9, 9));
}

namespace {

int g_changes = 0;
std::vector<HWND> g_changed;

class CDarkManager : public CBCGPVisualManager {
    DECLARE_DYNCREATE(CDarkManager)
public:
    BOOL IsDarkTheme() const override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CDarkManager, CBCGPVisualManager)

class CThemedWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    LRESULT OnChangeVisualManager(WPARAM, LPARAM)
    {
        ++g_changes;
        g_changed.push_back(m_hWnd);
        return 0;
    }
};

BEGIN_MESSAGE_MAP(CThemedWnd, CWnd)
    ON_REGISTERED_MESSAGE(BCGM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

} // namespace

TEST(BCGPVisualManager, ReplacingTheManagerTellsEveryWindowParentsFirst)
{
    TestApplication();
    CThemedWnd top, child;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, RECT{0, 0, 10, 10}, &top, 1));
    g_changes = 0;
    g_changed.clear();
    ASSERT_TRUE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CDarkManager)));
    EXPECT_TRUE(CBCGPVisualManager::GetInstance()->IsDarkTheme());
    EXPECT_TRUE(CBCGPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CDarkManager)));
    ASSERT_EQ(2, g_changes);
    EXPECT_EQ(top.m_hWnd, g_changed[0]);
    EXPECT_EQ(child.m_hWnd, g_changed[1]);

    // A class that is not a visual manager is refused; the manager stays.
    EXPECT_FALSE(CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(CBCGPVisualManager::GetInstance()->IsDarkTheme());
    CBCGPVisualManager::SetDefaultManager(nullptr);
    EXPECT_FALSE(CBCGPVisualManager::GetInstance()->IsDarkTheme());
    child.DestroyWindow();
    top.DestroyWindow();
}

TEST(BCGPVisualManager, MemoryDcCopiesItsAreaBackWhenDone)
{
    TestApplication();
    Surface s(20, 20, RGB(255, 255, 255));
    {
        CBCGPMemDC mem(s.dc, RECT{5, 5, 15, 15});
        ASSERT_TRUE(mem.IsMemDC());
        mem.GetDC().FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255)); // beyond the area: clipped by its size
        mem.GetDC().FillSolidRect(5, 5, 2, 2, RGB(255, 0, 0));    // the area's own coordinates
        EXPECT_EQ(RGB(255, 255, 255), s.At(6, 6));                // nothing shows before the end
    }
    EXPECT_EQ(RGB(255, 0, 0), s.At(5, 5));
    EXPECT_EQ(RGB(0, 0, 255), s.At(10, 10));
    EXPECT_EQ(RGB(255, 255, 255), s.At(4, 4));
    EXPECT_EQ(RGB(255, 255, 255), s.At(15, 15));
}
