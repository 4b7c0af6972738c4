// The tree view's label editing, mouse and keyboard handling and its
// window procedure.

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

// ------------------------------------------------------------ label edit

HWND EditLabel(HWND hwnd, TreeState* s, Node* n)
{
    if (s->editor)
        SendMessageW(hwnd, TVM_ENDEDITLABELNOW, TRUE, 0);
    if (!n || !StillHolds(hwnd, s))
        return nullptr;
    EnsureVisible(hwnd, s, n);
    if (!s)
        return nullptr;
    Shown shown;
    if (!Ask(hwnd, s, n, TVIF_TEXT, shown))
        return nullptr;
    std::wstring text = shown.text;
    NMTVDISPINFOW info{};
    FillRecord(n, info.item, TVIF_TEXT | TVIF_STATE | TVIF_PARAM);
    info.item.pszText = text.data();
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    if (SendNotify(hwnd, TVN_BEGINLABELEDITW, &info.hdr) || !StillHolds(hwnd, s) || Find(*s, HandleOf(n)) != n)
        return nullptr;
    const int row = RowOf(*s, n);
    if (row < 0)
        return nullptr;
    RECT label = PartsOf(hwnd, *s, n, row, shown.text).label;
    label.right = std::max<LONG>(label.right + 20, label.left + 80);
    s->editNode = n;
    s->editor = OpenLabelEditor(hwnd, label, shown.text, ControlFontOr(s->font), 1);
    if (!s->editor)
        s->editNode = nullptr;
    return s->editor;
}

void EndLabelEdit(HWND hwnd, TreeState* s, bool accept)
{
    HWND editor = s->editor;
    Node* n = s->editNode;
    if (!editor)
        return;
    std::wstring text = LabelEditorText(editor);
    s->editor = nullptr;
    s->editNode = nullptr;
    CloseLabelEditor(editor);
    if (!StillHolds(hwnd, s) || Find(*s, HandleOf(n)) != n)
        return;
    NMTVDISPINFOW info{};
    FillRecord(n, info.item, TVIF_TEXT | TVIF_STATE | TVIF_PARAM);
    info.item.pszText = accept ? text.data() : nullptr;
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    const LRESULT take = SendNotify(hwnd, TVN_ENDLABELEDITW, &info.hdr);
    if (!StillHolds(hwnd, s) || !accept || !take || Find(*s, HandleOf(n)) != n || n->textCallback)
        return;
    n->text = text;
    InvalidateNode(hwnd, *s, n);
}

// ----------------------------------------------------------------- input

void ToggleCheck(HWND hwnd, TreeState& s, Node* n)
{
    n->state = ToggledCheckState(n->state);
    InvalidateNode(hwnd, s, n);
}

void OnButtonDown(HWND hwnd, TreeState* s, UINT message, POINT pt)
{
    if (s->editor)
        EndLabelEdit(hwnd, s, true);
    if (!StillHolds(hwnd, s))
        return;
    SetFocus(hwnd);
    if (!StillHolds(hwnd, s))
        return;
    TVHITTESTINFO hit{pt, 0, nullptr};
    Node* n = HitTest(hwnd, s, hit);
    if (!StillHolds(hwnd, s))
        return;
    if (message == WM_RBUTTONDOWN) {
        if (!n) {
            NMHDR hdr{};
            SendNotify(hwnd, NM_RCLICK, &hdr);
            return;
        }
        // Told when the button comes up, unless the press became a drag.
        s->pressing = true;
        s->pressRight = true;
        s->pressNode = n;
        s->pressAt = pt;
        s->editArmed = false;
        SetCapture(hwnd);
        return;
    }
    if (!n)
        return;
    if (hit.flags & TVHT_ONITEMBUTTON) {
        Expand(hwnd, s, n, TVE_TOGGLE, true);
        return;
    }
    if ((hit.flags & TVHT_ONITEMSTATEICON) && (Style(hwnd) & TVS_CHECKBOXES)) {
        ToggleCheck(hwnd, *s, n);
        return;
    }
    const bool onItem = (hit.flags & TVHT_ONITEM) || ((Style(hwnd) & TVS_FULLROWSELECT) && (hit.flags & TVHT_ONITEMRIGHT));
    if (!onItem)
        return;
    const bool wasCaret = s->caret == n;
    if (!SelectCaret(hwnd, s, n, TVC_BYMOUSE) && !StillHolds(hwnd, s))
        return;
    s->pressing = true;
    s->pressRight = false;
    s->pressNode = n;
    s->pressAt = pt;
    s->editArmed = wasCaret && (hit.flags & TVHT_ONITEMLABEL) && (Style(hwnd) & TVS_EDITLABELS);
    SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, TreeState* s, POINT pt)
{
    if (!s->pressing || !s->pressNode)
        return;
    if (!BeyondDragDistance(s->pressAt, pt))
        return;
    Node* n = s->pressNode;
    s->pressing = false;
    s->editArmed = false;
    if (GetCapture() == hwnd)
        ReleaseCapture(); // the parent's drag loop takes the mouse
    if (!(Style(hwnd) & TVS_DISABLEDRAGDROP) && StillHolds(hwnd, s))
        NotifyTree(hwnd, s->pressRight ? TVN_BEGINRDRAGW : TVN_BEGINDRAGW, 0, nullptr, n, s->pressAt);
}

void OnButtonUp(HWND hwnd, TreeState* s, UINT message)
{
    if (!s->pressing || s->pressRight != (message == WM_RBUTTONUP))
        return;
    s->pressing = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!StillHolds(hwnd, s))
        return;
    if (s->editArmed)
        SetTimer(hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    NMHDR hdr{};
    SendNotify(hwnd, s->pressRight ? NM_RCLICK : NM_CLICK, &hdr);
}

void OnDoubleClick(HWND hwnd, TreeState* s, POINT pt)
{
    KillTimer(hwnd, kEditTimer);
    s->editArmed = false;
    TVHITTESTINFO hit{pt, 0, nullptr};
    Node* n = HitTest(hwnd, s, hit);
    if (!StillHolds(hwnd, s))
        return;
    NMHDR hdr{};
    if (SendNotify(hwnd, NM_DBLCLK, &hdr) || !StillHolds(hwnd, s))
        return; // the parent handled it
    if (n && Find(*s, hit.hItem) == n && (hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON)))
        Expand(hwnd, s, n, TVE_TOGGLE, true);
}

void OnKeyDown(HWND hwnd, TreeState* s, WPARAM key)
{
    NMTVKEYDOWN n{};
    n.wVKey = static_cast<WORD>(key);
    SendNotify(hwnd, TVN_KEYDOWN, &n.hdr);
    if (!StillHolds(hwnd, s))
        return;
    const auto& rows = Visible(*s);
    if (rows.empty())
        return;
    Node* caret = s->caret;
    if (!caret) {
        SelectCaret(hwnd, s, rows.front(), TVC_BYKEYBOARD);
        return;
    }
    const int page = RowsPerPage(hwnd, *s);
    Node* target = nullptr;
    bool alive = true;
    switch (key) {
    case kUp:
        target = NextVisible(*s, caret, -1);
        break;
    case kDown:
        target = NextVisible(*s, caret, 1);
        break;
    case kPrior:
        target = rows[static_cast<size_t>(std::max(0, RowOf(*s, caret) - (page - 1)))];
        break;
    case kNext:
        target = rows[static_cast<size_t>(std::min<int>(static_cast<int>(rows.size()) - 1, RowOf(*s, caret) + page - 1))];
        break;
    case kHome:
        target = rows.front();
        break;
    case kEnd:
        target = rows.back();
        break;
    case kLeft:
        if (Expanded(caret))
            Expand(hwnd, s, caret, TVE_COLLAPSE, true);
        else if (caret->parent != &s->root)
            target = caret->parent;
        break;
    case kRight:
        if (!Expanded(caret) && HasChildren(hwnd, s, caret, &alive))
            Expand(hwnd, s, caret, TVE_EXPAND, true);
        else if (alive && Expanded(caret) && !caret->children.empty())
            target = caret->children.front();
        break;
    case kAdd:
        Expand(hwnd, s, caret, TVE_EXPAND, true);
        break;
    case kSubtract:
        Expand(hwnd, s, caret, TVE_COLLAPSE, true);
        break;
    case kSpace:
        if (Style(hwnd) & TVS_CHECKBOXES)
            ToggleCheck(hwnd, *s, caret);
        break;
    case kF2:
        if (Style(hwnd) & TVS_EDITLABELS)
            EditLabel(hwnd, s, caret);
        break;
    case kReturn: {
        NMHDR hdr{};
        SendNotify(hwnd, NM_RETURN, &hdr);
        break;
    }
    default:
        break;
    }
    if (target && alive && StillHolds(hwnd, s))
        SelectCaret(hwnd, s, target, TVC_BYKEYBOARD);
}

void OnScroll(HWND hwnd, TreeState& s, WORD code)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, SB_VERT, &info);
    const int page = RowsPerPage(hwnd, s);
    int top = s.top;
    switch (code) {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP:
        top -= page;
        break;
    case SB_PAGEDOWN:
        top += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = info.nTrackPos;
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = static_cast<int>(Visible(s).size());
        break;
    default:
        return;
    }
    ScrollToRow(hwnd, s, top);
}

// -------------------------------------------------------------- messages

BOOL GetItem(HWND hwnd, TreeState* s, TVITEMEXW* item)
{
    Node* n = item ? Find(*s, item->hItem) : nullptr;
    if (!n)
        return FALSE;
    Shown shown;
    if (!Ask(hwnd, s, n, item->mask, shown))
        return FALSE;
    if (item->mask & TVIF_TEXT)
        CopyTextOut(shown.text, item->pszText, item->cchTextMax);
    if (item->mask & TVIF_IMAGE)
        item->iImage = shown.image;
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = shown.selectedImage;
    if (item->mask & TVIF_CHILDREN)
        item->cChildren = n->childrenFlag == kChildrenByCount ? static_cast<int>(!n->children.empty()) : (shown.hasChildren ? 1 : 0);
    if (item->mask & TVIF_PARAM)
        item->lParam = n->lParam;
    if (item->mask & TVIF_STATE)
        item->state = n->state & item->stateMask;
    return TRUE;
}

BOOL SetItem(HWND hwnd, TreeState* s, const TVITEMEXW* item)
{
    Node* n = item ? Find(*s, item->hItem) : nullptr;
    if (!n)
        return FALSE;
    if (item->mask & TVIF_TEXT) {
        n->textCallback = item->pszText == LPSTR_TEXTCALLBACKW;
        n->text = !n->textCallback && item->pszText ? item->pszText : L"";
    }
    if (item->mask & TVIF_IMAGE)
        n->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE)
        n->selectedImage = item->iSelectedImage;
    if (item->mask & TVIF_CHILDREN)
        n->childrenFlag = item->cChildren;
    if (item->mask & TVIF_PARAM)
        n->lParam = item->lParam;
    if (item->mask & TVIF_STATE) {
        // Selection, drop highlight and expansion have their own messages;
        // setting their bits here changes the look only, as callers expect.
        const UINT mask = item->stateMask;
        const bool expandedBefore = Expanded(n);
        n->state = (n->state & ~mask) | (item->state & mask);
        if (Expanded(n) != expandedBefore)
            s->visibleDirty = true;
        if ((mask & TVIS_DROPHILITED))
            s->drop = (n->state & TVIS_DROPHILITED) ? n : (s->drop == n ? nullptr : s->drop);
    }
    if (s->visibleDirty)
        Changed(hwnd, *s);
    else
        InvalidateNode(hwnd, *s, n);
    return TRUE;
}

BOOL SelectItem(HWND hwnd, TreeState* s, WPARAM how, HTREEITEM h)
{
    Node* n = h ? Find(*s, h) : nullptr;
    if (h && !n)
        return FALSE;
    switch (how & 0xFF) {
    case TVGN_CARET:
        if (n) {
            EnsureVisible(hwnd, s, n);
            if (!s)
                return FALSE;
        }
        return SelectCaret(hwnd, s, n, TVC_UNKNOWN) ? TRUE : FALSE;
    case TVGN_DROPHILITE:
        if (s->drop) {
            s->drop->state &= ~TVIS_DROPHILITED;
            InvalidateNode(hwnd, *s, s->drop);
        }
        s->drop = n;
        if (n) {
            n->state |= TVIS_DROPHILITED;
            InvalidateNode(hwnd, *s, n);
        }
        InvalidateNode(hwnd, *s, s->caret);
        return TRUE;
    case TVGN_FIRSTVISIBLE: {
        if (!n)
            return FALSE;
        EnsureVisible(hwnd, s, n);
        if (!s)
            return FALSE;
        ScrollToRow(hwnd, *s, RowOf(*s, n));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void SortNodes(TreeState& s, Node* parent, bool recurse, const TVSORTCB* by)
{
    auto& children = parent->children;
    if (by && by->lpfnCompare)
        std::stable_sort(children.begin(), children.end(),
                         [&](const Node* a, const Node* b) { return by->lpfnCompare(a->lParam, b->lParam, by->lParam) < 0; });
    else
        std::stable_sort(children.begin(), children.end(),
                         [](const Node* a, const Node* b) { return CompareText(a->text, b->text) < 0; });
    if (recurse)
        for (Node* child : children)
            SortNodes(s, child, true, by);
}

BOOL Sort(HWND hwnd, TreeState* s, bool recurse, HTREEITEM h, const TVSORTCB* by)
{
    Node* parent = h == TVI_ROOT || !h ? &s->root : Find(*s, h);
    if (!parent)
        return FALSE;
    SortNodes(*s, parent, recurse, by);
    Changed(hwnd, *s);
    return TRUE;
}

BOOL ItemRect(HWND hwnd, TreeState* s, bool textOnly, RECT* r)
{
    if (!r)
        return FALSE;
    HTREEITEM h = nullptr;
    std::memcpy(&h, r, sizeof h); // the handle arrives in the rectangle's place
    Node* n = Find(*s, h);
    const int row = n ? RowOf(*s, n) : -1;
    if (row < 0)
        return FALSE;
    Shown shown;
    if (!Ask(hwnd, s, n, TVIF_TEXT, shown))
        return FALSE;
    const RowParts parts = PartsOf(hwnd, *s, n, row, shown.text);
    *r = textOnly ? parts.label : parts.row;
    return TRUE;
}

COLORREF SwapColor(HWND hwnd, COLORREF& kept, LPARAM given)
{
    const COLORREF old = kept;
    kept = static_cast<COLORREF>(given);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT TreeMessage(HWND hwnd, TreeState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(Insert(hwnd, s, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM:
        return DeleteItem(hwnd, s, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND: {
        Node* n = Find(*s, reinterpret_cast<HTREEITEM>(lParam));
        return n && Expand(hwnd, s, n, wParam, false) ? TRUE : FALSE;
    }
    case TVM_GETITEMRECT:
        return ItemRect(hwnd, s, wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(s->nodes.size());
    case TVM_GETINDENT:
        return s->indent;
    case TVM_SETINDENT:
        s->indent = std::max(static_cast<int>(wParam), 4);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TVM_GETIMAGELIST:
        return wParam == TVSIL_NORMAL || wParam == TVSIL_STATE ? reinterpret_cast<LRESULT>(s->images[wParam]) : 0;
    case TVM_SETIMAGELIST: {
        if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE)
            return 0;
        HIMAGELIST old = s->images[wParam];
        s->images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        if (wParam == TVSIL_STATE && old && old == s->ownStateImages) {
            ImageList_Destroy(s->ownStateImages);
            s->ownStateImages = nullptr;
            old = nullptr;
        }
        Changed(hwnd, *s);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(HandleOf(GetNext(*s, wParam, reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_SELECTITEM:
        return SelectItem(hwnd, s, wParam, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETITEMW:
        return GetItem(hwnd, s, reinterpret_cast<TVITEMEXW*>(lParam));
    case TVM_SETITEMW:
        return SetItem(hwnd, s, reinterpret_cast<const TVITEMEXW*>(lParam));
    case TVM_GETITEMSTATE: {
        Node* n = Find(*s, reinterpret_cast<HTREEITEM>(wParam));
        return n ? static_cast<LRESULT>(n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_EDITLABELW:
        return reinterpret_cast<LRESULT>(EditLabel(hwnd, s, Find(*s, reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(s->editor);
    case TVM_ENDEDITLABELNOW:
        if (!s->editor)
            return FALSE;
        EndLabelEdit(hwnd, s, wParam == 0);
        return TRUE;
    case TVM_GETVISIBLECOUNT:
        return RowsPerPage(hwnd, *s);
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        return info ? reinterpret_cast<LRESULT>(HandleOf(HitTest(hwnd, s, *info))) : 0;
    }
    case TVM_ENSUREVISIBLE: {
        Node* n = Find(*s, reinterpret_cast<HTREEITEM>(lParam));
        if (!n)
            return FALSE;
        EnsureVisible(hwnd, s, n);
        return TRUE;
    }
    case TVM_SORTCHILDREN:
        return Sort(hwnd, s, wParam != 0, reinterpret_cast<HTREEITEM>(lParam), nullptr);
    case TVM_SORTCHILDRENCB: {
        const auto* by = reinterpret_cast<const TVSORTCB*>(lParam);
        return by ? Sort(hwnd, s, wParam != 0, by->hParent, by) : FALSE;
    }
    case TVM_SETITEMHEIGHT: {
        const int old = RowHeight(hwnd, *s);
        const int h = static_cast<SHORT>(LOWORD(wParam));
        s->itemHeight = h <= 0 ? 0 : h;
        Changed(hwnd, *s);
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return RowHeight(hwnd, *s);
    case TVM_SETBKCOLOR:
        return static_cast<LRESULT>(SwapColor(hwnd, s->bkColor, lParam));
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(static_cast<int>(s->bkColor));
    case TVM_SETTEXTCOLOR:
        return static_cast<LRESULT>(SwapColor(hwnd, s->textColor, lParam));
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(static_cast<int>(s->textColor));
    case TVM_SETLINECOLOR:
        return static_cast<LRESULT>(SwapColor(hwnd, s->lineColor, lParam));
    case TVM_GETLINECOLOR:
        return static_cast<LRESULT>(s->lineColor);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void ApplyCheckBoxes(HWND hwnd, TreeState& s)
{
    if (!(Style(hwnd) & TVS_CHECKBOXES) || s.images[TVSIL_STATE])
        return;
    s.ownStateImages = CreateCheckBoxImages(16);
    s.images[TVSIL_STATE] = s.ownStateImages;
}

LRESULT TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TreeState* s = StateOf(hwnd);
    if (ManageState<TreeState>(hwnd, message) || !s)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE:
        ApplyCheckBoxes(hwnd, *s);
        UpdateScrollBar(hwnd, *s);
        return 0;
    case WM_STYLECHANGED:
        ApplyCheckBoxes(hwnd, *s);
        Changed(hwnd, *s);
        return 0;
    case WM_DESTROY:
        // Every item's parent hears of its deletion, so it can free the item's data.
        if (s->editor)
            EndLabelEdit(hwnd, s, false);
        if (StillHolds(hwnd, s))
            DeleteItem(hwnd, s, TVI_ROOT);
        return 0;
    case WM_SIZE:
        UpdateScrollBar(hwnd, *s);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        s->textHeight = 0;
        Changed(hwnd, *s);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        OnPaint(hwnd, wParam);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        InvalidateNode(hwnd, *s, s->caret);
        NMHDR n{};
        SendNotify(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &n);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(hwnd, s, message, pt);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, s, pt);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(hwnd, s, message);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(hwnd, s, pt);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            s->pressing = false;
        return 0;
    case WM_TIMER:
        if (wParam == kEditTimer) {
            KillTimer(hwnd, kEditTimer);
            if (s->editArmed && s->caret) {
                s->editArmed = false;
                EditLabel(hwnd, s, s->caret);
            }
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
        OnKeyDown(hwnd, s, wParam);
        return 0;
    case WM_VSCROLL:
        OnScroll(hwnd, *s, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        ScrollToRow(hwnd, *s, s->top - static_cast<SHORT>(HIWORD(wParam)) / 120 * kWheelRows);
        return 0;
    case kLabelEditEnded:
        if (reinterpret_cast<HWND>(lParam) == s->editor)
            EndLabelEdit(hwnd, s, wParam != 0);
        return 0;
    default:
        return TreeMessage(hwnd, s, message, wParam, lParam);
    }
}

} // namespace tree_view

void RegisterTreeViewClass()
{
    static const bool registered = [] {
        RegisterStatefulClass(WC_TREEVIEWW, tree_view::TreeViewProc, CS_DBLCLKS);
        return true;
    }();
    (void)registered;
}
