#pragma once
// The preview pane of the open-image dialog: one state per thread, so that
// dialogs on different threads never share it.
#include "framework/win/NotifyRecords.h"

#include <memory>
#include <string>

class Image;
class ImageView;

// Items of the preview template 3222.
constexpr int IDC_PREVIEW_CHECK = 3211;
constexpr int IDC_PREVIEW_WIDTH = 3213;
constexpr int IDC_PREVIEW_AREA = 3215;
constexpr int IDC_PREVIEW_HEIGHT = 3217;
constexpr int IDC_PREVIEW_DEPTH = 3218;
constexpr int IDC_PREVIEW_FORMAT = 3220;
constexpr int IDC_EXTRA_CHECK = 3224;

struct OpenPreviewState {
    std::shared_ptr<Image> image;   // the file being previewed
    std::unique_ptr<ImageView> view;
    DWORD extraCheckBox = 0;
    BOOL preview = FALSE;
    SIZE areaSize{0, 0};            // item 3215 when the dialog was ready
    POINT areaCentre{0, 0};
    int option = 0;
    double gamma = 1.0;
    HINSTANCE module = nullptr;
};

OpenPreviewState& CurrentOpenPreview();

// Handles the dialog's notices (selection changed, dialog ready); returns 1.
LRESULT OnOpenDialogNotify(HWND dialog, const NMHDR* notice);
// Places the preview view and item 3215 round the picture, or hides them.
void LayoutOpenPreview(HWND dialog);
