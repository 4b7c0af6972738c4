#pragma once
// The parts of the tree-view control, shared by its source files: its
// state, items, painting and input. Not for users of the control, who
// include TreeView.h.
#include "framework/comctl/CommonControlSupport.h"
#include "framework/comctl/ImageList.h"
#include "framework/comctl/TreeView.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tree_view {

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
    bool pressRight = false; // the right button is pressed, not the left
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

inline TreeState* StateOf(HWND hwnd) { return StateIn<TreeState>(hwnd); }
inline DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

struct RowParts {
    RECT row{}, button{}, state{}, icon{}, label{};
};

struct Shown {
    std::wstring text;
    int image = 0;
    int selectedImage = 0;
    bool hasChildren = false;
};

struct Paint {
    HWND hwnd;
    TreeState* s;
    HDC dc;
    bool focused;
};

// rows
HTREEITEM HandleOf(const Node* n);
Node* Find(TreeState& s, HTREEITEM h);
SIZE ImageSize(HIMAGELIST list);
int RowHeight(HWND hwnd, const TreeState& s);
int RowsPerPage(HWND hwnd, const TreeState& s);
bool Expanded(const Node* n);
void Collect(Node* n, std::vector<Node*>& out);
// The expanded rows in order, gathered again after a change.
const std::vector<Node*>& Visible(TreeState& s);
int RowOf(TreeState& s, const Node* n);
void UpdateScrollBar(HWND hwnd, TreeState& s);
void Changed(HWND hwnd, TreeState& s);
void ScrollToRow(HWND hwnd, TreeState& s, int top);

// layout
RowParts PartsOf(HWND hwnd, TreeState& s, const Node* n, int row, const std::wstring& text);

// contents
// What an item shows, asked of the parent for its callback parts; false
// when the parent destroyed the tree while answering.
bool Ask(HWND hwnd, TreeState* s, Node* n, UINT mask, Shown& out);
void FillRecord(const Node* n, TVITEMW& item, UINT mask);

// notices
LRESULT NotifyTree(HWND hwnd, UINT code, UINT action, const Node* oldNode, const Node* newNode,
                   POINT at = POINT{});
void InvalidateNode(HWND hwnd, TreeState& s, const Node* n);
// Moves the caret, asking the parent first unless `mayRefuse` is false;
// false when refused or when the tree went away.
bool SelectCaret(HWND hwnd, TreeState* s, Node* target, UINT action, bool mayRefuse = true);
bool HasChildren(HWND hwnd, TreeState* s, Node* n, bool* alive);
bool Expand(HWND hwnd, TreeState* s, Node* n, WPARAM code, bool byUser);
void EnsureVisible(HWND hwnd, TreeState*& s, Node* n);

// insertion
int CompareText(const std::wstring& a, const std::wstring& b);
HTREEITEM Insert(HWND hwnd, TreeState* s, const TVINSERTSTRUCTW* in);
void PostOrder(Node* n, std::vector<Node*>& out);
void DeleteSubtree(HWND hwnd, TreeState* s, Node* n);
BOOL DeleteItem(HWND hwnd, TreeState* s, HTREEITEM h);

// navigation
Node* NextVisible(TreeState& s, Node* n, int step);
Node* Sibling(Node* n, int step);
Node* GetNext(TreeState& s, WPARAM how, HTREEITEM h);

// painting
LRESULT CustomDraw(Paint& p, DWORD stage, const RECT& r, const Node* n, UINT itemState, COLORREF& text,
                   COLORREF& textBk);
COLORREF Background(const TreeState& s);
void DrawLines(Paint& p, const Node* n, const RowParts& parts);
void DrawButton(Paint& p, const RowParts& parts, bool expanded);
bool PaintRow(Paint& p, Node* n, int row, bool notifyItems);
void PaintTree(HWND hwnd, HDC dc, const RECT& update);
void OnPaint(HWND hwnd, WPARAM given);

// hit test
Node* HitTest(HWND hwnd, TreeState* s, TVHITTESTINFO& info);

// label edit
HWND EditLabel(HWND hwnd, TreeState* s, Node* n);
void EndLabelEdit(HWND hwnd, TreeState* s, bool accept);

// input
void ToggleCheck(HWND hwnd, TreeState& s, Node* n);
void OnButtonDown(HWND hwnd, TreeState* s, UINT message, POINT pt);
void OnMouseMove(HWND hwnd, TreeState* s, POINT pt);
void OnButtonUp(HWND hwnd, TreeState* s, UINT message);
void OnDoubleClick(HWND hwnd, TreeState* s, POINT pt);
void OnKeyDown(HWND hwnd, TreeState* s, WPARAM key);
void OnScroll(HWND hwnd, TreeState& s, WORD code);

// messages
BOOL GetItem(HWND hwnd, TreeState* s, TVITEMEXW* item);
BOOL SetItem(HWND hwnd, TreeState* s, const TVITEMEXW* item);
BOOL SelectItem(HWND hwnd, TreeState* s, WPARAM how, HTREEITEM h);
void SortNodes(TreeState& s, Node* parent, bool recurse, const TVSORTCB* by);
BOOL Sort(HWND hwnd, TreeState* s, bool recurse, HTREEITEM h, const TVSORTCB* by);
BOOL ItemRect(HWND hwnd, TreeState* s, bool textOnly, RECT* r);
COLORREF SwapColor(HWND hwnd, COLORREF& kept, LPARAM given);
LRESULT TreeMessage(HWND hwnd, TreeState* s, UINT message, WPARAM wParam, LPARAM lParam);
void ApplyCheckBoxes(HWND hwnd, TreeState& s);
LRESULT TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace tree_view
