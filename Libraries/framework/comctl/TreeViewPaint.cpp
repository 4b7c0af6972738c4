// Where the tree view draws an item's parts, how it paints them with the
// parent's custom drawing, and what lies under a point.

#include "framework/comctl/TreeViewParts.h"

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
#include <cstring>
#include <cwctype>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tree_view {

using namespace control_keys;

// ---------------------------------------------------------------- layout

RowParts PartsOf(HWND hwnd, TreeState& s, const Node* n, int row, const std::wstring& text)
{
    RowParts p;
    RECT client;
    GetClientRect(hwnd, &client);
    const int h = RowHeight(hwnd, s);
    const int y = (row - s.top) * h;
    p.row = RECT{0, y, client.right, y + h};
    const bool rootButtons = Style(hwnd) & TVS_LINESATROOT;
    const int level = n->depth + (rootButtons ? 1 : 0);
    const int x = level * s.indent;
    p.button = level > 0 ? RECT{x - s.indent, y, x, y + h} : RECT{0, y, 0, y + h};
    const SIZE state = ImageSize(s.images[TVSIL_STATE]);
    p.state = RECT{x, y, x + state.cx, y + h};
    const SIZE icon = ImageSize(s.images[TVSIL_NORMAL]);
    p.icon = RECT{p.state.right, y, p.state.right + (icon.cx ? icon.cx + 3 : 0), y + h};
    p.label = RECT{p.icon.right, y, p.icon.right + TextWidth(hwnd, s.font, text) + 6, y + h};
    return p;
}

// -------------------------------------------------------------- painting

LRESULT CustomDraw(Paint& p, DWORD stage, const RECT& r, const Node* n, UINT itemState, COLORREF& text, COLORREF& textBk)
{
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = p.dc;
    cd.nmcd.rc = r;
    cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(HandleOf(n));
    cd.nmcd.uItemState = itemState;
    cd.nmcd.lItemlParam = n ? n->lParam : 0;
    cd.clrText = text;
    cd.clrTextBk = textBk;
    cd.iLevel = n ? n->depth : 0;
    const LRESULT answer = SendNotify(p.hwnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
    text = cd.clrText;
    textBk = cd.clrTextBk;
    return answer;
}

COLORREF Background(const TreeState& s) { return s.bkColor == CLR_NONE ? GetSysColor(COLOR_WINDOW) : s.bkColor; }

void DrawLines(Paint& p, const Node* n, const RowParts& parts)
{
    HBRUSH brush = CreateSolidBrush(p.s->lineColor == CLR_DEFAULT ? GetSysColor(COLOR_GRAYTEXT) : p.s->lineColor);
    const int mid = (parts.row.top + parts.row.bottom) / 2;
    const int cx = (parts.button.left + parts.button.right) / 2;
    if (parts.button.right > parts.button.left) {
        const bool last = n->parent->children.back() == n;
        const bool first = n->parent == &p.s->root && n->parent->children.front() == n;
        RECT down{cx, first ? mid : parts.row.top, cx + 1, last ? mid + 1 : parts.row.bottom};
        FillRect(p.dc, &down, brush);
        RECT across{cx, mid, parts.button.right, mid + 1};
        FillRect(p.dc, &across, brush);
    }
    // The lines of the ancestors that have items below.
    int x = cx - p.s->indent;
    for (const Node* up = n->parent; up && up != &p.s->root && x >= 0; up = up->parent, x -= p.s->indent) {
        if (up->parent->children.back() != up && (up->parent != &p.s->root || (Style(p.hwnd) & TVS_LINESATROOT))) {
            RECT line{x, parts.row.top, x + 1, parts.row.bottom};
            FillRect(p.dc, &line, brush);
        }
    }
    DeleteObject(brush);
}

void DrawButton(Paint& p, const RowParts& parts, bool expanded)
{
    const int cx = (parts.button.left + parts.button.right) / 2;
    const int cy = (parts.row.top + parts.row.bottom) / 2;
    RECT box{cx - 4, cy - 4, cx + 5, cy + 5};
    FillRect(p.dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(p.dc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
    RECT minus{cx - 2, cy, cx + 3, cy + 1};
    FillRect(p.dc, &minus, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (!expanded) {
        RECT plus{cx, cy - 2, cx + 1, cy + 3};
        FillRect(p.dc, &plus, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
}

bool PaintRow(Paint& p, Node* n, int row, bool notifyItems)
{
    HWND hwnd = p.hwnd;
    TreeState* s = p.s;
    Shown shown;
    if (!Ask(hwnd, s, n, TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN, shown))
        return false;
    const RowParts parts = PartsOf(hwnd, *s, n, row, shown.text);
    const bool highlighted = s->drop ? s->drop == n : (s->caret == n && (p.focused || (Style(hwnd) & TVS_SHOWSELALWAYS)));
    const UINT itemState = (s->caret == n ? CDIS_SELECTED : 0u) | (s->caret == n && p.focused ? CDIS_FOCUS : 0u);
    COLORREF text = highlighted ? GetSysColor(p.focused || s->drop == n ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)
                                : (s->textColor == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : s->textColor);
    COLORREF textBk = highlighted ? GetSysColor(p.focused || s->drop == n ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : Background(*s);
    LRESULT answer = CDRF_DODEFAULT;
    const int saved = SaveDC(p.dc);
    if (notifyItems) {
        answer = CustomDraw(p, CDDS_ITEMPREPAINT, parts.row, n, itemState, text, textBk);
        if (!StillHolds(hwnd, s))
            return false;
    }
    if (!(answer & CDRF_SKIPDEFAULT)) {
        if (Style(hwnd) & TVS_HASLINES)
            DrawLines(p, n, parts);
        if ((Style(hwnd) & TVS_HASBUTTONS) && shown.hasChildren && parts.button.right > parts.button.left)
            DrawButton(p, parts, Expanded(n));
        const UINT stateIndex = (n->state & TVIS_STATEIMAGEMASK) >> 12;
        const SIZE stateSize = ImageSize(s->images[TVSIL_STATE]);
        if (stateIndex > 0 && s->images[TVSIL_STATE])
            ImageList_Draw(s->images[TVSIL_STATE], static_cast<int>(stateIndex) - 1, p.dc, parts.state.left,
                           (parts.row.top + parts.row.bottom - stateSize.cy) / 2, ILD_TRANSPARENT);
        const SIZE iconSize = ImageSize(s->images[TVSIL_NORMAL]);
        const int image = s->caret == n ? shown.selectedImage : shown.image;
        if (s->images[TVSIL_NORMAL] && image >= 0)
            ImageList_Draw(s->images[TVSIL_NORMAL], image, p.dc, parts.icon.left,
                           (parts.row.top + parts.row.bottom - iconSize.cy) / 2, ILD_TRANSPARENT);
        RECT label = parts.label;
        if (Style(hwnd) & TVS_FULLROWSELECT)
            label.right = parts.row.right;
        if (highlighted || textBk != Background(*s)) {
            FillColor(p.dc, label, textBk);
        }
        SetTextColor(p.dc, text);
        RECT textRect{label.left + 3, label.top, label.right - 1, label.bottom};
        DrawTextW(p.dc, shown.text.c_str(), static_cast<int>(shown.text.size()), &textRect,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (s->caret == n && p.focused)
            DrawFocusRect(p.dc, &label);
    }
    RestoreDC(p.dc, saved);
    if (answer & CDRF_NOTIFYPOSTPAINT) {
        CustomDraw(p, CDDS_ITEMPOSTPAINT, parts.row, n, itemState, text, textBk);
        if (!StillHolds(hwnd, s))
            return false;
    }
    return true;
}

void PaintTree(HWND hwnd, HDC dc, const RECT& update)
{
    TreeState* s = StateOf(hwnd);
    Paint p{hwnd, s, dc, GetFocus() == hwnd};
    RECT client;
    GetClientRect(hwnd, &client);
    COLORREF text = 0, textBk = Background(*s);
    const LRESULT answer = CustomDraw(p, CDDS_PREPAINT, client, nullptr, 0, text, textBk);
    if (!StillHolds(hwnd, s) || (answer & CDRF_SKIPDEFAULT))
        return;
    FillColor(dc, update, Background(*s));
    HGDIOBJ oldFont = SelectObject(dc, ControlFontOr(s->font));
    SetBkMode(dc, TRANSPARENT);
    const int h = RowHeight(hwnd, *s);
    const int first = s->top + std::max<int>(0, update.top / h);
    const int last = s->top + (update.bottom - 1) / h;
    const std::vector<Node*> rows = Visible(*s); // a parent answering may change the tree
    for (int row = first; row <= last && row < static_cast<int>(rows.size()); ++row) {
        Node* n = rows[static_cast<size_t>(row)];
        if (Find(*s, HandleOf(n)) != n)
            continue;
        if (!PaintRow(p, n, row, (answer & CDRF_NOTIFYITEMDRAW) != 0))
            return;
    }
    SelectObject(dc, oldFont);
    if (answer & CDRF_NOTIFYPOSTPAINT)
        CustomDraw(p, CDDS_POSTPAINT, client, nullptr, 0, text, textBk);
}

void OnPaint(HWND hwnd, WPARAM given)
{
    if (given) {
        RECT client;
        GetClientRect(hwnd, &client);
        PaintTree(hwnd, reinterpret_cast<HDC>(given), client);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc)
        PaintTree(hwnd, dc, ps.rcPaint);
    EndPaint(hwnd, &ps);
}

// -------------------------------------------------------------- hit test

Node* HitTest(HWND hwnd, TreeState* s, TVHITTESTINFO& info)
{
    info.flags = 0;
    info.hItem = nullptr;
    RECT client;
    GetClientRect(hwnd, &client);
    if (info.pt.y < 0)
        info.flags |= TVHT_ABOVE;
    if (info.pt.y >= client.bottom)
        info.flags |= TVHT_BELOW;
    if (info.pt.x < 0)
        info.flags |= TVHT_TOLEFT;
    if (info.pt.x >= client.right)
        info.flags |= TVHT_TORIGHT;
    if (info.flags)
        return nullptr;
    const int row = s->top + info.pt.y / std::max(RowHeight(hwnd, *s), 1);
    const auto& rows = Visible(*s);
    if (row >= static_cast<int>(rows.size())) {
        info.flags = TVHT_NOWHERE;
        return nullptr;
    }
    Node* n = rows[static_cast<size_t>(row)];
    Shown shown;
    shown.text = n->textCallback ? std::wstring() : n->text;
    if (n->textCallback && !Ask(hwnd, s, n, TVIF_TEXT, shown))
        return nullptr;
    const RowParts parts = PartsOf(hwnd, *s, n, row, shown.text);
    info.hItem = HandleOf(n);
    if (PtInRect(&parts.button, info.pt))
        info.flags = TVHT_ONITEMBUTTON;
    else if (info.pt.x < parts.state.left)
        info.flags = TVHT_ONITEMINDENT;
    else if (PtInRect(&parts.state, info.pt))
        info.flags = TVHT_ONITEMSTATEICON;
    else if (PtInRect(&parts.icon, info.pt))
        info.flags = TVHT_ONITEMICON;
    else if (PtInRect(&parts.label, info.pt))
        info.flags = TVHT_ONITEMLABEL;
    else
        info.flags = TVHT_ONITEMRIGHT;
    return n;
}

} // namespace tree_view
