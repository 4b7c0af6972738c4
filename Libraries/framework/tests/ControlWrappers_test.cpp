#include "TestSupport.h"

#include "framework/afx/ControlWrappers.h"

#include <gtest/gtest.h>

TEST(ControlWrappers, CreateAndDriveTheBasicControls)
{
    Watchdog watchdog;
    TestApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    const RECT r{0, 0, 100, 20};

    CButton check;
    ASSERT_TRUE(check.Create(L"Remember", BS_AUTOCHECKBOX, r, &parent, 10));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), 1);
    EXPECT_EQ(check.GetButtonStyle(), BS_AUTOCHECKBOX);
    EXPECT_EQ(parent.GetDlgItem(10), &check);

    CComboBox combo;
    ASSERT_TRUE(combo.Create(0, r, &parent, 11));
    combo.AddString(L"alpha");
    combo.AddString(L"beta");
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.FindStringExact(-1, L"beta"), 1);
    combo.SetCurSel(1);
    CString text;
    EXPECT_EQ(combo.GetLBText(combo.GetCurSel(), text), 4);
    EXPECT_EQ(text, L"beta");
    EXPECT_LT(combo.GetLBText(7, text), 0);
    EXPECT_TRUE(text.IsEmpty());

    CListBox list;
    ASSERT_TRUE(list.Create(0, r, &parent, 12));
    list.AddString(L"one");
    list.SetItemData(0, 99);
    EXPECT_EQ(list.GetItemData(0), 99u);
    EXPECT_EQ(list.GetText(0, text), 3);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(0, r, &parent, 13));
    progress.SetRange32(-10, 70000);
    int low = 0, high = 0;
    progress.GetRange(low, high);
    EXPECT_EQ(low, -10);
    EXPECT_EQ(high, 70000);
    progress.SetPos(65000);
    EXPECT_EQ(progress.GetPos(), 65000);

    CEdit edit;
    ASSERT_TRUE(edit.Create(ES_AUTOHSCROLL, r, &parent, 14));
    edit.SetWindowText(L"hello");
    edit.SetSel(1, 3);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
}
