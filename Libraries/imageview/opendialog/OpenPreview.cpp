#include "imageview/opendialog/OpenPreview.h"

#include "commonui/window/WindowHelpers.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Dialog.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/win/FileDialogRecords.h"
#include "framework/win/Styles.h"
#include "imagesource/image/Image.h"
#include "imageview/opendialog/ImageOpenDialog.h"
#include "imageview/view/ImageView.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {


bool SamePathIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(x) == std::towlower(y);
           });
}

// The format code's letters ("JPEG", "PNG"), as the decoders name them.
std::wstring FormatNameOf(std::uint32_t code)
{
    std::wstring name;
    for (int i = 0; i < 4; ++i) {
        const wchar_t c = static_cast<wchar_t>((code >> (8 * i)) & 0xFF);
        if (c > L' ')
            name += c;
    }
    return name;
}

std::wstring PreviewedPath(const OpenPreviewState& state)
{
    if (!state.image)
        return {};
    int nameOnly = 0;
    const wchar_t* path = state.image->GetPath(&nameOnly);
    return path ? path : L"";
}

void ShowImageFacts(HWND dialog, Image& image)
{
    if (image.GetFormatCode() == 0) {
        for (int id : {IDC_PREVIEW_FORMAT, IDC_PREVIEW_WIDTH, IDC_PREVIEW_HEIGHT, IDC_PREVIEW_DEPTH})
            SetDlgItemTextW(dialog, id, L"");
        return;
    }
    const int page = image.GetCurrentPage();
    SetDlgItemTextW(dialog, IDC_PREVIEW_FORMAT, FormatNameOf(image.GetFormatCode()).c_str());
    SetDlgItemTextW(dialog, IDC_PREVIEW_WIDTH, std::to_wstring(image.GetPageWidth(page)).c_str());
    SetDlgItemTextW(dialog, IDC_PREVIEW_HEIGHT, std::to_wstring(image.GetPageHeight(page)).c_str());
    SetDlgItemTextW(dialog, IDC_PREVIEW_DEPTH,
                    (std::to_wstring(image.GetPageBitsPerPixel(page)) + L" bit").c_str());
}

void OnSelectionChanged(HWND dialog, OpenPreviewState& state)
{
    wchar_t buffer[261] = {};
    SendMessageW(GetParent(dialog), CDM_GETFILEPATH, 260, reinterpret_cast<LPARAM>(buffer));
    std::wstring path = buffer;
    if (!path.empty() && path.front() == L'"') {
        path.erase(std::remove(path.begin(), path.end(), L'"'), path.end());
    }
    if (state.image && SamePathIgnoringCase(path, PreviewedPath(state)))
        return;
    if (state.view) {
        state.view->SetImage(nullptr, 0, -1);
        ShowWindow(state.view->GetWindow(), SW_HIDE);
    }
    UpdateWindow(GetDlgItem(dialog, IDC_PREVIEW_AREA));
    state.image = path.empty() ? nullptr : MakeImageForPath(path);
    if (state.image) {
        state.image->EnsureOpen();
        ShowImageFacts(dialog, *state.image);  // empty texts when it did not open
    }
    LayoutOpenPreview(dialog);
    if (state.view && state.image)
        ShowWindow(state.view->GetWindow(), SW_SHOW);
}

void OnDialogReady(HWND dialog, OpenPreviewState& state)
{
    HWND common = GetParent(dialog);
    CenterWindowOnParent(common, GetParent(common));
    RECT area{};
    HWND item = GetDlgItem(dialog, IDC_PREVIEW_AREA);
    GetWindowRect(item, &area);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
    state.areaSize = SIZE{area.right - area.left, area.bottom - area.top};
    state.areaCentre = POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    LayoutOpenPreview(dialog);
}

} // namespace

OpenPreviewState& CurrentOpenPreview()
{
    thread_local OpenPreviewState state;
    return state;
}

LRESULT OnOpenDialogNotify(HWND dialog, const NMHDR* notice)
{
    if (!notice)
        return 1;
    OpenPreviewState& state = CurrentOpenPreview();
    if (notice->code == CDN_SELCHANGE)
        OnSelectionChanged(dialog, state);
    else if (notice->code == CDN_INITDONE)
        OnDialogReady(dialog, state);
    return 1;
}

void LayoutOpenPreview(HWND dialog)
{
    OpenPreviewState& state = CurrentOpenPreview();
    HWND item = GetDlgItem(dialog, IDC_PREVIEW_AREA);
    const bool checked = IsDlgButtonChecked(dialog, IDC_PREVIEW_CHECK) == BST_CHECKED;
    if (state.view) {
        state.view->SetGamma(state.gamma);
        state.view->SetImage(nullptr, 0, -1);
        if (state.image && checked) {
            state.view->SetImage(state.image, 0, -1);
            state.view->SetPage(0);
            state.view->FitToSize(state.areaSize.cx, state.areaSize.cy);
            state.view->DecodeLines(0, true);
            state.view->StartDecodeThread(2, -1);
        }
    }
    // The picture as the view shows it: the page fitted into the area,
    // never enlarged.
    const int page = state.image ? state.image->GetCurrentPage() : 0;
    int pictureWidth = state.image ? state.image->GetPageWidth(page) : 0;
    int pictureHeight = state.image ? state.image->GetPageHeight(page) : 0;
    if (pictureWidth > 0 && pictureHeight > 0) {
        const double scale = std::min({1.0, static_cast<double>(state.areaSize.cx) / pictureWidth,
                                       static_cast<double>(state.areaSize.cy) / pictureHeight});
        pictureWidth = std::max(1, static_cast<int>(pictureWidth * scale));
        pictureHeight = std::max(1, static_cast<int>(pictureHeight * scale));
    }
    if (!state.image || pictureWidth <= 0 || !checked || !item) {
        if (item)
            ShowWindow(item, SW_HIDE);
        return;
    }
    const int w = std::min<int>(state.areaSize.cx, pictureWidth);
    const int h = std::min<int>(state.areaSize.cy, pictureHeight);
    SetWindowPos(item, nullptr, state.areaCentre.x - w / 2 - 1, state.areaCentre.y - h / 2 - 1, w + 2, h + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(item, SW_SHOW);
    if (state.view)
        SetWindowPos(state.view->GetWindow(), nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}
