#include "TestSupport.h"

#include "framework/afx/CDataExchange.h"
#include "framework/afx/CPropertySheet.h"
#include "framework/comctl/Controls.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/WindowEntry.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT WM_TEST_STEP = WM_APP + 40;

struct SheetResources {
    HMODULE module = LoadResourceModule(PIXORY_SHEET_TEST_RESOURCES);
    SheetResources() { RegisterResourceModule(module); }
    ~SheetResources()
    {
        UnregisterResourceModule(module);
        FreeResourceModule(module);
    }
};

std::vector<std::wstring> g_prompts;
void RecordPrompt(HWND, LPCWSTR text) { g_prompts.push_back(text); }

// The one record every page of a run edits.
struct ExportRecord {
    CString name = L"Ansel";
    int remember = 1;
    int copies = 3;
    std::vector<std::string> log; // "page:event" in the order they came
};

class CRecipientPage : public CPropertyPage {
public:
    explicit CRecipientPage(ExportRecord& r) : CPropertyPage(7300, 7405, 7401, 7402), record(r) {}
    ExportRecord& record;
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 7301, record.name);
        DDV_MaxChars(dx, record.name, 12);
        DDX_Check(dx, 7302, record.remember);
    }
    BOOL OnSetActive() override
    {
        record.log.push_back("recipient:setactive");
        if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent()); sheet && sheet->IsWizard())
            sheet->SetWizardButtons(PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        record.log.push_back("recipient:killactive");
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        record.log.push_back("recipient:apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { record.log.push_back("recipient:reset"); }
};

class CCopiesPage : public CPropertyPage {
public:
    explicit CCopiesPage(ExportRecord& r) : CPropertyPage(7310, 0, 7403, 7404), record(r) {}
    ExportRecord& record;
    bool refuseNext = false;
    bool skip = false;
    void DoDataExchange(CDataExchange* dx) override
    {
        // The name chosen on the first page shows here.
        if (!dx->m_bSaveAndValidate)
            SetDlgItemText(7312, (L"For " + std::wstring(record.name.GetString())).c_str());
        DDX_Text(dx, 7311, record.copies);
        DDV_MinMaxInt(dx, record.copies, 1, 99);
    }
    BOOL OnSetActive() override
    {
        record.log.push_back("copies:setactive");
        if (skip)
            return FALSE;
        if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent()); sheet && sheet->IsWizard())
            sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        record.log.push_back("copies:killactive");
        return CPropertyPage::OnKillActive();
    }
    LRESULT OnWizardNext() override
    {
        record.log.push_back("copies:wiznext");
        return refuseNext ? -1 : 0;
    }
    BOOL OnApply() override
    {
        record.log.push_back("copies:apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { record.log.push_back("copies:reset"); }
};

class CDonePage : public CPropertyPage {
public:
    explicit CDonePage(ExportRecord& r) : CPropertyPage(7320), record(r) { m_psp.dwFlags |= PSP_HIDEHEADER; }
    ExportRecord& record;
    int cancelRefusals = 0;
    BOOL OnSetActive() override
    {
        record.log.push_back("done:setactive");
        static_cast<CPropertySheet*>(GetParent())->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        SetDlgItemText(7321, (std::to_wstring(record.copies) + L" for " + record.name.GetString()).c_str());
        return CPropertyPage::OnSetActive();
    }
    BOOL OnQueryCancel() override
    {
        record.log.push_back("done:querycancel");
        return cancelRefusals-- > 0 ? FALSE : TRUE;
    }
    BOOL OnWizardFinish() override
    {
        record.log.push_back("done:wizfinish");
        return CPropertyPage::OnWizardFinish();
    }
};

// A sheet that plays the user: each step runs inside the sheet's modal
// loop, after the messages of the step before it.
class CScriptedSheet : public CPropertySheet {
    DECLARE_MESSAGE_MAP()
public:
    using CPropertySheet::CPropertySheet;
    std::vector<std::function<void(CScriptedSheet&)>> steps;
    size_t next = 0;
    BOOL OnInitDialog() override
    {
        CPropertySheet::OnInitDialog();
        PostMessage(WM_TEST_STEP);
        return TRUE;
    }
    LRESULT OnStep(WPARAM, LPARAM)
    {
        if (next < steps.size()) {
            steps[next++](*this);
            if (::IsWindow(m_hWnd))
                PostMessage(WM_TEST_STEP);
        }
        return 0;
    }
    void Press(int id) { ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }
    HWND Button(int id) const { return ::GetDlgItem(m_hWnd, id); }
    bool Shown(int id) const { return ::IsWindowVisible(Button(id)) != FALSE; }
    bool Enabled(int id) const { return ::IsWindowEnabled(Button(id)) != FALSE; }
    std::wstring Text(CPropertyPage& page, int id) const { return WindowTextOf(::GetDlgItem(page.m_hWnd, id)); }
};

BEGIN_MESSAGE_MAP(CScriptedSheet, CPropertySheet)
    ON_MESSAGE(WM_TEST_STEP, OnStep)
END_MESSAGE_MAP()

struct SheetTest : ::testing::Test {
    Watchdog watchdog;
    SheetResources resources;
    SheetTest()
    {
        TestApplication();
        g_prompts.clear();
        SetDataExchangePrompt(&RecordPrompt);
    }
    ~SheetTest() override { SetDataExchangePrompt(nullptr); }
};

} // namespace

TEST_F(SheetTest, WizardPagesShareTheirDataAndRefuseToBeLeftWhileInvalid)
{
    ExportRecord record;
    CRecipientPage recipient(record);
    CCopiesPage copies(record);
    CDonePage done(record);
    done.cancelRefusals = 1;
    CScriptedSheet sheet(7400u);
    sheet.m_psh.dwFlags |= PSH_WIZARD97;
    sheet.AddPage(&recipient);
    sheet.AddPage(&copies);
    sheet.AddPage(&done);
    sheet.SetWizardMode();
    sheet.steps = {
        [&](CScriptedSheet& s) {
            EXPECT_EQ(s.GetActiveIndex(), 0);
            EXPECT_EQ(s.Text(recipient, 7301), L"Ansel");
            EXPECT_FALSE(s.Enabled(ID_WIZBACK));
            EXPECT_TRUE(s.Shown(ID_WIZNEXT) && s.Enabled(ID_WIZNEXT));
            EXPECT_FALSE(s.Shown(ID_WIZFINISH));
            EXPECT_EQ(LOWORD(::SendMessageW(s.m_hWnd, DM_GETDEFID, 0, 0)), ID_WIZNEXT); // Enter goes on
            EXPECT_TRUE(s.Shown(ID_PSTOPDIVIDER));
            EXPECT_FALSE(s.Shown(ID_PSTABCONTROL));
            EXPECT_TRUE(s.Button(IDOK) && s.Button(ID_APPLY_NOW)); // present, hidden
            // Too long for the page: the wizard stays and says why.
            ::SetWindowTextW(::GetDlgItem(recipient.m_hWnd, 7301), L"Much too long a name");
            record.log.clear();
            s.Press(ID_WIZNEXT);
            EXPECT_EQ(s.GetActiveIndex(), 0);
            EXPECT_EQ(g_prompts.size(), 1u);
            EXPECT_EQ(record.remember, 1); // the exchange stopped at the failure
        },
        [&](CScriptedSheet& s) {
            ::SetWindowTextW(::GetDlgItem(recipient.m_hWnd, 7301), L"Imogen");
            ::CheckDlgButton(recipient.m_hWnd, 7302, BST_UNCHECKED);
            record.log.clear();
            s.Press(ID_WIZNEXT);
            EXPECT_EQ(record.log, (std::vector<std::string>{"recipient:killactive", "copies:setactive"}));
            EXPECT_EQ(s.GetActiveIndex(), 1);
            EXPECT_FALSE(::IsWindowVisible(recipient.m_hWnd));
            EXPECT_EQ(record.name, CString(L"Imogen"));
            EXPECT_EQ(record.remember, 0);
            EXPECT_EQ(s.Text(copies, 7312), L"For Imogen");
            EXPECT_EQ(s.Text(copies, 7311), L"3");
            EXPECT_TRUE(s.Enabled(ID_WIZBACK));
            // Both pages were placed in the same page area, below the header.
            RECT a{}, b{}, divider{};
            ::GetWindowRect(recipient.m_hWnd, &a);
            ::GetWindowRect(copies.m_hWnd, &b);
            ::GetWindowRect(s.Button(ID_PSTOPDIVIDER), &divider);
            EXPECT_EQ(a.left, b.left);
            EXPECT_EQ(a.bottom - a.top, b.bottom - b.top);
            EXPECT_GT(b.top, divider.top);
        },
        [&](CScriptedSheet& s) {
            // The page itself refuses Next: it is not even asked to let go.
            copies.refuseNext = true;
            ::SetWindowTextW(::GetDlgItem(copies.m_hWnd, 7311), L"7");
            record.log.clear();
            s.Press(ID_WIZNEXT);
            EXPECT_EQ(record.log, std::vector<std::string>{"copies:wiznext"});
            EXPECT_EQ(s.GetActiveIndex(), 1);
            EXPECT_EQ(record.copies, 3);
            copies.refuseNext = false;
            s.Press(ID_WIZBACK);
            EXPECT_EQ(s.GetActiveIndex(), 0);
            EXPECT_EQ(record.copies, 7);
            EXPECT_EQ(s.Text(recipient, 7301), L"Imogen");
        },
        [&](CScriptedSheet& s) {
            s.Press(ID_WIZNEXT);
            s.Press(ID_WIZNEXT);
            EXPECT_EQ(s.GetActiveIndex(), 2);
            EXPECT_EQ(s.Text(done, 7321), L"7 for Imogen");
            EXPECT_FALSE(s.Shown(ID_WIZNEXT));
            EXPECT_TRUE(s.Shown(ID_WIZFINISH) && s.Enabled(ID_WIZFINISH));
            EXPECT_FALSE(s.Shown(ID_PSTOPDIVIDER)); // an exterior page covers the header band
            RECT page{}, client{};
            ::GetWindowRect(done.m_hWnd, &page);
            POINT origin{0, 0};
            ::ClientToScreen(s.m_hWnd, &origin);
            EXPECT_EQ(page.top, origin.y);
            // Cancel refused once by the page, so the wizard stays.
            record.log.clear();
            s.Press(IDCANCEL);
            EXPECT_EQ(record.log, std::vector<std::string>{"done:querycancel"});
            EXPECT_TRUE(::IsWindowVisible(s.m_hWnd));
            (void)client;
        },
        [&](CScriptedSheet& s) { s.Press(ID_WIZFINISH); },
    };
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(sheet.next, sheet.steps.size());
    EXPECT_EQ(record.log.back(), "done:wizfinish");
    EXPECT_EQ(record.copies, 7);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(SheetTest, PropertySheetTabsApplyAndCancel)
{
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel" : "ok");
        g_prompts.clear();
        ExportRecord record;
        CRecipientPage recipient(record);
        CCopiesPage copies(record);
        CScriptedSheet sheet(L"Options");
        sheet.AddPage(&recipient);
        sheet.AddPage(&copies);
        sheet.steps = {
            [&](CScriptedSheet& s) {
                CTabCtrl* tabs = s.GetTabControl();
                ASSERT_TRUE(tabs);
                EXPECT_TRUE(s.Shown(ID_PSTABCONTROL));
                EXPECT_EQ(tabs->GetItemCount(), 2);
                wchar_t text[32] = {};
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = text;
                item.cchTextMax = 32;
                tabs->GetItem(0, &item);
                EXPECT_EQ(std::wstring(text), L"Name"); // the caption string
                tabs->GetItem(1, &item);
                EXPECT_EQ(std::wstring(text), L"Copies"); // the template's title
                EXPECT_FALSE(s.Shown(ID_WIZNEXT));
                EXPECT_FALSE(s.Enabled(ID_APPLY_NOW));
                ::SetWindowTextW(::GetDlgItem(recipient.m_hWnd, 7301), L"Ruth");
                recipient.SetModified();
                EXPECT_TRUE(s.Enabled(ID_APPLY_NOW));
                // Choosing the second tab leaves the first page through its checks.
                tabs->SetCurFocus(1);
                EXPECT_EQ(s.GetActiveIndex(), 1);
                EXPECT_EQ(record.name, CString(L"Ruth"));
                EXPECT_EQ(s.Text(copies, 7312), L"For Ruth");
                // An invalid count keeps the page and the tab where they are.
                ::SetWindowTextW(::GetDlgItem(copies.m_hWnd, 7311), L"200");
                tabs->SetCurFocus(0);
                EXPECT_EQ(s.GetActiveIndex(), 1);
                EXPECT_EQ(tabs->GetCurSel(), 1);
                EXPECT_EQ(g_prompts.size(), 1u);
                ::SetWindowTextW(::GetDlgItem(copies.m_hWnd, 7311), L"12");
            },
            [&](CScriptedSheet& s) {
                record.log.clear();
                s.Press(ID_APPLY_NOW);
                EXPECT_EQ(record.log,
                          (std::vector<std::string>{"copies:killactive", "recipient:apply", "copies:apply"}));
                EXPECT_FALSE(s.Enabled(ID_APPLY_NOW));
                EXPECT_TRUE(::IsWindowVisible(s.m_hWnd));
                record.log.clear();
                s.Press(cancel ? IDCANCEL : IDOK);
            },
        };
        const INT_PTR result = sheet.DoModal();
        EXPECT_EQ(result, cancel ? IDCANCEL : IDOK);
        EXPECT_EQ(record.copies, 12);
        if (cancel)
            EXPECT_EQ(record.log, (std::vector<std::string>{"recipient:reset", "copies:reset"}));
        else
            EXPECT_EQ(record.log, (std::vector<std::string>{"copies:killactive", "recipient:apply", "copies:apply"}));
    }
}

TEST_F(SheetTest, WizardButtonsFollowTheFlagsAndThePagesCanBeFoundEveryWay)
{
    ExportRecord record;
    CRecipientPage recipient(record);
    CCopiesPage copies(record);
    CDonePage done(record);
    copies.skip = true; // refuses to be shown: Next goes past it
    CScriptedSheet sheet(7400u);
    sheet.m_psh.dwFlags |= PSH_WIZARD97;
    sheet.AddPage(&recipient);
    sheet.AddPage(&copies);
    sheet.AddPage(&done);
    sheet.SetWizardMode();
    sheet.steps = {
        [&](CScriptedSheet& s) {
            struct Case {
                DWORD flags;
                bool backEnabled, nextShown, nextEnabled, finishShown, finishEnabled;
            };
            const Case cases[] = {
                {PSWIZB_BACK | PSWIZB_NEXT, true, true, true, false, false},
                {PSWIZB_NEXT, false, true, true, false, false},
                {PSWIZB_BACK | PSWIZB_FINISH, true, false, false, true, true},
                {PSWIZB_DISABLEDFINISH, false, false, false, true, false},
                {0, false, true, false, false, false},
            };
            for (const Case& c : cases) {
                ::SendMessageW(s.m_hWnd, PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(c.flags));
                EXPECT_EQ(s.Enabled(ID_WIZBACK), c.backEnabled) << c.flags;
                EXPECT_EQ(s.Shown(ID_WIZNEXT), c.nextShown) << c.flags;
                EXPECT_EQ(s.Shown(ID_WIZNEXT) && s.Enabled(ID_WIZNEXT), c.nextEnabled) << c.flags;
                EXPECT_EQ(s.Shown(ID_WIZFINISH), c.finishShown) << c.flags;
                EXPECT_EQ(s.Shown(ID_WIZFINISH) && s.Enabled(ID_WIZFINISH), c.finishEnabled) << c.flags;
            }
            // A disabled Next does nothing, even pressed by message.
            s.Press(ID_WIZNEXT);
            EXPECT_EQ(s.GetActiveIndex(), 0);
            EXPECT_EQ(::SendMessageW(s.m_hWnd, PSM_IDTOINDEX, 0, 7320), 2);
            EXPECT_EQ(::SendMessageW(s.m_hWnd, PSM_INDEXTOID, 1, 0), 7310);
            EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(s.m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)), recipient.m_hWnd);
            EXPECT_EQ(::SendMessageW(s.m_hWnd, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(recipient.m_hWnd), 0), 0);
            EXPECT_EQ(::SendMessageW(s.m_hWnd, PSM_INDEXTOHWND, 1, 0), 0); // not made yet
            ::SendMessageW(s.m_hWnd, PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
            record.log.clear();
            s.PressButton(PSBTN_NEXT);
            EXPECT_EQ(record.log,
                      (std::vector<std::string>{"recipient:killactive", "copies:setactive", "done:setactive"}));
            EXPECT_EQ(s.GetActiveIndex(), 2);
            // Back skips the refusing page too.
            s.Press(ID_WIZBACK);
            EXPECT_EQ(s.GetActiveIndex(), 0);
            s.PressButton(PSBTN_CANCEL);
        },
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

namespace {

// A page that ends or destroys its sheet from inside a notice.
class CAbruptPage : public CPropertyPage {
public:
    CAbruptPage(UINT templateId, UINT code, bool destroy) : CPropertyPage(templateId), code(code), destroy(destroy) {}
    UINT code;
    bool destroy;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == code) {
            HWND sheet = ::GetParent(m_hWnd);
            if (destroy)
                ::DestroyWindow(sheet);
            else
                static_cast<CPropertySheet*>(CWnd::FromHandle(sheet))->EndDialog(77);
        }
        return CPropertyPage::OnNotify(wParam, lParam, result);
    }
};

} // namespace

TEST_F(SheetTest, APageEndingOrDestroyingTheSheetInsideANoticeStopsTheSheetCleanly)
{
    struct Case {
        UINT code;
        bool destroy;
        int press;
        INT_PTR result;
    };
    const Case cases[] = {
        {PSN_WIZNEXT, false, ID_WIZNEXT, 77},   {PSN_KILLACTIVE, false, ID_WIZNEXT, 77},
        {PSN_KILLACTIVE, true, ID_WIZNEXT, -1}, {PSN_QUERYCANCEL, true, IDCANCEL, -1},
        {PSN_WIZFINISH, false, ID_WIZFINISH, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        ExportRecord record;
        CAbruptPage first(7300, c.code, c.destroy);
        CCopiesPage second(record);
        CScriptedSheet sheet(L"Abrupt");
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        sheet.SetWizardMode();
        sheet.steps = {[&](CScriptedSheet& s) {
            s.SetWizardButtons(PSWIZB_NEXT | PSWIZB_FINISH);
            ::ShowWindow(s.Button(ID_WIZNEXT), SW_SHOW);
            s.Press(c.press);
        }};
        EXPECT_EQ(sheet.DoModal(), c.result);
        EXPECT_EQ(sheet.m_hWnd, nullptr);
        EXPECT_EQ(second.m_hWnd, nullptr);
    }
}

TEST_F(SheetTest, AModelessSheetChangesPagesByMessageAndGoesAwayOnOk)
{
    ExportRecord record;
    CRecipientPage recipient(record);
    CCopiesPage copies(record);
    CPropertySheet sheet(L"Modeless", nullptr, 1);
    sheet.AddPage(&recipient);
    sheet.AddPage(&copies);
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(::IsWindowVisible(sheet.m_hWnd));
    EXPECT_EQ(sheet.GetActiveIndex(), 1); // the start page
    EXPECT_EQ(recipient.m_hWnd, nullptr); // made only when first shown
    EXPECT_TRUE(::SendMessageW(sheet.m_hWnd, PSM_SETCURSEL, 0, 0));
    EXPECT_EQ(sheet.GetActivePage(), &recipient);
    EXPECT_TRUE(::SendMessageW(sheet.m_hWnd, PSM_SETCURSELID, 0, 7310));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_FALSE(::SendMessageW(sheet.m_hWnd, PSM_SETCURSEL, 5, 0));
    record.log.clear();
    ::SendMessageW(sheet.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(record.log, (std::vector<std::string>{"copies:killactive", "recipient:apply", "copies:apply"}));
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(recipient.m_hWnd, nullptr);
}

namespace {

// Where a window's host lies in its parent's painting order (higher paints
// later, so on top).
int PaintingRank(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !e->host || !e->host->parentWidget())
        return -1;
    return static_cast<int>(e->host->parentWidget()->children().indexOf(e->host.data()));
}

} // namespace

TEST_F(SheetTest, EveryPageShownIsPaintedAboveTheTabControlYetFollowsItInTabOrder)
{
    ExportRecord record;
    CRecipientPage recipient(record);
    CCopiesPage copies(record);
    CPropertySheet sheet(L"Modeless", nullptr, 0);
    sheet.AddPage(&recipient);
    sheet.AddPage(&copies);
    ASSERT_TRUE(sheet.Create());
    HWND tab = sheet.GetTabControl()->m_hWnd;
    for (int index : {1, 0, 1}) {
        ASSERT_TRUE(sheet.SetActivePage(index));
        HWND page = sheet.GetActivePage()->m_hWnd;
        EXPECT_GT(PaintingRank(page), PaintingRank(tab)) << "page " << index;
    }
    // Both pages lie after the tab control in window order, so the keyboard
    // reaches the tabs before the page's controls.
    for (HWND page : {recipient.m_hWnd, copies.m_hWnd}) {
        bool afterTab = false;
        for (HWND w = ::GetWindow(tab, GW_HWNDNEXT); w; w = ::GetWindow(w, GW_HWNDNEXT))
            afterTab = afterTab || w == page;
        EXPECT_TRUE(afterTab);
    }
    sheet.DestroyWindow();
}

namespace {

// A sheet that handles Back and Next itself and lets the sheet's own
// handling run first, as sheets that re-place their pages do.
class CFollowingSheet : public CScriptedSheet {
    DECLARE_MESSAGE_MAP()
public:
    using CScriptedSheet::CScriptedSheet;
    std::vector<int> shownAfter;
    void OnBackOrNext(UINT)
    {
        Default();
        shownAfter.push_back(GetActiveIndex());
    }
};

BEGIN_MESSAGE_MAP(CFollowingSheet, CScriptedSheet)
    ON_COMMAND_RANGE(ID_WIZBACK, ID_WIZNEXT, OnBackOrNext)
END_MESSAGE_MAP()

} // namespace

TEST_F(SheetTest, ADerivedSheetSeesTheNewPageAfterTheDefaultHandlingOfBackAndNext)
{
    ExportRecord record;
    CRecipientPage recipient(record);
    CCopiesPage copies(record);
    CFollowingSheet sheet(L"Following");
    sheet.AddPage(&recipient);
    sheet.AddPage(&copies);
    sheet.SetWizardMode();
    sheet.steps = {
        [](CScriptedSheet& s) { s.Press(ID_WIZNEXT); },
        [](CScriptedSheet& s) { s.Press(ID_WIZBACK); },
        [](CScriptedSheet& s) { s.Press(IDCANCEL); },
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.shownAfter, (std::vector<int>{1, 0}));
}

namespace {

// A page template in memory: a title and one edit box across its width.
std::vector<BYTE> MemoryPageTemplate(const std::wstring& title, short width, short height)
{
    DialogTemplateBuilder builder(WS_POPUP | WS_CAPTION, 0, 0, 0, width, height, title, 8, L"MS Shell Dlg");
    builder.AddItem(WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 4, 4, static_cast<short>(width - 8), 12, 7501, 0x81, L"",
                    L"in memory");
    return builder.Bytes();
}

CString TabTitle(CPropertySheet& sheet, int index)
{
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    ::SendMessageW(sheet.GetTabControl()->m_hWnd, TCM_GETITEMW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    return text;
}

} // namespace

// Pages made from templates in memory sit beside pages from resources: the
// tab shows the template's title, the sheet grows to the widest template,
// the page is a child whatever its template says, and a malformed template
// leaves its page unshown with the sheet where it was.
TEST_F(SheetTest, PagesFromTemplatesInMemoryJoinPagesFromResources)
{
    ExportRecord record;
    CRecipientPage recipient(record);
    CPropertyPage wide(MemoryPageTemplate(L"Wide", 400, 60));
    std::vector<BYTE> damaged = MemoryPageTemplate(L"Damaged", 100, 60);
    damaged.resize(20);
    CPropertyPage broken(damaged);
    CPropertySheet sheet(L"Mixed", nullptr, 0);
    sheet.AddPage(&recipient);
    sheet.AddPage(&wide);
    sheet.AddPage(&broken);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(TabTitle(sheet, 1), CString(L"Wide"));

    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_NE(wide.m_hWnd, nullptr);
    EXPECT_TRUE(::GetWindowLongW(wide.m_hWnd, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(::GetWindowLongW(wide.m_hWnd, GWL_STYLE) & WS_CAPTION);
    RECT wanted{0, 0, 400, 60};
    ::MapDialogRect(wide.m_hWnd, &wanted);
    RECT page{};
    ::GetClientRect(wide.m_hWnd, &page);
    EXPECT_GE(page.right, wanted.right);
    EXPECT_GE(page.bottom, wanted.bottom);
    EXPECT_NE(::GetDlgItem(wide.m_hWnd, 7501), nullptr);

    EXPECT_FALSE(sheet.SetActivePage(2));
    EXPECT_EQ(broken.m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetActivePage(), &wide);
    sheet.DestroyWindow();
}
