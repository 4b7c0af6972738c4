#include "TestSupport.h"

#include "framework/comctl/Controls.h"
#include "framework/comctl/ListView.h"
#include "framework/comctl/TreeView.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/user/Dialog.h"

#include <gtest/gtest.h>

// Dialog templates name the header, list and tree by their class names; a
// dialog with them is made whole, each control with its id and styles.
TEST(ListTreeTemplates, ADialogTemplateNamingTheClassesIsMadeWhole)
{
    Watchdog watchdog;
    TestApplication();
    RegisterControlClasses();
    DialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 300, 200, L"Folders", 8, L"MS Shell Dlg");
    builder.AddItem(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, WS_EX_CLIENTEDGE, 7, 7, 140, 180, 3081, 0,
                    L"SysListView32", L"");
    builder.AddItem(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES | TVS_HASBUTTONS, WS_EX_CLIENTEDGE, 153, 7, 140, 150, 3274, 0,
                    L"SysTreeView32", L"");
    builder.AddItem(WS_CHILD | WS_VISIBLE, 0, 153, 160, 140, 12, 100, 0, L"SysHeader32", L"");
    HWND dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(builder.Bytes().data()),
                                             nullptr, nullptr, 0);
    ASSERT_TRUE(dialog);
    struct Case {
        int id;
        const wchar_t* className;
    };
    for (const Case& c : {Case{3081, L"SysListView32"}, Case{3274, L"SysTreeView32"}, Case{100, L"SysHeader32"}}) {
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_TRUE(control) << c.id;
        wchar_t name[64] = {};
        GetClassNameW(control, name, 64);
        EXPECT_STREQ(name, c.className);
    }
    HWND list = GetDlgItem(dialog, 3081);
    SendMessageW(list, LVM_SETITEMCOUNT, 100000, 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    EXPECT_TRUE(SendMessageW(GetDlgItem(dialog, 3274), TVM_GETIMAGELIST, TVSIL_STATE, 0)); // check boxes made
    DestroyWindow(dialog);
}
