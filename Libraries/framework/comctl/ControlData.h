#pragma once
// State shared by the basic controls, kept in each control's window extra
// bytes, and the helpers they share.
#include "framework/comctl/Controls.h"
#include "framework/win/WindowRecords.h"

#include <string>
#include <utility>
#include <vector>

struct ControlData {
    HFONT font = nullptr;
    HICON icon = nullptr; // of an icon static
    WPARAM check = 0;
    bool pushed = false;
    bool focused = false;
    bool tracking = false;
    // Edit
    size_t limit = 30000;
    DWORD selStart = 0;
    DWORD selEnd = 0;
    bool syncing = false; // code is setting the widget's text
    // List box, combo box
    std::vector<std::pair<std::wstring, LPARAM>> items;
    int current = -1;
    HWND comboEdit = nullptr; // the edit part of a combo box
    HWND comboList = nullptr; // the "ComboLBox" window of a drop-down combo box
    int itemHeight = 0;       // of an owner-drawn combo box's list items
    int minVisible = 0;       // CB_SETMINVISIBLE; 0 until set
    int dropHeight = 0;       // the list's height the template gave
    int droppedWidth = 0;     // CB_SETDROPPEDWIDTH; 0 until set
    int fieldHeight = 0;      // CB_SETITEMHEIGHT of the selection field; 0 until set
    std::vector<int> itemHeights; // one per item, of variable-height items (0: not measured yet)
    // Progress bar
    int low = 0;
    int high = 100;
    int position = 0;
    int step = 10;
    // Up-down control (low: lower end, high: upper end)
    HWND buddy = nullptr;
    int pressed = 0; // +1 or -1 while an arrow is held
    // Scroll bar
    SCROLLINFO scroll{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
};

constexpr int kControlExtraBytes = 8;

// Creates the state at WM_NCCREATE and frees it at WM_NCDESTROY; null
// outside a control's lifetime.
ControlData* DataOf(HWND hwnd);
void AttachData(HWND hwnd);
void FreeData(HWND hwnd);

// Sends WM_COMMAND with the code to the parent.
void NotifyParent(HWND hwnd, WORD code);
// The background brush the parent picks (WM_CTLCOLOR*), else the button face.
HBRUSH ParentBrush(HWND hwnd, HDC dc, UINT ctlColorMessage);
// A control whose Qt widget paints itself answers WM_PAINT by validating
// its area.
void ValidateWithoutPainting(HWND hwnd);
// Selects the control's font (or the dialog default) and returns the old one.
HGDIOBJ SelectControlFont(HWND hwnd, HDC dc);
// Messages every control handles the same way (fonts, state lifetime);
// true when handled, with the answer in *result.
bool HandleCommonControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
