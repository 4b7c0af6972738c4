#pragma once
// The parts of the list-view control, shared by its source files:
// its state, layout, contents, painting and input. Not for users of the
// control, who include ListView.h.
#include "framework/comctl/CommonControlSupport.h"
#include "framework/comctl/ImageList.h"
#include "framework/comctl/ListView.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace list_view {

constexpr int kTextBuffer = 260;       // the text a display request may fill
constexpr int kDefaultListColumn = 120; // list and small-icon views
constexpr int kEditTimer = 42;
constexpr int kWheelRows = 3;

struct ListCell {
    std::wstring text;
    bool textCallback = false;
    int image = -1;
};

struct ListItem {
    std::vector<ListCell> cells{1}; // cell 0 is the item's label
    int image = -1;
    UINT state = 0;
    LPARAM lParam = 0;
    int indent = 0;
    bool told = false; // the parent has heard of its deletion
};

struct ListState {
    std::vector<ListItem> items; // empty with LVS_OWNERDATA
    int virtualCount = 0;        // the item count with LVS_OWNERDATA
    std::set<int> virtualSelection;
    std::vector<int> columnSubItems; // column -> the sub-item it shows
    HWND header = nullptr;
    HWND editor = nullptr;
    int editItem = -1;
    HIMAGELIST images[3] = {}; // normal, small, state
    HIMAGELIST ownStateImages = nullptr;
    HFONT font = nullptr;
    mutable int textHeight = 0; // of the font, measured once per font
    DWORD exStyle = 0;
    UINT callbackMask = 0;
    COLORREF bkColor = 0;
    COLORREF textColor = 0;
    COLORREF textBkColor = CLR_NONE;
    int focus = -1;
    int mark = -1;
    int originX = 0; // pixels scrolled
    int originY = 0;
    SIZE iconSpacing{0, 0}; // 0: the default
    int listColumnWidth = kDefaultListColumn;
    int hintFrom = -1; // the range last announced by LVN_ODCACHEHINT
    int hintTo = -1;
    bool pressing = false;
    bool pressRight = false; // the right button is pressed, not the left
    int pressItem = -1;
    POINT pressAt{};
    bool editArmed = false;

    ListState() = default;
    ListState(const ListState&) = delete;
    ListState& operator=(const ListState&) = delete;
    ~ListState()
    {
        if (ownStateImages)
            ImageList_Destroy(ownStateImages);
    }
};

inline ListState* StateOf(HWND hwnd) { return StateIn<ListState>(hwnd); }

inline DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
inline DWORD View(HWND hwnd) { return Style(hwnd) & LVS_TYPEMASK; }
inline bool Virtual(HWND hwnd) { return Style(hwnd) & LVS_OWNERDATA; }

inline int Count(HWND hwnd, const ListState& s)
{
    return Virtual(hwnd) ? s.virtualCount : static_cast<int>(s.items.size());
}

inline bool ValidIndex(HWND hwnd, const ListState& s, int i) { return i >= 0 && i < Count(hwnd, s); }

struct Shown {
    std::wstring text;
    int image = -1;
    UINT state = 0;
    LPARAM lParam = 0;
    int indent = 0;
};

struct Paint {
    HWND hwnd;
    ListState* s;
    HDC dc;
    bool focused;
    DWORD view;
};

struct Parts {
    RECT state{}, icon{}, label{}, bounds{};
};

// geometry
int TextHeight(HWND hwnd, const ListState& s);
SIZE ImageSize(HIMAGELIST list);
int RowHeight(HWND hwnd, const ListState& s);
SIZE IconCell(HWND hwnd, const ListState& s);
RECT ItemArea(HWND hwnd, const ListState& s);
int ColumnCount(const ListState& s);
int TotalColumnWidth(const ListState& s);
int PerLine(HWND hwnd, const ListState& s);
SIZE CellSize(HWND hwnd, const ListState& s);
RECT ContentBounds(HWND hwnd, const ListState& s, int i, int perLine, SIZE cell);
RECT ItemBounds(HWND hwnd, const ListState& s, int i);
SIZE ContentSize(HWND hwnd, const ListState& s);
// The first and last items that may show (O(1) in the item count).
std::pair<int, int> VisibleRange(HWND hwnd, const ListState& s);

// item contents
UINT StoredState(HWND hwnd, const ListState& s, int i);
// What an item shows, asked of the parent for callbacks and virtual items;
// false when the parent destroyed the list while answering.
bool Ask(HWND hwnd, ListState* s, int i, int subItem, UINT mask, Shown& out);

// notices
LRESULT NotifyItem(HWND hwnd, UINT code, int i, int subItem, UINT newState, UINT oldState, UINT changed, LPARAM lParam,
                   POINT at = POINT{});
LRESULT NotifyActivate(HWND hwnd, UINT code, int i, int subItem, POINT at);
LPARAM ParamOf(HWND hwnd, const ListState& s, int i);
void InvalidateItem(HWND hwnd, const ListState& s, int i);
bool ChangeState(HWND hwnd, ListState*& s, int i, UINT state, UINT mask);
bool SetState(HWND hwnd, ListState*& s, int i, UINT state, UINT mask);

// scrolling
void PlaceHeader(HWND hwnd, ListState& s);
void UpdateScrollBars(HWND hwnd, ListState& s);
POINT ClampOrigin(HWND hwnd, const ListState& s, POINT origin);
void ScrollTo(HWND hwnd, ListState& s, POINT origin);
void EnsureVisible(HWND hwnd, ListState& s, int i, bool partialOk);

// painting
LRESULT CustomDraw(Paint& p, DWORD stage, const RECT& r, int i, int subItem, UINT itemState, LPARAM param,
                   COLORREF& text, COLORREF& textBk);
RECT ColumnSpan(const Paint& p, int column, const RECT& row);
UINT Justify(HWND header, int column);
void DrawSmallLabel(Paint& p, RECT r, const Shown& shown, bool withImages, bool selected, COLORREF text,
                    COLORREF textBk, UINT justify);
void DrawIconItem(Paint& p, const RECT& r, const Shown& shown, bool selected, COLORREF text, COLORREF textBk);
bool PaintItem(Paint& p, int i, bool notifyItems);
void PaintList(HWND hwnd, HDC dc, const RECT& update);
void OnPaint(HWND hwnd, WPARAM given);

// hit tests
int ItemAt(HWND hwnd, const ListState& s, POINT pt);
Parts PartsOf(HWND hwnd, const ListState& s, int i, int indent);
int HitTest(HWND hwnd, ListState* s, LVHITTESTINFO& info, bool subItems);
BOOL ItemRect(HWND hwnd, ListState* s, int i, RECT* inOut, int subItem);

// item changes
void FillItem(HWND hwnd, ListState* s, LVITEMW& out);
ListCell CellFrom(const LVITEMW& in);
int SortedPlace(HWND hwnd, const ListState& s, const std::wstring& text);
int InsertItem(HWND hwnd, ListState* s, const LVITEMW* in);
BOOL SetItem(HWND hwnd, ListState* s, const LVITEMW* in);
void RemoveIndex(ListState& s, int i);
BOOL DeleteItem(HWND hwnd, ListState* s, int i);
BOOL DeleteAll(HWND hwnd, ListState* s);
void SetVirtualCount(HWND hwnd, ListState& s, int count);
BOOL Sort(HWND hwnd, ListState* s, PFNLVCOMPARE compare, LPARAM sortParam, bool byIndex);

// columns
int InsertColumn(HWND hwnd, ListState* s, int at, const LVCOLUMNW* in);
BOOL ColumnInfo(ListState* s, int column, LVCOLUMNW* io, bool set);
int StringWidth(HWND hwnd, const ListState& s, const std::wstring& text);
int ColumnWidth(const ListState& s, int column);
BOOL SetColumnWidth(HWND hwnd, ListState* s, int column, int width);

// label edit
HWND EditLabel(HWND hwnd, ListState* s, int i);
void EndLabelEdit(HWND hwnd, ListState* s, bool accept);

// input
bool SelectByUser(HWND hwnd, ListState*& s, int target, bool ctrl, bool shift);
bool ToggleCheck(HWND hwnd, ListState*& s, int i);
void OnButtonDown(HWND hwnd, ListState* s, UINT message, WPARAM keys, POINT pt);
void OnMouseMove(HWND hwnd, ListState* s, POINT pt);
void OnButtonUp(HWND hwnd, ListState* s, UINT message, POINT pt);
void OnDoubleClick(HWND hwnd, ListState* s, POINT pt);
int KeyTarget(HWND hwnd, const ListState& s, int start, WPARAM key);
void OnKeyDown(HWND hwnd, ListState* s, WPARAM key);
void OnScroll(HWND hwnd, ListState* s, bool vertical, WORD code);
LRESULT OnHeaderNotice(HWND hwnd, ListState* s, NMHDR* n);
void SetExtendedStyle(HWND hwnd, ListState& s, DWORD mask, DWORD style);
int NextItem(HWND hwnd, const ListState& s, int start, UINT flags);
LRESULT ListMessage(HWND hwnd, ListState* s, UINT message, WPARAM wParam, LPARAM lParam);
void Create(HWND hwnd, ListState& s);
LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace list_view
