#include "TestSupport.h"

#include "framework/afx/CDataExchange.h"
#include "framework/afx/CDialog.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Dialog.h"
#include "framework/res/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT WM_TEST_STEP = WM_USER + 50;
std::vector<std::wstring> g_dialogPrompts;
void RecordDialogPrompt(HWND, LPCWSTR text) { g_dialogPrompts.push_back(text); }

// Template 200 of the test resources: name edit 201, radios 202-204,
// check box 205, OK and Cancel.
class COptionsDialog : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    COptionsDialog() : CDialog(200) {}
    CString name = L"Ansel";
    int size = 1;
    int remember = 0;
    int step = 0;
    std::vector<std::wstring> shownNames;
    bool initialised = false;

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 201, name);
        DDV_MaxChars(dx, name, 6);
        DDX_Radio(dx, 202, size);
        DDX_Check(dx, 205, remember);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        initialised = true;
        shownNames.push_back(WindowTextOf(::GetDlgItem(m_hWnd, 201)));
        PostMessage(WM_TEST_STEP);
        return TRUE;
    }
    // Plays the user: a name too long first (refused, the dialog stays),
    // then a good one with other choices, then OK.
    LRESULT OnStep(WPARAM, LPARAM)
    {
        ++step;
        if (step == 1) {
            SetDlgItemText(201, L"Much too long");
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
            PostMessage(WM_TEST_STEP);
        } else {
            SetDlgItemText(201, L"Imogen");
            ::CheckRadioButton(m_hWnd, 202, 204, 204);
            ::CheckDlgButton(m_hWnd, 205, BST_CHECKED);
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        }
        return 0;
    }
};

BEGIN_MESSAGE_MAP(COptionsDialog, CDialog)
    ON_MESSAGE(WM_TEST_STEP, OnStep)
END_MESSAGE_MAP()

class CCancelledDialog : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CCancelledDialog() : CDialog(200) {}
    CString name = L"kept";
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 201, name); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDlgItemText(201, L"changed");
        PostMessage(WM_CLOSE);
        return TRUE;
    }
};

BEGIN_MESSAGE_MAP(CCancelledDialog, CDialog)
END_MESSAGE_MAP()

struct ResourceScope {
    HMODULE module = LoadResourceModule(PIXORY_TEST_RESOURCES);
    ResourceScope() { RegisterResourceModule(module); }
    ~ResourceScope()
    {
        UnregisterResourceModule(module);
        FreeResourceModule(module);
    }
};

} // namespace

TEST(CDialog, ModalDataExchangeRefusesBadInputAndKeepsGoodInput)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    ResourceScope resources;
    SetDataExchangePrompt(&RecordDialogPrompt);
    g_dialogPrompts.clear();

    COptionsDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.initialised);
    EXPECT_EQ(dialog.shownNames, std::vector<std::wstring>{L"Ansel"});
    EXPECT_EQ(dialog.step, 2);
    EXPECT_EQ(g_dialogPrompts, std::vector<std::wstring>{L"Enter no more than 6 characters."});
    EXPECT_EQ(dialog.name, L"Imogen");
    EXPECT_EQ(dialog.size, 2);
    EXPECT_EQ(dialog.remember, 1);
    EXPECT_EQ(dialog.m_hWnd, nullptr); // the window is gone, the object detached
    SetDataExchangePrompt(nullptr);
}

TEST(CDialog, ClosingCancelsWithoutSaving)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    ResourceScope resources;
    CCancelledDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.name, L"kept");

    CDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
}
