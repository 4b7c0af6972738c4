// Painting the list view, with the parent's custom drawing at every stage.

#include "framework/comctl/ListViewParts.h"

#include "framework/comctl/CheckBoxImages.h"
#include "framework/comctl/CommonControlSupport.h"
#include "framework/comctl/ImageList.h"
#include "framework/comctl/LabelEditor.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/InputState.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/ScrollBars.h"
#include "framework/user/ScrollWindow.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace list_view {

using namespace control_keys;

// -------------------------------------------------------------- painting

LRESULT CustomDraw(Paint& p, DWORD stage, const RECT& r, int i, int subItem, UINT itemState, LPARAM param,
                   COLORREF& text, COLORREF& textBk)
{
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = p.dc;
    cd.nmcd.rc = r;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i < 0 ? 0 : i);
    cd.nmcd.uItemState = itemState;
    cd.nmcd.lItemlParam = param;
    cd.clrText = text;
    cd.clrTextBk = textBk;
    cd.iSubItem = subItem;
    const LRESULT answer = SendNotify(p.hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
    text = cd.clrText;
    textBk = cd.clrTextBk;
    return answer;
}

// The column's left and right in client coordinates, by display order.
RECT ColumnSpan(const Paint& p, int column, const RECT& row)
{
    RECT h{};
    SendMessageW(p.s->header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h));
    return RECT{h.left - p.s->originX, row.top, h.right - p.s->originX, row.bottom};
}

UINT Justify(HWND header, int column)
{
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    const int j = item.fmt & HDF_JUSTIFYMASK;
    return j == HDF_CENTER ? DT_CENTER : j == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
}

// The label with its images, in the small-icon, list and report layouts.
void DrawSmallLabel(Paint& p, RECT r, const Shown& shown, bool withImages, bool selected, COLORREF text, COLORREF textBk,
                    UINT justify)
{
    if (withImages) {
        const UINT stateIndex = (shown.state & LVIS_STATEIMAGEMASK) >> 12;
        HIMAGELIST state = p.s->images[LVSIL_STATE];
        const SIZE stateSize = ImageSize(state);
        if (state && stateSize.cx > 0) {
            if (stateIndex > 0)
                ImageList_Draw(state, static_cast<int>(stateIndex) - 1, p.dc, r.left, (r.top + r.bottom - stateSize.cy) / 2,
                               ILD_TRANSPARENT);
            r.left += stateSize.cx;
        }
        HIMAGELIST small = p.s->images[LVSIL_SMALL];
        const SIZE smallSize = ImageSize(small);
        if (small && smallSize.cx > 0) {
            if (shown.image >= 0)
                ImageList_Draw(small, shown.image, p.dc, r.left + 1, (r.top + r.bottom - smallSize.cy) / 2,
                               selected && p.focused ? ILD_SELECTED : ILD_TRANSPARENT);
            r.left += smallSize.cx + 2;
        }
    }
    RECT label{r.left, r.top, r.right, r.bottom};
    if (selected && !(p.s->exStyle & LVS_EX_FULLROWSELECT && p.view == LVS_REPORT)) {
        SIZE extent{};
        GetTextExtentPoint32W(p.dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &extent);
        RECT box{label.left, label.top, std::min<LONG>(label.right, label.left + extent.cx + 6), label.bottom};
        FillColor(p.dc, box, textBk);
    }
    SetTextColor(p.dc, text);
    label.left += 2;
    label.right -= 2;
    DrawTextW(p.dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &label,
              justify | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void DrawIconItem(Paint& p, const RECT& r, const Shown& shown, bool selected, COLORREF text, COLORREF textBk)
{
    HIMAGELIST large = p.s->images[LVSIL_NORMAL];
    const SIZE icon = ImageSize(large);
    if (large && shown.image >= 0)
        ImageList_Draw(large, shown.image, p.dc, (r.left + r.right - icon.cx) / 2, r.top + 4,
                       selected && p.focused ? ILD_SELECTED : ILD_TRANSPARENT);
    RECT label{r.left + 2, r.top + 6 + std::max<LONG>(icon.cy, 32), r.right - 2, r.bottom - 2};
    if (selected) {
        FillColor(p.dc, label, textBk);
    }
    SetTextColor(p.dc, text);
    DrawTextW(p.dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &label,
              DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// False when the control went away during a notice.
bool PaintItem(Paint& p, int i, bool notifyItems)
{
    HWND hwnd = p.hwnd;
    ListState* s = p.s;
    Shown shown;
    if (!Ask(hwnd, s, i, 0, LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_PARAM | LVIF_INDENT, shown))
        return false;
    const RECT bounds = ItemBounds(hwnd, *s, i);
    const bool selected = (shown.state & LVIS_SELECTED) && (p.focused || (Style(hwnd) & LVS_SHOWSELALWAYS));
    const UINT itemState = ((shown.state & LVIS_SELECTED) ? CDIS_SELECTED : 0u) |
                           ((shown.state & LVIS_FOCUSED) && p.focused ? CDIS_FOCUS : 0u);
    COLORREF text = selected ? GetSysColor(p.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT) : s->textColor;
    COLORREF textBk = selected ? GetSysColor(p.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE)
                               : (s->textBkColor == CLR_NONE ? s->bkColor : s->textBkColor);
    LRESULT itemAnswer = CDRF_DODEFAULT;
    const int saved = SaveDC(p.dc);
    if (notifyItems) {
        itemAnswer = CustomDraw(p, CDDS_ITEMPREPAINT, bounds, i, 0, itemState, shown.lParam, text, textBk);
        if (!StillHolds(hwnd, s))
            return false;
    }
    if (!(itemAnswer & CDRF_SKIPDEFAULT)) {
        if (p.view == LVS_REPORT) {
            if (selected && (s->exStyle & LVS_EX_FULLROWSELECT)) {
                RECT row{bounds.left, bounds.top, bounds.right, bounds.bottom};
                FillColor(p.dc, row, textBk);
            }
            std::vector<int> order(static_cast<size_t>(ColumnCount(*s)));
            SendMessageW(s->header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
            for (int column : order) {
                RECT cell = ColumnSpan(p, column, bounds);
                if (cell.right <= cell.left)
                    continue;
                const int subItem = s->columnSubItems[static_cast<size_t>(column)];
                Shown cellShown = shown;
                if (subItem != 0) {
                    cellShown = Shown{};
                    if (!Ask(hwnd, s, i, subItem, LVIF_TEXT | (s->exStyle & LVS_EX_SUBITEMIMAGES ? LVIF_IMAGE : 0u), cellShown))
                        return false;
                }
                COLORREF cellText = text, cellBk = textBk;
                LRESULT cellAnswer = CDRF_DODEFAULT;
                if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) {
                    cellAnswer = CustomDraw(p, CDDS_ITEMPREPAINT | CDDS_SUBITEM, cell, i, subItem, itemState,
                                            shown.lParam, cellText, cellBk);
                    if (!StillHolds(hwnd, s))
                        return false;
                }
                if (cellAnswer & CDRF_SKIPDEFAULT)
                    continue;
                if (cellBk != textBk || (!selected && cellBk != s->bkColor && cellBk != CLR_NONE)) {
                    FillColor(p.dc, cell, cellBk);
                }
                if (subItem == 0)
                    cell.left += shown.indent * ImageSize(s->images[LVSIL_SMALL]).cx;
                DrawSmallLabel(p, cell, cellShown, subItem == 0, selected && subItem == 0, cellText, cellBk,
                               Justify(s->header, column));
                if (cellAnswer & CDRF_NOTIFYPOSTPAINT) {
                    CustomDraw(p, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, cell, i, subItem, itemState, shown.lParam,
                               cellText, cellBk);
                    if (!StillHolds(hwnd, s))
                        return false;
                }
            }
            if (s->exStyle & LVS_EX_GRIDLINES) {
                RECT line{bounds.left, bounds.bottom - 1, bounds.right, bounds.bottom};
                FillRect(p.dc, &line, GetSysColorBrush(COLOR_BTNFACE));
            }
        } else if (p.view == LVS_ICON) {
            DrawIconItem(p, bounds, shown, selected, text, textBk);
        } else {
            DrawSmallLabel(p, bounds, shown, true, selected, text, textBk, DT_LEFT);
        }
        if ((shown.state & LVIS_FOCUSED) && p.focused)
            DrawFocusRect(p.dc, &bounds);
    }
    RestoreDC(p.dc, saved);
    if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
        CustomDraw(p, CDDS_ITEMPOSTPAINT, bounds, i, 0, itemState, shown.lParam, text, textBk);
        if (!StillHolds(hwnd, s))
            return false;
    }
    return true;
}

void PaintList(HWND hwnd, HDC dc, const RECT& update)
{
    ListState* s = StateOf(hwnd);
    Paint p{hwnd, s, dc, GetFocus() == hwnd, View(hwnd)};
    RECT client;
    GetClientRect(hwnd, &client);
    COLORREF text = s->textColor, textBk = s->bkColor;
    const LRESULT answer = CustomDraw(p, CDDS_PREPAINT, client, -1, 0, 0, 0, text, textBk);
    if (!StillHolds(hwnd, s) || (answer & CDRF_SKIPDEFAULT))
        return;
    if (s->bkColor != CLR_NONE) {
        FillColor(dc, update, s->bkColor);
    }
    HGDIOBJ oldFont = SelectObject(dc, ControlFontOr(s->font));
    SetBkMode(dc, TRANSPARENT);
    const auto [first, last] = VisibleRange(hwnd, *s);
    if (Virtual(hwnd) && last >= first && (first != s->hintFrom || last != s->hintTo)) {
        s->hintFrom = first;
        s->hintTo = last;
        NMLVCACHEHINT hint{};
        hint.iFrom = first;
        hint.iTo = last;
        SendNotify(hwnd, LVN_ODCACHEHINT, &hint.hdr);
        if (!StillHolds(hwnd, s))
            return;
    }
    const RECT area = ItemArea(hwnd, *s);
    RECT clip{};
    IntersectRect(&clip, &update, &area);
    for (int i = first; i <= last; ++i) {
        const RECT r = ItemBounds(hwnd, *s, i);
        RECT meet{};
        const RECT wide = View(hwnd) == LVS_REPORT ? RECT{client.left, r.top, client.right, r.bottom} : r;
        if (!IntersectRect(&meet, &wide, &clip))
            continue;
        if (!PaintItem(p, i, (answer & CDRF_NOTIFYITEMDRAW) != 0))
            return;
        if (!ValidIndex(hwnd, *s, i + 1))
            break; // the parent emptied the list while it answered
    }
    SelectObject(dc, oldFont);
    if (answer & CDRF_NOTIFYPOSTPAINT)
        CustomDraw(p, CDDS_POSTPAINT, client, -1, 0, 0, 0, text, textBk);
}

void OnPaint(HWND hwnd, WPARAM given)
{
    if (given) {
        RECT client;
        GetClientRect(hwnd, &client);
        PaintList(hwnd, reinterpret_cast<HDC>(given), client);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc)
        PaintList(hwnd, dc, ps.rcPaint);
    EndPaint(hwnd, &ps);
}

} // namespace list_view
