#pragma once
// The program's registered window messages. Each number is obtained by
// name once, during static initialisation, so it is set before the first
// window exists and message maps can read it when they are searched
// (ON_REGISTERED_MESSAGE). The same name always gives the same number.
//
// Unless noted, a message is sent, its handler returns 0, and parameters
// given as 0 carry nothing.
#include "framework/win/WinDefs.h"

namespace zvk {

// Dashboard: posted by the date-and-file-count panel to its parent and
// relayed to the statistics view; 0, 0.
extern const UINT WM_DATE_RESOLUTION_CHANGED;   // "WM_DATE_RESOLUTION_CHANGED"
extern const UINT WM_DATE_COUNTS_PREV;          // "WM_DATE_COUNTS_PREV"
extern const UINT WM_DATE_COUNTS_NEXT;          // "WM_DATE_COUNTS_NEXT"
// Posted by the statistics view's loading to the view when a page's data is
// ready; 0, 0.
extern const UINT WM_SHOW_OVERVIEW_PAGE;        // "WM_SHOW_OVERVIEW_PAGE"
extern const UINT WM_SHOW_DATABASE_PAGE;        // "WM_SHOW_DATABASE_PAGE"
extern const UINT WM_SHOW_CAMERA_PAGE;          // "WM_SHOW_CAMERA_PAGE"
extern const UINT WM_SHOW_FILES_PAGE;           // "WM_SHOW_FILES_PAGE"

// Browsing, viewing and comparing.
extern const UINT WM_SHELL_GET_DRAG_IMAGE;      // "ShellGetDragImage"; lParam: the drag-image record
extern const UINT WM_COMPARATOR_NOTIFICATION;   // "ZVK_COMPARATOR_NOTIFICATION"; posted, wParam 1 shown / 0 destroyed
extern const UINT WM_ON_SHOW_CONTROLBAR;        // "ZVK_ON_SHOW_CONTROLBAR"; wParam: the bar; lParam: shown
extern const UINT WM_COLLAPSE_EXPAND_FILMSTRIP; // "ID_COLLAPSE_EXPAND_FILMSTRIP"; wParam: 1 when checked
extern const UINT WM_COLLAPSE_EXPAND_STATE;     // "ID_COLLAPSE_EXPAND_STATE"; answers 1 when collapsed
extern const UINT WM_ZOOM_STATIC_UPDATE;        // "ZoomStaticUpdate"; posted to self

// Quick popups and the properties pane; wParam 0 inside / 1 outside or
// Escape; lParam: the record of the item the popup was opened for.
extern const UINT WM_LABEL_CHANGED;             // "LABEL_CHANGED"
extern const UINT WM_RATING_CHANGED;            // "RATING_CHANGED"

// Import.
extern const UINT WM_IMPORT_FLC_ITEM_SELECTION_CHANGED; // "IMPORT_FLC_ITEM_SELECTION_CHANGED"; posted to self
extern const UINT WM_IMPORT_INFO_PROGRESS_CHANGED;      // "IMPORT_INFO_PROGRESS_CHANGED"; posted to self
extern const UINT WM_IMPORT_IMPORT_COMPLETE;            // "IMPORT_IMPORT_COMPLETE"; posted to self
extern const UINT WM_IMPORT_THUMBNAIL_SIZE_CHANGED;     // "Pixory.ImportDialog.ThumbnailSizeChanged"; posted; width, height

// Control library and edit-mode dialogs.
extern const UINT WM_MOUSE_BUTTON_ENTER;        // "ZVK_MOUSE_BUTTON_ENTER"; wParam: the button
extern const UINT WM_MOUSE_BUTTON_LEAVE;        // "ZVK_MOUSE_BUTTON_LEAVE"; wParam: the button
extern const UINT WM_COLOR_PICKER_CHANGED;      // "ZVK_COLOR_PICKER_CHANGED"; wParam: the colour
extern const UINT WM_COLOR_BUTTON_CHANGED;      // "ZVK_COLOR_BUTTON_CHANGED"; wParam: the colour; lParam: the button
extern const UINT WM_XLISTCTRL_CHECKBOX_CLICKED; // "WM_XLISTCTRL_CHECKBOX_CLICKED"; row, column
extern const UINT WM_XLISTCTRL_COMBO_SELECTION;  // "WM_XLISTCTRL_COMBO_SELECTION"; row, column
extern const UINT WM_XCOMBOLIST_VK_RETURN;       // "WM_XCOMBOLIST_VK_RETURN"
extern const UINT WM_XCOMBOLIST_LBUTTONUP;       // "WM_XCOMBOLIST_LBUTTONUP"
extern const UINT WM_XCOMBOLIST_VK_ESCAPE;       // "WM_XCOMBOLIST_VK_ESCAPE"
extern const UINT WM_XCOMBOLIST_KEYDOWN;         // "WM_XCOMBOLIST_KEYDOWN"

// Theme editor.
extern const UINT WM_THEME_EDITOR_UPDATE_APPLY;      // "ZVK_THEME_EDITOR_UPDATE_APPLY"
extern const UINT WM_THEME_EDITOR_UPDATE_THEME;      // "ZVK_THEME_EDITOR_UPDATE_THEME"
extern const UINT WM_THEME_EDITOR_APPLY;             // "ZVK_THEME_EDITOR_APPLY"
extern const UINT WM_THEME_EDITOR_DISCARD;           // "ZVK_THEME_EDITOR_DISCARD"
extern const UINT WM_THEME_EDITOR_CHANGE_SELECTION;  // "ZVK_THEME_EDITOR_CHANGE_SELECTION"
extern const UINT WM_THEME_EDITOR_FINISH;            // "ZVK_THEME_EDITOR_FINISH"; registered, never sent

} // namespace zvk
