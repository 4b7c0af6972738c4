#include "commonui/messages/RegisteredMessages.h"

#include "framework/user/Messaging.h"

// Initialised dynamically in this file alone; the registry of names is a
// function-local table, so the order against other files does not matter.
namespace zvk {

const UINT WM_DATE_RESOLUTION_CHANGED = RegisterWindowMessageW(L"WM_DATE_RESOLUTION_CHANGED");
const UINT WM_DATE_COUNTS_PREV = RegisterWindowMessageW(L"WM_DATE_COUNTS_PREV");
const UINT WM_DATE_COUNTS_NEXT = RegisterWindowMessageW(L"WM_DATE_COUNTS_NEXT");
const UINT WM_SHOW_OVERVIEW_PAGE = RegisterWindowMessageW(L"WM_SHOW_OVERVIEW_PAGE");
const UINT WM_SHOW_DATABASE_PAGE = RegisterWindowMessageW(L"WM_SHOW_DATABASE_PAGE");
const UINT WM_SHOW_CAMERA_PAGE = RegisterWindowMessageW(L"WM_SHOW_CAMERA_PAGE");
const UINT WM_SHOW_FILES_PAGE = RegisterWindowMessageW(L"WM_SHOW_FILES_PAGE");
const UINT WM_SHELL_GET_DRAG_IMAGE = RegisterWindowMessageW(L"ShellGetDragImage");
const UINT WM_COMPARATOR_NOTIFICATION = RegisterWindowMessageW(L"ZVK_COMPARATOR_NOTIFICATION");
const UINT WM_ON_SHOW_CONTROLBAR = RegisterWindowMessageW(L"ZVK_ON_SHOW_CONTROLBAR");
const UINT WM_COLLAPSE_EXPAND_FILMSTRIP = RegisterWindowMessageW(L"ID_COLLAPSE_EXPAND_FILMSTRIP");
const UINT WM_COLLAPSE_EXPAND_STATE = RegisterWindowMessageW(L"ID_COLLAPSE_EXPAND_STATE");
const UINT WM_ZOOM_STATIC_UPDATE = RegisterWindowMessageW(L"ZoomStaticUpdate");
const UINT WM_LABEL_CHANGED = RegisterWindowMessageW(L"LABEL_CHANGED");
const UINT WM_RATING_CHANGED = RegisterWindowMessageW(L"RATING_CHANGED");
const UINT WM_IMPORT_FLC_ITEM_SELECTION_CHANGED = RegisterWindowMessageW(L"IMPORT_FLC_ITEM_SELECTION_CHANGED");
const UINT WM_IMPORT_INFO_PROGRESS_CHANGED = RegisterWindowMessageW(L"IMPORT_INFO_PROGRESS_CHANGED");
const UINT WM_IMPORT_IMPORT_COMPLETE = RegisterWindowMessageW(L"IMPORT_IMPORT_COMPLETE");
const UINT WM_IMPORT_THUMBNAIL_SIZE_CHANGED = RegisterWindowMessageW(L"Pixory.ImportDialog.ThumbnailSizeChanged");
const UINT WM_MOUSE_BUTTON_ENTER = RegisterWindowMessageW(L"ZVK_MOUSE_BUTTON_ENTER");
const UINT WM_MOUSE_BUTTON_LEAVE = RegisterWindowMessageW(L"ZVK_MOUSE_BUTTON_LEAVE");
const UINT WM_COLOR_PICKER_CHANGED = RegisterWindowMessageW(L"ZVK_COLOR_PICKER_CHANGED");
const UINT WM_COLOR_BUTTON_CHANGED = RegisterWindowMessageW(L"ZVK_COLOR_BUTTON_CHANGED");
const UINT WM_XLISTCTRL_CHECKBOX_CLICKED = RegisterWindowMessageW(L"WM_XLISTCTRL_CHECKBOX_CLICKED");
const UINT WM_XLISTCTRL_COMBO_SELECTION = RegisterWindowMessageW(L"WM_XLISTCTRL_COMBO_SELECTION");
const UINT WM_XCOMBOLIST_VK_RETURN = RegisterWindowMessageW(L"WM_XCOMBOLIST_VK_RETURN");
const UINT WM_XCOMBOLIST_LBUTTONUP = RegisterWindowMessageW(L"WM_XCOMBOLIST_LBUTTONUP");
const UINT WM_XCOMBOLIST_VK_ESCAPE = RegisterWindowMessageW(L"WM_XCOMBOLIST_VK_ESCAPE");
const UINT WM_XCOMBOLIST_KEYDOWN = RegisterWindowMessageW(L"WM_XCOMBOLIST_KEYDOWN");
const UINT WM_THEME_EDITOR_UPDATE_APPLY = RegisterWindowMessageW(L"ZVK_THEME_EDITOR_UPDATE_APPLY");
const UINT WM_THEME_EDITOR_UPDATE_THEME = RegisterWindowMessageW(L"ZVK_THEME_EDITOR_UPDATE_THEME");
const UINT WM_THEME_EDITOR_APPLY = RegisterWindowMessageW(L"ZVK_THEME_EDITOR_APPLY");
const UINT WM_THEME_EDITOR_DISCARD = RegisterWindowMessageW(L"ZVK_THEME_EDITOR_DISCARD");
const UINT WM_THEME_EDITOR_CHANGE_SELECTION = RegisterWindowMessageW(L"ZVK_THEME_EDITOR_CHANGE_SELECTION");
const UINT WM_THEME_EDITOR_FINISH = RegisterWindowMessageW(L"ZVK_THEME_EDITOR_FINISH");

} // namespace zvk
