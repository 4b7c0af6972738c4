#include "jpeg/JpegOptionsDialog.h"

#include "framework/comctl/Controls.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "res/ZvkStdResourceIds.h"

#include <algorithm>
#include <string>

INT_PTR JpegOptionsDialog::Run(HINSTANCE resources, HWND parent, IEP_JpegOptionBlock& block)
{
    JpegOptionsDialog dialog(resources, block);
    return DialogBoxParamW(resources, MAKEINTRESOURCEW(IDD_JPEG_OPTIONS), parent, Procedure,
                           reinterpret_cast<LPARAM>(&dialog));
}

INT_PTR JpegOptionsDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<JpegOptionsDialog*>(lParam)->Initialise(dialog);
        return TRUE;
    }
    auto* self = reinterpret_cast<JpegOptionsDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_JPEG_QUALITY_SLIDER))
            self->SliderMoved(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_JPEG_QUALITY:
            if (HIWORD(wParam) == EN_CHANGE)
                self->TextChanged(dialog);
            return TRUE;
        case IDOK:
            self->Accept(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void JpegOptionsDialog::Initialise(HWND dialog)
{
    // A stored block may hold any number; the dialog shows the nearest valid one.
    const UINT quality = std::clamp(block_.quality, kMinQuality, kMaxQuality);
    SendDlgItemMessageW(dialog, IDC_JPEG_QUALITY, EM_SETLIMITTEXT, 3, 0);
    SendDlgItemMessageW(dialog, IDC_JPEG_QUALITY_SLIDER, TBM_SETRANGE, FALSE,
                        MAKELPARAM(static_cast<WORD>(kMinQuality), static_cast<WORD>(kMaxQuality)));
    SendDlgItemMessageW(dialog, IDC_JPEG_QUALITY_SLIDER, TBM_SETPAGESIZE, 0, 10);
    updating_ = true;
    SetDlgItemInt(dialog, IDC_JPEG_QUALITY, quality, FALSE);
    SendDlgItemMessageW(dialog, IDC_JPEG_QUALITY_SLIDER, TBM_SETPOS, TRUE, static_cast<LPARAM>(quality));
    updating_ = false;
}

void JpegOptionsDialog::SliderMoved(HWND dialog)
{
    if (updating_)
        return;
    updating_ = true;
    const auto position = SendDlgItemMessageW(dialog, IDC_JPEG_QUALITY_SLIDER, TBM_GETPOS, 0, 0);
    SetDlgItemInt(dialog, IDC_JPEG_QUALITY, static_cast<UINT>(position), FALSE);
    updating_ = false;
}

void JpegOptionsDialog::TextChanged(HWND dialog)
{
    if (updating_)
        return;
    BOOL valid = FALSE;
    const UINT quality = GetDlgItemInt(dialog, IDC_JPEG_QUALITY, &valid, FALSE);
    if (!valid || quality < kMinQuality || quality > kMaxQuality)
        return; // the slider waits for a number it can show
    updating_ = true;
    SendDlgItemMessageW(dialog, IDC_JPEG_QUALITY_SLIDER, TBM_SETPOS, TRUE, static_cast<LPARAM>(quality));
    updating_ = false;
}

void JpegOptionsDialog::Accept(HWND dialog)
{
    BOOL valid = FALSE;
    const UINT quality = GetDlgItemInt(dialog, IDC_JPEG_QUALITY, &valid, FALSE);
    if (!valid || quality < kMinQuality || quality > kMaxQuality) {
        // As a checked field does: say what is wanted and stay open.
        wchar_t caption[64] = {};
        GetWindowTextW(dialog, caption, 64);
        MessageBoxW(dialog, LoadResourceString(IDS_JPEG_QUALITY_RANGE, resources_).c_str(), caption,
                    MB_OK | MB_ICONEXCLAMATION);
        HWND edit = GetDlgItem(dialog, IDC_JPEG_QUALITY);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return;
    }
    block_.quality = quality;
    block_.flags |= kOptionsAccepted;
    EndDialog(dialog, IDOK);
}
