// The tree view's items: their rows, contents, selection, expansion,
// insertion and deletion, and the notices that tell the parent of them.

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

// ------------------------------------------------------------------ rows

HTREEITEM HandleOf(const Node* n) { return n ? reinterpret_cast<HTREEITEM>(n->id) : nullptr; }

Node* Find(TreeState& s, HTREEITEM h)
{
    const auto at = s.nodes.find(reinterpret_cast<UINT_PTR>(h));
    return at == s.nodes.end() ? nullptr : at->second.get();
}

SIZE ImageSize(HIMAGELIST list) { return ImageListSize(list); }

int RowHeight(HWND hwnd, const TreeState& s)
{
    if (s.itemHeight > 0)
        return s.itemHeight;
    if (s.textHeight <= 0)
        s.textHeight = FontHeight(hwnd, s.font);
    const int images = std::max(ImageSize(s.images[TVSIL_NORMAL]).cy, ImageSize(s.images[TVSIL_STATE]).cy);
    return std::max<int>(s.textHeight + 3, images + 1);
}

int RowsPerPage(HWND hwnd, const TreeState& s)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max<int>(1, (client.bottom - client.top) / std::max(RowHeight(hwnd, s), 1));
}

bool Expanded(const Node* n) { return n->state & TVIS_EXPANDED; }

void Collect(Node* n, std::vector<Node*>& out)
{
    for (Node* child : n->children) {
        out.push_back(child);
        if (Expanded(child))
            Collect(child, out);
    }
}

const std::vector<Node*>& Visible(TreeState& s)
{
    if (s.visibleDirty) {
        s.visible.clear();
        Collect(&s.root, s.visible);
        s.visibleDirty = false;
    }
    return s.visible;
}

int RowOf(TreeState& s, const Node* n)
{
    const auto& rows = Visible(s);
    const auto at = std::find(rows.begin(), rows.end(), n);
    return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

void UpdateScrollBar(HWND hwnd, TreeState& s)
{
    if (Style(hwnd) & TVS_NOSCROLL)
        return;
    const int rows = static_cast<int>(Visible(s).size());
    const int page = RowsPerPage(hwnd, s);
    s.top = std::clamp(s.top, 0, std::max(0, rows - page));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, rows - 1, static_cast<UINT>(page), s.top, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

void Changed(HWND hwnd, TreeState& s)
{
    s.visibleDirty = true;
    UpdateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ScrollToRow(HWND hwnd, TreeState& s, int top)
{
    const int rows = static_cast<int>(Visible(s).size());
    top = std::clamp(top, 0, std::max(0, rows - RowsPerPage(hwnd, s)));
    const int dy = (s.top - top) * RowHeight(hwnd, s);
    if (!dy)
        return;
    if (s.editor)
        SendMessageW(hwnd, TVM_ENDEDITLABELNOW, TRUE, 0);
    s.top = top;
    RECT client;
    GetClientRect(hwnd, &client);
    if (std::abs(dy) >= client.bottom)
        InvalidateRect(hwnd, nullptr, TRUE);
    else
        ScrollWindowEx(hwnd, 0, dy, &client, &client, nullptr, nullptr, SW_INVALIDATE);
    UpdateScrollBar(hwnd, s);
}

// -------------------------------------------------------------- contents

// False when the parent destroyed the tree while answering.
bool Ask(HWND hwnd, TreeState* s, Node* n, UINT mask, Shown& out)
{
    out.text = n->text;
    out.image = n->image;
    out.selectedImage = n->selectedImage;
    out.hasChildren = n->childrenFlag == kChildrenByCount ? !n->children.empty() : n->childrenFlag != 0;
    UINT asked = 0;
    if ((mask & TVIF_TEXT) && n->textCallback)
        asked |= TVIF_TEXT;
    if ((mask & TVIF_IMAGE) && n->image == kImageCallback)
        asked |= TVIF_IMAGE;
    if ((mask & TVIF_SELECTEDIMAGE) && n->selectedImage == kImageCallback)
        asked |= TVIF_SELECTEDIMAGE;
    if ((mask & TVIF_CHILDREN) && n->childrenFlag == I_CHILDRENCALLBACK)
        asked |= TVIF_CHILDREN;
    if (!asked)
        return true;
    wchar_t buffer[kTextBuffer] = {};
    NMTVDISPINFOW info{};
    info.item.mask = asked;
    info.item.hItem = HandleOf(n);
    info.item.state = n->state;
    info.item.lParam = n->lParam;
    info.item.pszText = buffer;
    info.item.cchTextMax = kTextBuffer;
    SendNotify(hwnd, TVN_GETDISPINFOW, &info.hdr);
    if (!StillHolds(hwnd, s))
        return false;
    if (asked & TVIF_TEXT) {
        out.text = TextFromAnswer(info.item.pszText, buffer, kTextBuffer);
    }
    if (asked & TVIF_IMAGE)
        out.image = info.item.iImage;
    if (asked & TVIF_SELECTEDIMAGE)
        out.selectedImage = info.item.iSelectedImage;
    if (asked & TVIF_CHILDREN)
        out.hasChildren = info.item.cChildren != 0;
    // TVIF_DI_SETITEM: the tree keeps what it was told, if the item lives on.
    if ((info.item.mask & TVIF_DI_SETITEM) && Find(*s, HandleOf(n)) == n) {
        if (asked & TVIF_TEXT) {
            n->text = out.text;
            n->textCallback = false;
        }
        if (asked & TVIF_IMAGE)
            n->image = out.image;
        if (asked & TVIF_SELECTEDIMAGE)
            n->selectedImage = out.selectedImage;
        if (asked & TVIF_CHILDREN)
            n->childrenFlag = out.hasChildren ? 1 : 0;
    }
    return true;
}

void FillRecord(const Node* n, TVITEMW& item, UINT mask)
{
    item.mask = mask | TVIF_HANDLE;
    item.hItem = HandleOf(n);
    item.state = n ? n->state : 0;
    item.stateMask = 0xFFFF;
    item.lParam = n ? n->lParam : 0;
}

// --------------------------------------------------------------- notices

LRESULT NotifyTree(HWND hwnd, UINT code, UINT action, const Node* oldNode, const Node* newNode, POINT at)
{
    NMTREEVIEWW n{};
    n.action = action;
    if (oldNode)
        FillRecord(oldNode, n.itemOld, TVIF_STATE | TVIF_PARAM);
    if (newNode)
        FillRecord(newNode, n.itemNew, TVIF_STATE | TVIF_PARAM);
    n.ptDrag = at;
    return SendNotify(hwnd, code, &n.hdr);
}

void InvalidateNode(HWND hwnd, TreeState& s, const Node* n)
{
    const int row = n ? RowOf(s, n) : -1;
    if (row < 0)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    const int h = RowHeight(hwnd, s);
    RECT r{0, (row - s.top) * h, client.right, (row - s.top + 1) * h};
    InvalidateRect(hwnd, &r, TRUE);
}

// Moves the caret, asking the parent first; false when refused or when the
// tree went away.
bool SelectCaret(HWND hwnd, TreeState* s, Node* target, UINT action, bool mayRefuse)
{
    Node* old = s->caret;
    if (old == target)
        return true;
    if (NotifyTree(hwnd, TVN_SELCHANGINGW, action, old, target) && mayRefuse)
        return false;
    if (!StillHolds(hwnd, s))
        return false;
    if ((old && Find(*s, HandleOf(old)) != old) || (target && Find(*s, HandleOf(target)) != target))
        return false; // the parent deleted one of them while answering
    if (old) {
        old->state &= ~TVIS_SELECTED;
        InvalidateNode(hwnd, *s, old);
    }
    s->caret = target;
    if (target) {
        target->state |= TVIS_SELECTED;
        InvalidateNode(hwnd, *s, target);
    }
    NotifyTree(hwnd, TVN_SELCHANGEDW, action, old, target);
    if (!StillHolds(hwnd, s))
        return false;
    if (s->caret == target && target)
        EnsureVisible(hwnd, s, target);
    return s && StillHolds(hwnd, s);
}

bool HasChildren(HWND hwnd, TreeState* s, Node* n, bool* alive)
{
    Shown shown;
    *alive = Ask(hwnd, s, n, TVIF_CHILDREN, shown);
    return shown.hasChildren;
}

// Expands or collapses; the parent hears of it, and may refuse it, when
// the user asked or when the item expands for the first time.
bool Expand(HWND hwnd, TreeState* s, Node* n, WPARAM code, bool byUser)
{
    const WPARAM action = code & 0x3;
    const bool expanded = Expanded(n);
    const bool expand = action == TVE_EXPAND || (action == TVE_TOGGLE && !expanded);
    if (action == 0)
        return false;
    if (expand == expanded && !(code & TVE_COLLAPSERESET))
        return false;
    const bool tell = byUser || (expand && !(n->state & TVIS_EXPANDEDONCE));
    if (tell) {
        if (NotifyTree(hwnd, TVN_ITEMEXPANDINGW, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, n) || !StillHolds(hwnd, s))
            return false;
        if (Find(*s, HandleOf(n)) != n)
            return false;
    }
    if (expand) {
        n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        n->state &= ~TVIS_EXPANDED;
        if (code & TVE_COLLAPSERESET) {
            n->state &= ~TVIS_EXPANDEDONCE;
            const std::vector<Node*> children = n->children;
            for (Node* child : children) {
                DeleteSubtree(hwnd, s, child);
                if (!StillHolds(hwnd, s))
                    return false;
            }
        }
    }
    Changed(hwnd, *s);
    // A caret hidden by the collapse moves to the collapsed item.
    if (!expand && s->caret && s->caret != n) {
        for (Node* up = s->caret->parent; up; up = up->parent)
            if (up == n) {
                if (!SelectCaret(hwnd, s, n, TVC_UNKNOWN, false))
                    return false;
                break;
            }
    }
    if (tell) {
        NotifyTree(hwnd, TVN_ITEMEXPANDEDW, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, n);
        if (!StillHolds(hwnd, s))
            return false;
    }
    return true;
}

void EnsureVisible(HWND hwnd, TreeState*& s, Node* n)
{
    for (Node* up = n->parent; up && up != &s->root; up = up->parent) {
        if (!Expanded(up) && !Expand(hwnd, s, up, TVE_EXPAND, false) && !StillHolds(hwnd, s)) {
            s = nullptr;
            return;
        }
    }
    const int row = RowOf(*s, n);
    if (row < 0)
        return;
    const int page = RowsPerPage(hwnd, *s);
    if (row < s->top)
        ScrollToRow(hwnd, *s, row);
    else if (row >= s->top + page)
        ScrollToRow(hwnd, *s, row - page + 1);
}

// ------------------------------------------------------------- insertion

int CompareText(const std::wstring& a, const std::wstring& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = std::towlower(static_cast<wint_t>(a[i])), y = std::towlower(static_cast<wint_t>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

HTREEITEM Insert(HWND hwnd, TreeState* s, const TVINSERTSTRUCTW* in)
{
    if (!in)
        return nullptr;
    Node* parent = in->hParent == TVI_ROOT || !in->hParent ? &s->root : Find(*s, in->hParent);
    if (!parent)
        return nullptr;
    auto owned = std::make_unique<Node>();
    Node* n = owned.get();
    n->id = s->nextId++;
    n->parent = parent;
    n->depth = parent == &s->root ? 0 : parent->depth + 1;
    const TVITEMEXW& item = in->itemex;
    if (item.mask & TVIF_TEXT) {
        n->textCallback = item.pszText == LPSTR_TEXTCALLBACKW;
        if (!n->textCallback && item.pszText)
            n->text = item.pszText;
    }
    if (item.mask & TVIF_IMAGE)
        n->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        n->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_PARAM)
        n->lParam = item.lParam;
    if (item.mask & TVIF_CHILDREN)
        n->childrenFlag = item.cChildren;
    if (item.mask & TVIF_STATE)
        n->state = item.state & item.stateMask & ~(TVIS_SELECTED | TVIS_DROPHILITED);
    if ((Style(hwnd) & TVS_CHECKBOXES) && !(n->state & TVIS_STATEIMAGEMASK))
        n->state |= 1u << 12; // unchecked
    auto& siblings = parent->children;
    size_t at = siblings.size();
    if (in->hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (in->hInsertAfter == TVI_SORT) {
        at = static_cast<size_t>(std::find_if(siblings.begin(), siblings.end(),
                                              [&](const Node* other) { return CompareText(other->text, n->text) > 0; }) -
                                 siblings.begin());
    } else if (in->hInsertAfter != TVI_LAST) {
        const auto after = std::find(siblings.begin(), siblings.end(), Find(*s, in->hInsertAfter));
        if (after != siblings.end())
            at = static_cast<size_t>(after - siblings.begin()) + 1;
    }
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), n);
    s->nodes.emplace(n->id, std::move(owned));
    if (parent == &s->root || Expanded(parent))
        Changed(hwnd, *s);
    else
        InvalidateNode(hwnd, *s, parent); // its button appears
    return HandleOf(n);
}

void PostOrder(Node* n, std::vector<Node*>& out)
{
    for (Node* child : n->children)
        PostOrder(child, out);
    out.push_back(n);
}

// Deletes an item with its children, telling the parent of each; a caret
// inside moves to a sibling or the parent first.
void DeleteSubtree(HWND hwnd, TreeState* s, Node* n)
{
    if (s->editor && s->editNode) {
        for (Node* up = s->editNode; up; up = up->parent)
            if (up == n) {
                SendMessageW(hwnd, TVM_ENDEDITLABELNOW, TRUE, 0);
                break;
            }
        if (!StillHolds(hwnd, s) || Find(*s, HandleOf(n)) != n)
            return;
    }
    for (Node* up = s->caret; up; up = up->parent) {
        if (up != n)
            continue;
        auto& siblings = n->parent->children;
        const auto at = std::find(siblings.begin(), siblings.end(), n);
        Node* next = at + 1 != siblings.end() ? *(at + 1) : at != siblings.begin() ? *(at - 1)
                                                                                    : (n->parent == &s->root ? nullptr : n->parent);
        if (!SelectCaret(hwnd, s, next, TVC_UNKNOWN, false) && !StillHolds(hwnd, s))
            return;
        if (Find(*s, HandleOf(n)) != n)
            return;
        if (s->caret && s->caret != next) {
            // The parent chose another caret inside the doomed items: none then.
            s->caret->state &= ~TVIS_SELECTED;
            s->caret = nullptr;
        }
        break;
    }
    std::vector<Node*> doomed;
    PostOrder(n, doomed);
    for (Node* d : doomed) {
        // Told once only, even when the parent deletes or destroys while answering.
        if (Find(*s, HandleOf(d)) != d || d->told)
            continue;
        d->told = true;
        NotifyTree(hwnd, TVN_DELETEITEMW, 0, d, nullptr);
        if (!StillHolds(hwnd, s))
            return;
    }
    if (Find(*s, HandleOf(n)) != n)
        return; // the parent deleted it while answering
    auto& siblings = n->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), n), siblings.end());
    doomed.clear();
    PostOrder(n, doomed);
    for (Node* d : doomed) {
        if (s->drop == d)
            s->drop = nullptr;
        if (s->caret == d)
            s->caret = nullptr;
        if (s->pressNode == d) {
            s->pressNode = nullptr;
            s->pressing = false;
        }
        s->nodes.erase(d->id);
    }
    Changed(hwnd, *s);
}

BOOL DeleteItem(HWND hwnd, TreeState* s, HTREEITEM h)
{
    if (h == TVI_ROOT || !h) {
        const std::vector<Node*> tops = s->root.children;
        for (Node* n : tops) {
            if (Find(*s, HandleOf(n)) == n)
                DeleteSubtree(hwnd, s, n);
            if (!StillHolds(hwnd, s))
                return TRUE;
        }
        s->top = 0;
        Changed(hwnd, *s);
        return TRUE;
    }
    Node* n = Find(*s, h);
    if (!n)
        return FALSE;
    DeleteSubtree(hwnd, s, n);
    return TRUE;
}

// ------------------------------------------------------------ navigation

Node* NextVisible(TreeState& s, Node* n, int step)
{
    const auto& rows = Visible(s);
    const int row = RowOf(s, n);
    if (row < 0)
        return nullptr;
    const int to = row + step;
    return to >= 0 && to < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(to)] : nullptr;
}

Node* Sibling(Node* n, int step)
{
    const auto& siblings = n->parent->children;
    const auto at = std::find(siblings.begin(), siblings.end(), n);
    const auto index = (at - siblings.begin()) + step;
    return index >= 0 && index < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[static_cast<size_t>(index)] : nullptr;
}

Node* GetNext(TreeState& s, WPARAM how, HTREEITEM h)
{
    Node* n = h ? Find(s, h) : nullptr;
    switch (how) {
    case TVGN_ROOT:
        return s.root.children.empty() ? nullptr : s.root.children.front();
    case TVGN_CARET:
        return s.caret;
    case TVGN_DROPHILITE:
        return s.drop;
    case TVGN_FIRSTVISIBLE:
        return s.top < static_cast<int>(Visible(s).size()) ? Visible(s)[static_cast<size_t>(s.top)] : nullptr;
    case TVGN_LASTVISIBLE:
        return Visible(s).empty() ? nullptr : Visible(s).back();
    case TVGN_CHILD:
        if (h == TVI_ROOT || !h)
            return s.root.children.empty() ? nullptr : s.root.children.front();
        return n && !n->children.empty() ? n->children.front() : nullptr;
    case TVGN_NEXT:
        return n ? Sibling(n, 1) : nullptr;
    case TVGN_PREVIOUS:
        return n ? Sibling(n, -1) : nullptr;
    case TVGN_PARENT:
        return n && n->parent != &s.root ? n->parent : nullptr;
    case TVGN_NEXTVISIBLE:
        return n ? NextVisible(s, n, 1) : nullptr;
    case TVGN_PREVIOUSVISIBLE:
        return n ? NextVisible(s, n, -1) : nullptr;
    default:
        return nullptr;
    }
}

} // namespace tree_view
