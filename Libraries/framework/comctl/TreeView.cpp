#include "framework/comctl/TreeView.h"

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

namespace {

using namespace control_keys;

constexpr int kTextBuffer = 260;
constexpr int kDefaultIndent = 19;
constexpr int kEditTimer = 42;
constexpr int kWheelRows = 3;
constexpr int kChildrenByCount = -2; // whether the item has children follows its child items
constexpr int kImageCallback = -1;     // I_IMAGECALLBACK

struct Node {
    UINT_PTR id = 0;
    Node* parent = nullptr;
    std::vector<Node*> children;
    std::wstring text;
    bool textCallback = false;
    int image = 0;
    int selectedImage = 0;
    int childrenFlag = kChildrenByCount;
    UINT state = 0;
    LPARAM lParam = 0;
    int depth = 0; // root items 0
    bool told = false; // the parent has heard of its deletion
};

struct TreeState {
    std::unordered_map<UINT_PTR, std::unique_ptr<Node>> nodes;
    UINT_PTR nextId = 1;
    Node root;
    std::vector<Node*> visible; // expanded rows in order
    bool visibleDirty = true;
    Node* caret = nullptr;
    Node* drop = nullptr;
    Node* editNode = nullptr;
    HWND editor = nullptr;
    HIMAGELIST images[3] = {}; // normal, -, state
    HIMAGELIST ownStateImages = nullptr;
    HFONT font = nullptr;
    mutable int textHeight = 0; // of the font, measured once per font
    int indent = kDefaultIndent;
    int itemHeight = 0; // 0: from the font and images
    int top = 0;        // first row shown
    COLORREF bkColor = CLR_NONE, textColor = CLR_NONE, lineColor = CLR_DEFAULT;
    bool pressing = false;
    Node* pressNode = nullptr;
    POINT pressAt{};
    bool editArmed = false;

    TreeState() = default;
    TreeState(const TreeState&) = delete;
    TreeState& operator=(const TreeState&) = delete;
    ~TreeState()
    {
        if (ownStateImages)
            ImageList_Destroy(ownStateImages);
    }
};

TreeState* StateOf(HWND hwnd) { return StateIn<TreeState>(hwnd); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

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

// ----------------------------------------------------------------- layout

struct RowParts {
    RECT row{}, button{}, state{}, icon{}, label{};
};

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

// ---------------------------------------------------------------- contents

struct Shown {
    std::wstring text;
    int image = 0;
    int selectedImage = 0;
    bool hasChildren = false;
};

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

// ---------------------------------------------------------------- notices

LRESULT NotifyTree(HWND hwnd, UINT code, UINT action, const Node* oldNode, const Node* newNode, POINT at = POINT{})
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

void EnsureVisible(HWND hwnd, TreeState*& s, Node* n);

// Moves the caret, asking the parent first; false when refused or when the
// tree went away.
bool SelectCaret(HWND hwnd, TreeState* s, Node* target, UINT action, bool mayRefuse = true)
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

void DeleteSubtree(HWND hwnd, TreeState* s, Node* n);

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

// ------------------------------------------------------------ insertion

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

void SetDepth(Node* n, int depth)
{
    n->depth = depth;
    for (Node* child : n->children)
        SetDepth(child, depth + 1);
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

// ----------------------------------------------------------- navigation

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

// ---------------------------------------------------------------- painting

struct Paint {
    HWND hwnd;
    TreeState* s;
    HDC dc;
    bool focused;
};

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

// --------------------------------------------------------------- hit test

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

// ----------------------------------------------------------- label edit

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

// ---------------------------------------------------------------- input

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
        NMHDR hdr{};
        SendNotify(hwnd, NM_RCLICK, &hdr);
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
        NotifyTree(hwnd, TVN_BEGINDRAGW, 0, nullptr, n, s->pressAt);
}

void OnButtonUp(HWND hwnd, TreeState* s)
{
    if (!s->pressing)
        return;
    s->pressing = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!StillHolds(hwnd, s))
        return;
    if (s->editArmed)
        SetTimer(hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    NMHDR hdr{};
    SendNotify(hwnd, NM_CLICK, &hdr);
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

// ---------------------------------------------------------------- messages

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
        OnButtonUp(hwnd, s);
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

} // namespace

void RegisterTreeViewClass()
{
    static const bool registered = [] {
        RegisterStatefulClass(WC_TREEVIEWW, TreeViewProc, CS_DBLCLKS);
        return true;
    }();
    (void)registered;
}
