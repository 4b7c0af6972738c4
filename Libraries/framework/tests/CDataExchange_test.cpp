#include "TestSupport.h"

#include "framework/afx/CDataExchange.h"
#include "framework/afx/CWnd.h"
#include "framework/comctl/Controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int IDC_NAME = 201;
constexpr int IDC_COUNT = 202;
constexpr int IDC_RATIO = 203;
constexpr int IDC_REMEMBER = 204;
constexpr int IDC_SMALL = 205; // radio group: small, medium, large
constexpr int IDC_AFTER_GROUP = 208;
constexpr int IDC_CHOICE = 209;

std::vector<std::wstring> g_prompts;
void RecordPrompt(HWND, LPCWSTR text) { g_prompts.push_back(text); }

class COptionsWnd : public CWnd {
public:
    CString name = L"Ansel";
    int count = 12;
    double ratio = 1.5;
    int remember = 1;
    int size = 2;
    int choice = 1;
    CWnd nameControl;

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_NAME, nameControl);
        DDX_Text(dx, IDC_NAME, name);
        DDV_MaxChars(dx, name, 8);
        DDX_Text(dx, IDC_COUNT, count);
        DDV_MinMaxInt(dx, count, 1, 99);
        DDX_Text(dx, IDC_RATIO, ratio);
        DDX_Check(dx, IDC_REMEMBER, remember);
        DDX_Radio(dx, IDC_SMALL, size);
        DDX_CBIndex(dx, IDC_CHOICE, choice);
    }
};

HWND Control(HWND parent, LPCWSTR cls, int id, DWORD style)
{
    return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 14, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

struct OptionsFixture {
    COptionsWnd window;
    OptionsFixture()
    {
        TestApplication();
        RegisterControlClasses();
        SetDataExchangePrompt(&RecordPrompt);
        g_prompts.clear();
        EXPECT_TRUE(window.CreateEx(0, nullptr, L"Options", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        HWND w = window.m_hWnd;
        Control(w, L"Edit", IDC_NAME, ES_AUTOHSCROLL);
        Control(w, L"Edit", IDC_COUNT, 0);
        Control(w, L"Edit", IDC_RATIO, 0);
        Control(w, L"Button", IDC_REMEMBER, BS_AUTOCHECKBOX | WS_GROUP);
        Control(w, L"Button", IDC_SMALL, BS_AUTORADIOBUTTON | WS_GROUP);
        Control(w, L"Button", IDC_SMALL + 1, BS_AUTORADIOBUTTON);
        Control(w, L"Button", IDC_SMALL + 2, BS_AUTORADIOBUTTON);
        Control(w, L"Button", IDC_AFTER_GROUP, BS_AUTORADIOBUTTON | WS_GROUP);
        HWND combo = Control(w, L"ComboBox", IDC_CHOICE, 0);
        for (const wchar_t* item : {L"one", L"two", L"three"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    ~OptionsFixture() { SetDataExchangePrompt(nullptr); }
    void SetText(int id, LPCWSTR text) { SetWindowTextW(GetDlgItem(window.m_hWnd, id), text); }
    std::wstring Text(int id) { return WindowTextOf(GetDlgItem(window.m_hWnd, id)); }
    LRESULT Checked(int id) { return SendMessageW(GetDlgItem(window.m_hWnd, id), BM_GETCHECK, 0, 0); }
};

} // namespace

TEST(CDataExchange, ValuesRoundTripThroughTheControls)
{
    Watchdog watchdog;
    OptionsFixture f;
    ASSERT_TRUE(f.window.UpdateData(FALSE));
    EXPECT_EQ(f.Text(IDC_NAME), L"Ansel");
    EXPECT_EQ(f.Text(IDC_COUNT), L"12");
    EXPECT_EQ(f.Text(IDC_RATIO), L"1.5");
    EXPECT_EQ(f.Checked(IDC_REMEMBER), 1);
    EXPECT_EQ(f.Checked(IDC_SMALL + 2), 1);
    EXPECT_EQ(f.Checked(IDC_SMALL), 0);
    EXPECT_EQ(f.Checked(IDC_AFTER_GROUP), 0); // outside the group
    EXPECT_EQ(f.window.nameControl.m_hWnd, GetDlgItem(f.window.m_hWnd, IDC_NAME));

    f.SetText(IDC_NAME, L"Imogen");
    f.SetText(IDC_COUNT, L" 42 ");
    f.SetText(IDC_RATIO, L"-0.25");
    SendMessageW(GetDlgItem(f.window.m_hWnd, IDC_REMEMBER), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(GetDlgItem(f.window.m_hWnd, IDC_SMALL + 2), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(GetDlgItem(f.window.m_hWnd, IDC_SMALL), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(GetDlgItem(f.window.m_hWnd, IDC_CHOICE), CB_SETCURSEL, 2, 0);
    ASSERT_TRUE(f.window.UpdateData(TRUE));
    EXPECT_EQ(f.window.name, L"Imogen");
    EXPECT_EQ(f.window.count, 42);
    EXPECT_EQ(f.window.ratio, -0.25);
    EXPECT_EQ(f.window.remember, 0);
    EXPECT_EQ(f.window.size, 0);
    EXPECT_EQ(f.window.choice, 2);
    EXPECT_TRUE(g_prompts.empty());

    // The subclassed control loses its handle with its window.
    f.window.DestroyWindow();
    EXPECT_EQ(f.window.nameControl.m_hWnd, nullptr);
}

TEST(CDataExchange, BadInputPromptsKeepsFocusAndStopsTheExchange)
{
    Watchdog watchdog;
    OptionsFixture f;
    ASSERT_TRUE(f.window.UpdateData(FALSE));
    struct Case {
        const wchar_t* name;
        const wchar_t* count;
        const wchar_t* prompt;
        int focusId;
    };
    const Case cases[] = {
        {L"Ansel", L"12x", L"Enter a whole number.", IDC_COUNT},
        {L"Ansel", L"", L"Enter a whole number.", IDC_COUNT},
        {L"Ansel", L"+-5", L"Enter a whole number.", IDC_COUNT},
        {L"Ansel", L"100", L"Enter a number from 1 to 99.", IDC_COUNT},
        {L"Much too long", L"5", L"Enter no more than 8 characters.", IDC_NAME},
    };
    for (const Case& c : cases) {
        g_prompts.clear();
        f.window.ratio = 7;
        f.SetText(IDC_NAME, c.name);
        f.SetText(IDC_COUNT, c.count);
        f.SetText(IDC_RATIO, L"3");
        EXPECT_FALSE(f.window.UpdateData(TRUE)) << c.count;
        EXPECT_EQ(g_prompts, std::vector<std::wstring>{c.prompt});
        EXPECT_EQ(GetFocus(), GetDlgItem(f.window.m_hWnd, c.focusId));
        EXPECT_EQ(f.window.ratio, 7); // later fields were left alone
    }
}
