#include "commonui/messages/RegisteredMessages.h"

#include "framework/user/Messaging.h"

#include <gtest/gtest.h>

#include <set>

TEST(RegisteredMessages, EachNameHasOneNumberInTheRegisteredRange)
{
    const UINT all[] = {
        zvk::WM_DATE_RESOLUTION_CHANGED, zvk::WM_DATE_COUNTS_PREV, zvk::WM_DATE_COUNTS_NEXT,
        zvk::WM_SHOW_OVERVIEW_PAGE, zvk::WM_SHOW_DATABASE_PAGE, zvk::WM_SHOW_CAMERA_PAGE, zvk::WM_SHOW_FILES_PAGE,
        zvk::WM_SHELL_GET_DRAG_IMAGE, zvk::WM_COMPARATOR_NOTIFICATION, zvk::WM_ON_SHOW_CONTROLBAR,
        zvk::WM_COLLAPSE_EXPAND_FILMSTRIP, zvk::WM_COLLAPSE_EXPAND_STATE, zvk::WM_ZOOM_STATIC_UPDATE,
        zvk::WM_LABEL_CHANGED, zvk::WM_RATING_CHANGED, zvk::WM_IMPORT_FLC_ITEM_SELECTION_CHANGED,
        zvk::WM_IMPORT_INFO_PROGRESS_CHANGED, zvk::WM_IMPORT_IMPORT_COMPLETE, zvk::WM_IMPORT_THUMBNAIL_SIZE_CHANGED,
        zvk::WM_MOUSE_BUTTON_ENTER, zvk::WM_MOUSE_BUTTON_LEAVE, zvk::WM_COLOR_PICKER_CHANGED,
        zvk::WM_COLOR_BUTTON_CHANGED, zvk::WM_XLISTCTRL_CHECKBOX_CLICKED, zvk::WM_XLISTCTRL_COMBO_SELECTION,
        zvk::WM_XCOMBOLIST_VK_RETURN, zvk::WM_XCOMBOLIST_LBUTTONUP, zvk::WM_XCOMBOLIST_VK_ESCAPE,
        zvk::WM_XCOMBOLIST_KEYDOWN, zvk::WM_THEME_EDITOR_UPDATE_APPLY, zvk::WM_THEME_EDITOR_UPDATE_THEME,
        zvk::WM_THEME_EDITOR_APPLY, zvk::WM_THEME_EDITOR_DISCARD, zvk::WM_THEME_EDITOR_CHANGE_SELECTION,
        zvk::WM_THEME_EDITOR_FINISH,
    };
    std::set<UINT> distinct;
    for (UINT number : all) {
        EXPECT_GE(number, 0xC000u);
        EXPECT_LE(number, 0xFFFFu);
        distinct.insert(number);
    }
    EXPECT_EQ(distinct.size(), std::size(all));
    // Registering a name again, as a second list control does, gives the same number.
    EXPECT_EQ(RegisterWindowMessageW(L"ShellGetDragImage"), zvk::WM_SHELL_GET_DRAG_IMAGE);
    EXPECT_EQ(RegisterWindowMessageW(L"Pixory.ImportDialog.ThumbnailSizeChanged"),
              zvk::WM_IMPORT_THUMBNAIL_SIZE_CHANGED);
}
