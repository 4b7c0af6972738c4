#include "framework/comctl/ComboDropDown.h"
#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/Messaging.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

static bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b);

namespace {

constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_DOWN = 0x28;
constexpr int kItemHeight = 16;

// The string-list messages that list boxes and combo boxes share; the
// combo box's numbers map onto the list box's.
// Where a sorted list puts a new string: after the strings that sort
// before it or equal it, ignoring case.
int SortedPosition(const ControlData& d, const std::wstring& text)
{
    const auto lower = [](wchar_t c) { return std::towlower(static_cast<wint_t>(c)); };
    const auto it = std::upper_bound(d.items.begin(), d.items.end(), text, [&](const std::wstring& a, const auto& item) {
        return std::lexicographical_compare(a.begin(), a.end(), item.first.begin(), item.first.end(),
                                            [&](wchar_t x, wchar_t y) { return lower(x) < lower(y); });
    });
    return static_cast<int>(it - d.items.begin());
}

// How a list keeps its items. `sorted`: LB_ADDSTRING keeps the list in
// order (LB_INSERTSTRING puts an item where it is told, as on Windows).
// Without `strings` (owner-drawn without LBS_HASSTRINGS or CBS_HASSTRINGS)
// an item is the caller's value, never read as text, and the owner orders
// the items (WM_COMPAREITEM).
struct ListKind {
    bool sorted = false;
    bool strings = true;
};

ListKind ListKindOf(HWND hwnd, bool combo)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    if (combo)
        return {(style & CBS_SORT) != 0,
                !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS)};
    return {(style & LBS_SORT) != 0, !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS)};
}

// Where the owner puts a new value among the others: after those it orders
// before the value or with it. -1 when the owner destroyed the list while
// answering.
int ComparedPosition(HWND hwnd, LPARAM value)
{
    HWND parent = GetParent(hwnd);
    const bool combo = ClassNameOf(hwnd) == L"ComboBox";
    int at = 0;
    for (;;) {
        ControlData* d = IsWindow(hwnd) ? DataOf(hwnd) : nullptr;
        if (!d)
            return -1;
        if (at >= static_cast<int>(d->items.size()) || !parent)
            return at;
        COMPAREITEMSTRUCT compare{combo ? ODT_COMBOBOX : ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), hwnd,
                                  static_cast<UINT>(-1), static_cast<ULONG_PTR>(value), static_cast<UINT>(at),
                                  static_cast<ULONG_PTR>(d->items[static_cast<size_t>(at)].second), 0};
        if (SendMessageW(parent, WM_COMPAREITEM, compare.CtlID, reinterpret_cast<LPARAM>(&compare)) < 0)
            return IsWindow(hwnd) ? at : -1;
        ++at;
    }
}

bool HandleListMessage(HWND hwnd, ControlData& d, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                       ListKind kind)
{
    const auto count = static_cast<int>(d.items.size());
    auto validIndex = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        std::wstring text = kind.strings && lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        const LPARAM data = kind.strings ? 0 : lParam;
        int at = message == LB_ADDSTRING || static_cast<int>(wParam) < 0 ? count : static_cast<int>(wParam);
        if (message == LB_ADDSTRING && kind.sorted) {
            if (kind.strings) {
                at = SortedPosition(d, text);
            } else {
                at = ComparedPosition(hwnd, lParam);
                if (at < 0) {
                    *result = LB_ERR; // the list is gone
                    return true;
                }
            }
        }
        // The owner may have changed the list while it compared.
        if (at > static_cast<int>(d.items.size())) {
            *result = LB_ERR;
            return true;
        }
        d.items.insert(d.items.begin() + at, {std::move(text), data});
        d.itemHeights.resize(d.items.size() - 1);
        d.itemHeights.insert(d.itemHeights.begin() + at, 0);
        if (d.current >= at)
            ++d.current;
        *result = at;
        break;
    }
    case LB_DELETESTRING:
        if (!validIndex(wParam)) {
            *result = LB_ERR;
            return true;
        }
        d.items.erase(d.items.begin() + static_cast<int>(wParam));
        if (static_cast<size_t>(wParam) < d.itemHeights.size())
            d.itemHeights.erase(d.itemHeights.begin() + static_cast<int>(wParam));
        if (d.current == static_cast<int>(wParam))
            d.current = -1;
        else if (d.current > static_cast<int>(wParam))
            --d.current;
        *result = static_cast<LRESULT>(d.items.size());
        break;
    case LB_RESETCONTENT:
        d.items.clear();
        d.itemHeights.clear();
        d.current = -1;
        *result = 0;
        break;
    case LB_GETCOUNT:
        *result = count;
        return true;
    case LB_SETCURSEL:
        d.current = validIndex(wParam) ? static_cast<int>(wParam) : -1;
        *result = d.current < 0 && static_cast<int>(wParam) != -1 ? LB_ERR : d.current;
        break;
    case LB_GETCURSEL:
        *result = d.current;
        return true;
    case LB_GETTEXTLEN:
        if (!kind.strings) {
            *result = validIndex(wParam) ? static_cast<LRESULT>(sizeof(ULONG_PTR)) : LB_ERR;
            return true;
        }
        *result = validIndex(wParam) ? static_cast<LRESULT>(d.items[wParam].first.size()) : LB_ERR;
        return true;
    case LB_GETTEXT: {
        if (!validIndex(wParam) || !lParam) {
            *result = LB_ERR;
            return true;
        }
        if (!kind.strings) {
            // A list without strings gives the item's value.
            const auto value = static_cast<ULONG_PTR>(d.items[wParam].second);
            std::memcpy(reinterpret_cast<void*>(lParam), &value, sizeof value);
            *result = static_cast<LRESULT>(sizeof value);
            return true;
        }
        const std::wstring& text = d.items[wParam].first;
        std::copy(text.begin(), text.end(), reinterpret_cast<wchar_t*>(lParam));
        reinterpret_cast<wchar_t*>(lParam)[text.size()] = L'\0';
        *result = static_cast<LRESULT>(text.size());
        return true;
    }
    case LB_GETITEMDATA:
        *result = validIndex(wParam) ? d.items[wParam].second : LB_ERR;
        return true;
    case LB_SETITEMDATA:
        if (!validIndex(wParam)) {
            *result = LB_ERR;
            return true;
        }
        d.items[wParam].second = lParam;
        *result = 0;
        return true;
    case LB_FINDSTRINGEXACT: {
        const std::wstring wanted = kind.strings && lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        const int start = static_cast<int>(wParam) < 0 ? 0 : static_cast<int>(wParam) + 1;
        *result = LB_ERR;
        for (int k = 0; k < count; ++k) {
            const int i = (start + k) % std::max(count, 1);
            const auto& item = d.items[static_cast<size_t>(i)];
            if (kind.strings ? SameTextIgnoringCase(item.first, wanted) : item.second == lParam) {
                *result = i;
                break;
            }
        }
        return true;
    }
    default:
        return false;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

UINT ListMessageOfCombo(UINT message)
{
    switch (message) {
    case CB_ADDSTRING:
        return LB_ADDSTRING;
    case CB_INSERTSTRING:
        return LB_INSERTSTRING;
    case CB_DELETESTRING:
        return LB_DELETESTRING;
    case CB_RESETCONTENT:
        return LB_RESETCONTENT;
    case CB_GETCOUNT:
        return LB_GETCOUNT;
    case CB_SETCURSEL:
        return LB_SETCURSEL;
    case CB_GETCURSEL:
        return LB_GETCURSEL;
    case CB_GETLBTEXT:
        return LB_GETTEXT;
    case CB_GETLBTEXTLEN:
        return LB_GETTEXTLEN;
    case CB_GETITEMDATA:
        return LB_GETITEMDATA;
    case CB_SETITEMDATA:
        return LB_SETITEMDATA;
    case CB_FINDSTRINGEXACT:
        return LB_FINDSTRINGEXACT;
    default:
        return 0;
    }
}

bool IsOwnerDrawn(HWND hwnd);
void DrawOwnerItem(HWND hwnd, HDC dc, int index, const RECT& rect, UINT state);

void PaintList(HWND hwnd, bool combo)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    ControlData* d = DataOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, ParentBrush(hwnd, dc, combo ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX));
    HGDIOBJ oldFont = SelectControlFont(hwnd, dc);
    SetBkMode(dc, TRANSPARENT);
    if (combo) {
        RECT text{r.left + 3, r.top, r.right - 18, r.bottom};
        if (d && IsOwnerDrawn(hwnd))
            DrawOwnerItem(hwnd, dc, d->current, RECT{r.left + 1, r.top + 1, r.right - 18, r.bottom - 1},
                          ODS_COMBOBOXEDIT | (GetFocus() == hwnd ? ODS_FOCUS : 0u));
        else if (d && d->current >= 0)
            DrawTextW(dc, d->items[static_cast<size_t>(d->current)].first.c_str(), -1, &text,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        RECT button{r.right - 17, r.top, r.right, r.bottom};
        FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
        const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
        for (int i = 0; i < 4; ++i) {
            MoveToEx(dc, cx - 3 + i, cy - 2 + i, nullptr);
            LineTo(dc, cx + 4 - i, cy - 2 + i);
        }
    } else if (d) {
        for (size_t i = 0; i < d->items.size(); ++i) {
            RECT row{r.left, r.top + static_cast<LONG>(i) * kItemHeight, r.right, r.top + static_cast<LONG>(i + 1) * kItemHeight};
            if (row.top >= r.bottom)
                break;
            const bool selected = static_cast<int>(i) == d->current;
            if (selected)
                FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            row.left += 2;
            DrawTextW(dc, d->items[i].first.c_str(), -1, &row, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

// Arrow keys move the selection and tell the parent.
bool MoveSelection(HWND hwnd, ControlData& d, WPARAM key, WORD notice)
{
    if (key != VK_UP && key != VK_DOWN)
        return false;
    const int count = static_cast<int>(d.items.size());
    if (count == 0)
        return true;
    const int next = std::clamp(d.current + (key == VK_DOWN ? 1 : -1), 0, count - 1);
    if (next != d.current) {
        d.current = next;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, notice);
    }
    return true;
}

} // namespace

static bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    ControlData* d = DataOf(hwnd);
    if (d && HandleListMessage(hwnd, *d, message, wParam, lParam, &result, ListKindOf(hwnd, false)))
        return result;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        if (d)
            MoveSelection(hwnd, *d, wParam, LBN_SELCHANGE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (d) {
            const int index = GET_Y_LPARAM(lParam) / kItemHeight;
            if (index >= 0 && index < static_cast<int>(d->items.size()) && index != d->current) {
                d->current = index;
                InvalidateRect(hwnd, nullptr, TRUE);
                if (GetWindowLongW(hwnd, GWL_STYLE) & LBS_NOTIFY)
                    NotifyParent(hwnd, LBN_SELCHANGE);
            }
        }
        return 0;
    case WM_PAINT:
        PaintList(hwnd, false);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

namespace {

constexpr LONG kDropButtonWidth = 17;

bool IsOwnerDrawn(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }
bool HasVariableHeights(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE) & CBS_OWNERDRAWVARIABLE; }

// Asks the owner for the height of a variable-height item and keeps it;
// false when the owner destroyed the combo box meanwhile.
bool MeasureItem(HWND hwnd, int index)
{
    ControlData* d = DataOf(hwnd);
    if (!d || index < 0 || index >= static_cast<int>(d->items.size()))
        return true;
    MEASUREITEMSTRUCT measure{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), 0,
                              static_cast<UINT>(std::max(d->itemHeight, 1)),
                              static_cast<ULONG_PTR>(d->items[static_cast<size_t>(index)].second)};
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    d = IsWindow(hwnd) ? DataOf(hwnd) : nullptr;
    if (!d)
        return false;
    d->itemHeights.resize(d->items.size());
    if (index < static_cast<int>(d->itemHeights.size()))
        d->itemHeights[static_cast<size_t>(index)] = std::clamp<int>(static_cast<int>(measure.itemHeight), 1, 255);
    return true;
}

// The heights of variable-height items, measuring those not measured yet;
// empty when the owner destroyed the combo box meanwhile.
std::vector<int> HeightsOfItems(HWND hwnd)
{
    for (size_t i = 0;; ++i) {
        ControlData* d = IsWindow(hwnd) ? DataOf(hwnd) : nullptr;
        if (!d)
            return {};
        d->itemHeights.resize(d->items.size());
        if (i >= d->items.size())
            return d->itemHeights;
        if (d->itemHeights[i] == 0 && !MeasureItem(hwnd, static_cast<int>(i)))
            return {};
    }
}

// The owner gives the height of the items it draws.
void MeasureItems(HWND hwnd, ControlData& d)
{
    MEASUREITEMSTRUCT measure{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0, kItemHeight, 0};
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    d.itemHeight = std::max<int>(static_cast<int>(measure.itemHeight), 1);
}

void DrawOwnerItem(HWND hwnd, HDC dc, int index, const RECT& rect, UINT state)
{
    const ControlData* d = DataOf(hwnd);
    const bool valid = d && index >= 0 && index < static_cast<int>(d->items.size());
    DRAWITEMSTRUCT draw{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(valid ? index : -1),
                        ODA_DRAWENTIRE, state, hwnd, dc, rect,
                        valid ? static_cast<ULONG_PTR>(d->items[static_cast<size_t>(index)].second) : 0};
    if (HWND parent = GetParent(hwnd)) {
        const int saved = SaveDC(dc);
        SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        RestoreDC(dc, saved);
    }
}

// A picture of one list item as the owner draws it, for the drop-down list.
QImage PictureOfItem(HWND hwnd, int index, QSize size, bool selected)
{
    if (size.isEmpty() || !IsWindow(hwnd))
        return QImage();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.width();
    info.bmiHeader.biHeight = -size.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
    if (!bitmap || !bits)
        return QImage();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectControlFont(hwnd, dc);
    const RECT rect{0, 0, size.width(), size.height()};
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    DrawOwnerItem(hwnd, dc, index, rect, selected ? ODS_SELECTED : 0u);
    const QImage picture =
        QImage(static_cast<const uchar*>(bits), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32).copy();
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}
constexpr WPARAM VK_F4 = 0x73;

DWORD ComboType(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & 0x3; }

// A template gives a combo box's height with its list dropped; the window
// itself is as tall as its selection field.
void FitToSelectionField(HWND hwnd)
{
    if (ComboType(hwnd) == CBS_SIMPLE)
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectControlFont(hwnd, dc);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    RECT r;
    GetWindowRect(hwnd, &r);
    const LONG field = std::max<LONG>(tm.tmHeight + 8, 20);
    if (ControlData* d = DataOf(hwnd))
        d->dropHeight = std::max<LONG>(r.bottom - r.top - field, 0);
    if (r.bottom - r.top > field)
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The edit part covers the combo box but for the drop button.
void PlaceComboEdit(HWND hwnd, const ControlData& d)
{
    if (!d.comboEdit)
        return;
    RECT r;
    GetClientRect(hwnd, &r);
    const LONG right = ComboType(hwnd) == CBS_SIMPLE ? r.right : r.right - kDropButtonWidth;
    MoveWindow(d.comboEdit, 1, 1, std::max<LONG>(right - 2, 0), std::max<LONG>(r.bottom - 2, 0), TRUE);
}

const wchar_t* const kComboOfListProp = L"zvkComboOfList";

// The list window of a drop-down combo box, owned by it and dying with it.
void CreateComboList(HWND hwnd, ControlData& d)
{
    if (ComboType(hwnd) == CBS_SIMPLE)
        return;
    d.comboList = CreateWindowExW(WS_EX_TOOLWINDOW, L"ComboLBox", L"", WS_POPUP | WS_BORDER | WS_VSCROLL, 0, 0, 0, 0,
                                  hwnd, nullptr, nullptr, nullptr);
    // The owner of a pop-up is the combo box's top-level window; the list
    // keeps its combo box in a property.
    if (d.comboList)
        SetPropW(d.comboList, kComboOfListProp, hwnd);
}

void CreateComboEdit(HWND hwnd, ControlData& d)
{
    const DWORD type = ComboType(hwnd);
    if (type != CBS_SIMPLE && type != CBS_DROPDOWN)
        return;
    d.comboEdit = CreateWindowExW(0, L"Edit", WindowTextOf(hwnd).c_str(),
                                  WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboEditId)), nullptr, nullptr);
    PlaceComboEdit(hwnd, d);
}

// Shows the current item in the edit part without an edit notice.
void ShowCurrentInEdit(ControlData& d)
{
    if (!d.comboEdit || !IsWindow(d.comboEdit))
        return;
    const std::wstring text = d.current >= 0 ? d.items[static_cast<size_t>(d.current)].first : L"";
    d.syncing = true;
    SetWindowTextW(d.comboEdit, text.c_str());
    SendMessageW(d.comboEdit, EM_SETSEL, 0, -1);
    d.syncing = false;
}

void CloseDropDown(HWND hwnd, int chosen)
{
    ControlData* d = DataOf(hwnd);
    if (!d || !IsWindow(hwnd))
        return;
    if (chosen < 0) {
        NotifyParent(hwnd, CBN_SELENDCANCEL);
        NotifyParent(hwnd, CBN_CLOSEUP);
        return;
    }
    NotifyParent(hwnd, CBN_SELENDOK);
    NotifyParent(hwnd, CBN_CLOSEUP);
    // The parent may have destroyed the combo box or emptied its list.
    d = IsWindow(hwnd) ? DataOf(hwnd) : nullptr;
    if (d && chosen < static_cast<int>(d->items.size()) && chosen != d->current) {
        d->current = chosen;
        ShowCurrentInEdit(*d);
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, CBN_SELCHANGE);
    }
}

void ShowDropDown(HWND hwnd, bool show)
{
    ControlData* d = DataOf(hwnd);
    if (!d || ComboType(hwnd) == CBS_SIMPLE || show == IsComboDroppedDown(hwnd))
        return;
    if (!show) {
        HideComboDropDown(hwnd);
        return;
    }
    NotifyParent(hwnd, CBN_DROPDOWN); // the parent may fill the list now
    d = DataOf(hwnd);
    if (!d)
        return;
    ComboDropDownRequest request;
    for (const auto& item : d->items)
        request.items.push_back(item.first);
    request.current = d->current;
    request.visibleRows = d->minVisible > 0 ? d->minVisible : 30;
    request.dropHeight = d->dropHeight;
    request.width = d->droppedWidth;
    if (IsOwnerDrawn(hwnd)) {
        request.itemHeight = d->itemHeight;
        if (HasVariableHeights(hwnd)) {
            request.itemHeights = HeightsOfItems(hwnd);
            if (!IsWindow(hwnd))
                return; // the owner destroyed the combo box while measuring
            d = DataOf(hwnd);
        }
        request.drawItem = [hwnd](int index, QSize size, bool selected) { return PictureOfItem(hwnd, index, size, selected); };
    }
    request.onClosed = [hwnd](int chosen) { CloseDropDown(hwnd, chosen); };
    ShowComboDropDown(hwnd, std::move(request));
    // The list window stands where the list dropped.
    d = IsWindow(hwnd) ? DataOf(hwnd) : nullptr;
    if (d && d->comboList && IsWindow(d->comboList)) {
        const RECT r = ComboDropDownRect(hwnd);
        SetWindowPos(d->comboList, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// A prefix search from after `start`, ignoring case.
int FindPrefix(const ControlData& d, WPARAM start, const std::wstring& prefix)
{
    const int count = static_cast<int>(d.items.size());
    const int first = static_cast<int>(start) < 0 ? 0 : static_cast<int>(start) + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (first + k) % count;
        const std::wstring& text = d.items[static_cast<size_t>(i)].first;
        if (text.size() >= prefix.size() && SameTextIgnoringCase(text.substr(0, prefix.size()), prefix))
            return i;
    }
    return -1;
}

void PaintDropButton(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, ParentBrush(hwnd, dc, WM_CTLCOLOREDIT));
    RECT button{r.right - kDropButtonWidth, r.top, r.right, r.bottom};
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
    const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        MoveToEx(dc, cx - 3 + i, cy - 2 + i, nullptr);
        LineTo(dc, cx + 4 - i, cy - 2 + i);
    }
    EndPaint(hwnd, &ps);
}

// CB_SETITEMHEIGHT and CB_GETITEMHEIGHT: index -1 is the selection field;
// a variable-height combo box keeps a height per item, others one for all.
LRESULT ItemHeightMessage(HWND hwnd, ControlData& d, UINT message, int index, LPARAM lParam)
{
    const bool variable = HasVariableHeights(hwnd);
    const bool validItem = index >= 0 && index < static_cast<int>(d.items.size());
    if (index < -1 || (variable && index >= 0 && !validItem))
        return CB_ERR;
    if (message == CB_GETITEMHEIGHT) {
        if (index == -1) {
            RECT r{};
            GetClientRect(hwnd, &r);
            return d.fieldHeight > 0 ? d.fieldHeight : std::max<LONG>(r.bottom - 6, 1);
        }
        if (variable) {
            d.itemHeights.resize(d.items.size());
            return d.itemHeights[static_cast<size_t>(index)] > 0 ? d.itemHeights[static_cast<size_t>(index)]
                                                                 : std::max(d.itemHeight, 1);
        }
        return d.itemHeight > 0 ? d.itemHeight : kItemHeight;
    }
    const int height = static_cast<int>(lParam);
    if (height <= 0 || height > 255)
        return CB_ERR;
    if (index == -1) {
        // The window is the selection field and its edges.
        d.fieldHeight = height;
        RECT r{};
        GetWindowRect(hwnd, &r);
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, height + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    if (variable) {
        d.itemHeights.resize(d.items.size());
        d.itemHeights[static_cast<size_t>(index)] = height;
    } else {
        d.itemHeight = height;
    }
    return 0;
}

LRESULT ForwardToEdit(const ControlData& d, UINT message, WPARAM wParam, LPARAM lParam)
{
    return d.comboEdit && IsWindow(d.comboEdit) ? SendMessageW(d.comboEdit, message, wParam, lParam) : CB_ERR;
}

} // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlData* d = DataOf(hwnd);
    if (message == WM_SETFONT && d && d->comboEdit)
        SendMessageW(d->comboEdit, WM_SETFONT, wParam, lParam);
    if (message == WM_NCDESTROY) {
        HideComboDropDown(hwnd);
        if (d && d->comboList && IsWindow(d->comboList))
            DestroyWindow(d->comboList); // its owner is the top-level window, not the combo box
    }
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    if (const UINT listMessage = ListMessageOfCombo(message); listMessage && d) {
        HandleListMessage(hwnd, *d, listMessage, wParam, lParam, &result, ListKindOf(hwnd, true));
        if (!IsWindow(hwnd))
            return result; // the owner destroyed it while ordering the items
        if (message == CB_SETCURSEL || message == CB_RESETCONTENT)
            ShowCurrentInEdit(*d);
        // Variable-height items are measured as they come.
        if ((message == CB_ADDSTRING || message == CB_INSERTSTRING) && result >= 0 && HasVariableHeights(hwnd))
            MeasureItem(hwnd, static_cast<int>(result));
        return result;
    }
    switch (message) {
    case WM_CREATE:
        if (d) {
            FitToSelectionField(hwnd);
            CreateComboEdit(hwnd, *d);
            CreateComboList(hwnd, *d);
            if (IsOwnerDrawn(hwnd))
                MeasureItems(hwnd, *d);
        }
        return 0;
    case WM_SIZE:
        if (d)
            PlaceComboEdit(hwnd, *d);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETTEXT:
        if (d && d->comboEdit) {
            DefWindowProcW(hwnd, message, wParam, lParam);
            return SendMessageW(d->comboEdit, WM_SETTEXT, wParam, lParam);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_GETTEXTLENGTH:
    case WM_GETTEXT:
        if (d && d->comboEdit)
            return SendMessageW(d->comboEdit, message, wParam, lParam);
        // A drop-down list shows its current item as its text.
        if (d && ComboType(hwnd) == CBS_DROPDOWNLIST) {
            const std::wstring text = d->current >= 0 ? d->items[static_cast<size_t>(d->current)].first : L"";
            if (message == WM_GETTEXTLENGTH)
                return static_cast<LRESULT>(text.size());
            if (!lParam || wParam == 0)
                return 0;
            const size_t n = std::min<size_t>(text.size(), wParam - 1);
            std::copy_n(text.begin(), n, reinterpret_cast<wchar_t*>(lParam));
            reinterpret_cast<wchar_t*>(lParam)[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_COMMAND:
        // The edit part's notices become the combo box's.
        if (d && d->comboEdit && reinterpret_cast<HWND>(lParam) == d->comboEdit) {
            switch (HIWORD(wParam)) {
            case EN_CHANGE:
                if (!d->syncing)
                    NotifyParent(hwnd, CBN_EDITCHANGE);
                break;
            case EN_UPDATE:
                if (!d->syncing)
                    NotifyParent(hwnd, CBN_EDITUPDATE);
                break;
            case EN_SETFOCUS:
                NotifyParent(hwnd, CBN_SETFOCUS);
                break;
            case EN_KILLFOCUS:
                NotifyParent(hwnd, CBN_KILLFOCUS);
                break;
            default:
                break;
            }
        }
        return 0;
    case CB_SHOWDROPDOWN:
        ShowDropDown(hwnd, wParam != 0);
        return TRUE;
    case CB_SETITEMHEIGHT:
    case CB_GETITEMHEIGHT:
        return d ? ItemHeightMessage(hwnd, *d, message, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam) : CB_ERR;
    case CB_SETDROPPEDWIDTH:
        if (!d || static_cast<int>(wParam) < 0)
            return CB_ERR;
        d->droppedWidth = static_cast<int>(wParam);
        [[fallthrough]];
    case CB_GETDROPPEDWIDTH: {
        if (!d)
            return CB_ERR;
        RECT r{};
        GetWindowRect(hwnd, &r);
        return std::max<LRESULT>(d->droppedWidth, r.right - r.left);
    }
    case CB_GETCOMBOBOXINFO:
        return GetComboBoxInfo(hwnd, reinterpret_cast<COMBOBOXINFO*>(lParam));
    case CB_SETMINVISIBLE:
        if (!d || static_cast<int>(wParam) < 1)
            return FALSE;
        d->minVisible = static_cast<int>(wParam);
        return TRUE;
    case CB_GETMINVISIBLE:
        return d && d->minVisible > 0 ? d->minVisible : 30;
    case CB_GETDROPPEDSTATE:
        return IsComboDroppedDown(hwnd) ? TRUE : FALSE;
    case CB_FINDSTRING:
        return d ? FindPrefix(*d, wParam, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"") : CB_ERR;
    case CB_SELECTSTRING: {
        const int found = d ? FindPrefix(*d, wParam, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"") : -1;
        if (found >= 0) {
            d->current = found;
            ShowCurrentInEdit(*d);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return found;
    }
    case CB_LIMITTEXT:
        return d ? ForwardToEdit(*d, EM_LIMITTEXT, wParam, 0) : CB_ERR;
    case CB_GETEDITSEL:
        return d ? ForwardToEdit(*d, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        return d ? (ForwardToEdit(*d, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lParam))),
                                  static_cast<SHORT>(HIWORD(lParam))),
                    TRUE)
                 : CB_ERR;
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) {
            ShowDropDown(hwnd, !IsComboDroppedDown(hwnd));
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_F4) {
            ShowDropDown(hwnd, !IsComboDroppedDown(hwnd));
        } else if (d && MoveSelection(hwnd, *d, wParam, CBN_SELCHANGE)) {
            // The parent may have destroyed the combo box in its answer.
            if (ControlData* now = IsWindow(hwnd) ? DataOf(hwnd) : nullptr)
                ShowCurrentInEdit(*now);
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (d && d->comboEdit)
            SetFocus(d->comboEdit);
        else
            SetFocus(hwnd);
        ShowDropDown(hwnd, !IsComboDroppedDown(hwnd));
        return 0;
    case WM_SETFOCUS:
        if (d && d->comboEdit) {
            SetFocus(d->comboEdit); // typing goes to the edit part
            return 0;
        }
        NotifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (d && !d->comboEdit)
            NotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        if (d && d->comboEdit)
            PaintDropButton(hwnd);
        else
            PaintList(hwnd, true);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info)
{
    ControlData* d = IsWindow(combo) ? DataOf(combo) : nullptr;
    if (!d || !info || info->cbSize != sizeof(COMBOBOXINFO) || ClassNameOf(combo) != L"ComboBox")
        return FALSE;
    RECT client{};
    GetClientRect(combo, &client);
    const bool button = ComboType(combo) != CBS_SIMPLE;
    info->rcItem = RECT{1, 1, std::max<LONG>(client.right - (button ? kDropButtonWidth : 0) - 1, 1), client.bottom - 1};
    info->rcButton = button ? RECT{client.right - kDropButtonWidth, 0, client.right, client.bottom} : RECT{};
    info->stateButton = button ? (IsComboDroppedDown(combo) ? 0x00000008u /* STATE_SYSTEM_PRESSED */ : 0u)
                               : 0x00008000u /* STATE_SYSTEM_INVISIBLE */;
    info->hwndCombo = combo;
    info->hwndItem = d->comboEdit ? d->comboEdit : combo;
    info->hwndList = d->comboList;
    return TRUE;
}

LRESULT ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // What a list box answers about its items, asked of the combo box.
    UINT asked = 0;
    switch (message) {
    case LB_GETCOUNT:
        asked = CB_GETCOUNT;
        break;
    case LB_GETCURSEL:
        asked = CB_GETCURSEL;
        break;
    case LB_GETTEXT:
        asked = CB_GETLBTEXT;
        break;
    case LB_GETTEXTLEN:
        asked = CB_GETLBTEXTLEN;
        break;
    case LB_GETITEMDATA:
        asked = CB_GETITEMDATA;
        break;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND combo = static_cast<HWND>(GetPropW(hwnd, kComboOfListProp));
    return combo && IsWindow(combo) ? SendMessageW(combo, asked, wParam, lParam) : LB_ERR;
}
