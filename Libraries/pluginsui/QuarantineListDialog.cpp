#include "pluginsui/QuarantineListDialog.h"

#include "commonui/dialogs/TemplateDialogs.h"
#include "common/paths/PathHelpers.h"
#include "common/text/ResourceStrings.h"
#include "framework/comctl/Controls.h"
#include "framework/comctl/ListView.h"
#include "framework/res/Resources.h"
#include "framework/user/Window.h"
#include "pluginsui/AttachedListCtrl.h"
#include "plugins/quarantine/PlugInQuarantineList.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kList = 6724;
constexpr int kRemove = 6725;
constexpr int kEnable = 6726;

QuarantineDialogParam* ParamOf(HWND dialog)
{
    return reinterpret_cast<QuarantineDialogParam*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void UpdateRemoveButton(HWND dialog)
{
    // A direct request: the list may be attached to a wrapper already.
    EnableWindow(GetDlgItem(dialog, kRemove), SendDlgItemMessageW(dialog, kList, LVM_GETSELECTEDCOUNT, 0, 0) > 0);
}

void FillList(HWND dialog, const QuarantineDialogParam& param)
{
    CAttachedListCtrl list(dialog, kList);
    wchar_t heading[128] = {};
    LoadResourceString(param.resourceModule, 6769, heading, 128);
    list.InsertColumn(0, heading, LVCFMT_LEFT, 100);
    LoadResourceString(param.resourceModule, 6770, heading, 128);
    list.InsertColumn(1, heading, LVCFMT_LEFT, 100, 1);
    const std::vector<std::wstring> files = param.quarantine->QuarantinedFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::wstring& path = files[i];
        const int row = list.InsertItem(static_cast<int>(i), path.substr(path.find_last_of(L'/') + 1).c_str());
        std::vector<wchar_t> folder(std::max<std::size_t>(path.size() + 2, kMaxPathChars), 0);
        GetParentPath(path.c_str(), folder.data());
        list.SetItemText(row, 1, folder.data());
    }
    if (!files.empty()) {
        list.SetColumnWidth(0, LVSCW_AUTOSIZE);
        list.SetColumnWidth(1, LVSCW_AUTOSIZE);
    }
}

}  // namespace

INT_PTR QuarantineListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto* param = reinterpret_cast<QuarantineDialogParam*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        param->quarantine->Reload();
        FillList(dialog, *param);
        CheckDlgButton(dialog, kEnable, param->quarantine->IsEnabled() ? BST_CHECKED : BST_UNCHECKED);
        UpdateRemoveButton(dialog);
        return TRUE;
    }
    case WM_NOTIFY:
        UpdateRemoveButton(dialog);
        return FALSE;
    case WM_COMMAND: {
        QuarantineDialogParam* param = ParamOf(dialog);
        if (!param)
            return FALSE;
        switch (LOWORD(wParam)) {
        case kRemove: {
            // One row at a time: the list and the table shift together, so
            // every index names the same file in both.
            CAttachedListCtrl list(dialog, kList);
            for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(-1, LVNI_SELECTED)) {
                list.DeleteItem(row);
                param->quarantine->RemoveFile(static_cast<std::size_t>(row));
            }
            break;
        }
        case IDOK:
            param->quarantine->Save(IsDlgButtonChecked(dialog, kEnable) == BST_CHECKED);
            EndDialog(dialog, 0);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            break;
        }
        UpdateRemoveButton(dialog);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

INT_PTR ShowQuarantineDialog(HMODULE resourceModule, HWND parent, PlugInQuarantineList* quarantine)
{
    if (!quarantine)
        return 0;
    QuarantineDialogParam param{resourceModule, quarantine};
    return DialogBoxFromTemplate(resourceModule, MAKEINTRESOURCEW(6700), parent, &QuarantineListDlgProc,
                                 reinterpret_cast<LPARAM>(&param));
}
