#include "framework/user/Window.h"

#include "framework/user/Hooks.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/WindowEntry.h"
#include "framework/user/WindowHost.h"
#include "framework/user/WindowOverlay.h"
#include "framework/user/LayeredWindows.h"
#include "framework/user/WindowThread.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

thread_local HWND t_focus = nullptr;
thread_local HWND t_capture = nullptr;
thread_local HWND t_active = nullptr;

bool IsDescendantOrSelf(HWND ancestor, HWND hwnd)
{
    for (auto entry = WindowTable::Find(hwnd); entry; entry = WindowTable::Find(entry->parent))
        if (entry->hwnd == ancestor)
            return true;
    return false;
}

bool MatchesFilter(HWND filter, HWND target) { return IsDescendantOrSelf(filter, target); }

void EnsureMatcherInstalled()
{
    static const bool installed = [] {
        MessageQueue::SetWindowMatcher(&MatchesFilter);
        return true;
    }();
    (void)installed;
}

RECT ClientRectOf(const WindowEntry& e)
{
    const LONG width = e.rect.right - e.rect.left - e.insets.left - e.insets.right;
    const LONG height = e.rect.bottom - e.rect.top - e.insets.top - e.insets.bottom;
    return RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

// Origin of the client area in screen coordinates.
POINT ClientOriginOnScreen(const WindowEntry& e)
{
    POINT origin{e.rect.left + e.insets.left, e.rect.top + e.insets.top};
    if (auto parent = WindowTable::Find(e.parent)) {
        POINT parentOrigin = ClientOriginOnScreen(*parent);
        origin.x += parentOrigin.x;
        origin.y += parentOrigin.y;
    }
    return origin;
}

void RecalculateInsets(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = e->rect;
    e.reset();
    SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    e = WindowTable::Find(hwnd);
    if (!e)
        return;
    const RECT& client = params.rgrc[0];
    e->insets = RECT{client.left - e->rect.left, client.top - e->rect.top, e->rect.right - client.right,
                     e->rect.bottom - client.bottom};
}

void DetachFromParent(WindowEntry& e)
{
    if (auto parent = WindowTable::Find(e.parent))
        std::erase(parent->children, e.hwnd);
}

void SendDestroyParentFirst(HWND hwnd)
{
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return;
    const std::vector<HWND> children = e->children;
    e.reset();
    for (HWND child : children)
        SendDestroyParentFirst(child);
}

void FreeChildrenFirst(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return;
    const std::vector<HWND> children = e->children;
    e.reset();
    for (HWND child : children)
        FreeChildrenFirst(child);

    if (t_focus == hwnd)
        t_focus = nullptr;
    if (t_capture == hwnd)
        t_capture = nullptr;
    if (t_active == hwnd)
        t_active = nullptr;
    // A modal loop run for the window would otherwise wait for ever for an
    // end that can no longer come.
    EndModalLoop(hwnd, -1);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    e = WindowTable::Find(hwnd);
    if (!e)
        return;
    e->queue->KillTimersOf(hwnd);
    e->queue->Purge([hwnd](const MSG& m) { return m.hwnd == hwnd; });
    DetachFromParent(*e);
    WindowHost::Destroy(*e);
    WindowTable::Remove(hwnd);
    WindowOverlay::Clear(hwnd);
    ForgetLayeredWindow(hwnd);
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> out;
    for (HWND h : WindowTable::All()) {
        auto e = WindowTable::Find(h);
        if (e && !e->parent && !e->messageOnly)
            out.push_back(h);
    }
    return out;
}

bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    auto e = WindowTable::Find(parent);
    if (!e)
        return true;
    const std::vector<HWND> children = e->children;
    e.reset();
    for (HWND child : children) {
        if (!WindowTable::Find(child))
            continue;
        if (!proc(child, lParam))
            return false;
        if (!EnumDescendants(child, proc, lParam))
            return false;
    }
    return true;
}

void PlaceInZOrder(WindowEntry& parent, HWND child, HWND insertAfter)
{
    std::erase(parent.children, child);
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        parent.children.insert(parent.children.begin(), child);
    } else if (insertAfter == HWND_BOTTOM) {
        parent.children.push_back(child);
    } else {
        auto it = std::find(parent.children.begin(), parent.children.end(), insertAfter);
        parent.children.insert(it == parent.children.end() ? it : it + 1, child);
    }
}

} // namespace

BOOL IsWindow(HWND hwnd) { return WindowTable::Find(hwnd) ? TRUE : FALSE; }

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    EnsureMatcherInstalled();
    auto cls = FindWindowClass(className);
    if (!cls)
        return nullptr;
    const bool messageOnly = parent == HWND_MESSAGE;
    if (messageOnly)
        parent = nullptr;
    std::shared_ptr<WindowEntry> parentEntry;
    if (parent) {
        parentEntry = WindowTable::Find(parent);
        if (!parentEntry)
            return nullptr;
    }
    if ((style & WS_CHILD) && !parentEntry && !messageOnly)
        return nullptr;

    auto entry = std::make_shared<WindowEntry>();
    entry->windowClass = cls;
    entry->queue = MessageQueue::ForCurrentThread();
    entry->threadId = CurrentThreadIdForWindows();
    entry->messageOnly = messageOnly;
    entry->style = style;
    entry->exStyle = exStyle;
    entry->proc = cls->proc;
    entry->instance = instance;
    entry->extraBytes.assign(static_cast<size_t>(cls->windowExtra), 0);
    if (style & WS_CHILD) {
        entry->parent = parent;
        entry->id = reinterpret_cast<UINT_PTR>(menuOrId);
    } else {
        // A top-level window's "parent" is its owner, always a top-level.
        HWND owner = parent;
        while (auto o = WindowTable::Find(owner)) {
            if (!o->parent)
                break;
            owner = o->parent;
        }
        entry->owner = owner;
        entry->menu = menuOrId;
    }
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = 640;
        height = 480;
    }
    entry->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    entry->style &= ~WS_VISIBLE; // shown at the end of creation

    HWND hwnd = WindowTable::Add(entry);
    if (parentEntry)
        parentEntry->children.push_back(hwnd); // new children go to the bottom of the z-order
    if (!messageOnly)
        WindowHost::Create(*entry);
    entry.reset();

    CREATESTRUCTW cs{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    // The creation hook binds the framework's object before the first message.
    CBT_CREATEWNDW cbt{&cs, HWND_TOP};
    LRESULT veto = 0;
    if (CallHookChain(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt), &veto) &&
        veto) {
        FreeChildrenFirst(hwnd);
        return nullptr;
    }

    if (!(style & WS_CHILD)) {
        MINMAXINFO info{};
        SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    }
    if (!IsWindow(hwnd))
        return nullptr;
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        FreeChildrenFirst(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    RecalculateInsets(hwnd);
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return nullptr;
    const RECT client = ClientRectOf(*e);
    const POINT origin{e->rect.left + e->insets.left, e->rect.top + e->insets.top};
    WindowHost::SyncGeometry(*e);
    e.reset();
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY) && IsWindow(parent))
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(reinterpret_cast<UINT_PTR>(menuOrId))),
                     reinterpret_cast<LPARAM>(hwnd));
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || e->destroying || e->threadId != CurrentThreadIdForWindows())
        return FALSE;
    if (CallHookChain(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0, nullptr)) {
        // A hook may veto only through its answer, which Windows ignores here.
    }
    e->destroying = true;
    const bool child = (e->style & WS_CHILD) != 0;
    const HWND parent = e->parent;
    const bool notifyParent = child && !(e->exStyle & WS_EX_NOPARENTNOTIFY);
    const UINT_PTR id = e->id;
    const bool wasVisible = (e->style & WS_VISIBLE) != 0;
    if (wasVisible) {
        e->style &= ~WS_VISIBLE;
        WindowHost::SyncVisible(*e, SW_HIDE);
    }
    e.reset();

    if (notifyParent && IsWindow(parent))
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(id)), reinterpret_cast<LPARAM>(hwnd));

    // Owned windows go first.
    for (HWND other : WindowTable::All()) {
        auto o = WindowTable::Find(other);
        if (o && o->owner == hwnd && !o->destroying) {
            o.reset();
            DestroyWindow(other);
        }
    }
    SendDestroyParentFirst(hwnd);
    FreeChildrenFirst(hwnd);
    return TRUE;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(e->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(e->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(e->parent ? e->parent : e->owner);
    case GWLP_ID:
        return static_cast<LONG_PTR>(e->id);
    case GWL_STYLE:
        return static_cast<LONG>(e->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(e->exStyle);
    case GWLP_USERDATA:
        return e->userData;
    default:
        break;
    }
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > e->extraBytes.size())
        return 0;
    LONG_PTR value;
    std::memcpy(&value, e->extraBytes.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(e->proc);
        e->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(e->instance);
        e->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        // Sets the owner of a top-level window.
        old = reinterpret_cast<LONG_PTR>(e->owner);
        if (!e->parent) {
            e->owner = reinterpret_cast<HWND>(value);
            WindowHost::SyncParent(*e);
        }
        return old;
    case GWLP_ID:
        old = static_cast<LONG_PTR>(e->id);
        e->id = static_cast<UINT_PTR>(value);
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD& field = index == GWL_STYLE ? e->style : e->exStyle;
        STYLESTRUCT change{field, static_cast<DWORD>(value)};
        old = static_cast<LONG>(field);
        e.reset();
        SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        e = WindowTable::Find(hwnd);
        if (!e)
            return 0;
        DWORD& target = index == GWL_STYLE ? e->style : e->exStyle;
        // Visibility changes only through ShowWindow.
        if (index == GWL_STYLE)
            change.styleNew = (change.styleNew & ~WS_VISIBLE) | (target & WS_VISIBLE);
        target = change.styleNew;
        WindowHost::SyncFlags(*e);
        e.reset();
        SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        return old;
    }
    case GWLP_USERDATA:
        old = e->userData;
        e->userData = value;
        return old;
    default:
        break;
    }
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > e->extraBytes.size())
        return 0;
    std::memcpy(&old, e->extraBytes.data() + index, sizeof old);
    std::memcpy(e->extraBytes.data() + index, &value, sizeof value);
    return old;
}

LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }
LONG SetWindowLongW(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value)); }

std::wstring ClassNameOf(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e ? e->windowClass->name : std::wstring();
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int capacity)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !buffer || capacity <= 0)
        return 0;
    const std::wstring& name = e->windowClass->name;
    const int n = std::min<int>(static_cast<int>(name.size()), capacity - 1);
    std::copy_n(name.begin(), n, buffer);
    buffer[n] = L'\0';
    return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return 0;
    const WindowClass& c = *e->windowClass;
    switch (index) {
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCL_STYLE:
        return c.style;
    case GCW_ATOM:
        return c.atom;
    default:
        return 0;
    }
}

HWND GetParent(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return nullptr;
    // A popup's "parent" is its owner (so a frame sees its dialog's keys).
    if (e->style & WS_CHILD)
        return e->parent;
    return (e->style & WS_POPUP) ? e->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent)
{
    if (LRESULT r = 0; RunOnWindowThread(child, [=] { return reinterpret_cast<LRESULT>(SetParent(child, newParent)); }, &r))
        return reinterpret_cast<HWND>(r);
    auto e = WindowTable::Find(child);
    if (!e || (newParent && !WindowTable::Find(newParent)) || (newParent && IsDescendantOrSelf(child, newParent)))
        return nullptr;
    HWND old = e->parent;
    DetachFromParent(*e);
    e->parent = newParent;
    if (auto p = WindowTable::Find(newParent)) {
        p->children.push_back(child);
        e->style |= WS_CHILD;
        e->style &= ~WS_POPUP;
    } else {
        e->style &= ~WS_CHILD;
        e->style |= WS_POPUP;
    }
    WindowHost::SyncParent(*e);
    WindowHost::SyncGeometry(*e);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return e->parent;
    case GA_ROOT:
        while (e->parent)
            e = WindowTable::Find(e->parent);
        return e->hwnd;
    case GA_ROOTOWNER: {
        HWND root = GetAncestor(hwnd, GA_ROOT);
        for (auto r = WindowTable::Find(root); r && r->owner; r = WindowTable::Find(r->owner))
            root = r->owner;
        return root;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return nullptr;
    if (relation == GW_CHILD)
        return e->children.empty() ? nullptr : e->children.front();
    if (relation == GW_OWNER)
        return e->owner;
    std::vector<HWND> siblings;
    if (auto p = WindowTable::Find(e->parent))
        siblings = p->children;
    else
        siblings = TopLevelWindows();
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end())
        return nullptr;
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd) {
        auto tops = TopLevelWindows();
        return tops.empty() ? nullptr : tops.front();
    }
    return GetWindow(hwnd, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    return parent != hwnd && WindowTable::Find(parent) && IsDescendantOrSelf(parent, hwnd) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    auto e = WindowTable::Find(dialog);
    if (!e)
        return nullptr;
    for (HWND child : e->children)
        if (auto c = WindowTable::Find(child); c && static_cast<int>(c->id) == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e && (e->style & WS_CHILD) ? static_cast<int>(e->id) : 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(::getpid());
    return e->threadId;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    for (HWND h : TopLevelWindows())
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!parent)
        return EnumWindows(proc, lParam);
    return EnumDescendants(parent, proc, lParam) ? TRUE : FALSE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam)
{
    for (HWND h : TopLevelWindows()) {
        auto e = WindowTable::Find(h);
        if (e && e->threadId == threadId) {
            e.reset();
            if (!proc(h, lParam))
                return FALSE;
        }
    }
    return TRUE;
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName)
{
    std::vector<HWND> candidates;
    if (parent == HWND_MESSAGE) {
        for (HWND h : WindowTable::All())
            if (auto e = WindowTable::Find(h); e && e->messageOnly)
                candidates.push_back(h);
    } else if (auto p = WindowTable::Find(parent)) {
        candidates = p->children;
    } else {
        candidates = TopLevelWindows();
    }
    auto cls = className ? FindWindowClass(className) : nullptr;
    if (className && !cls)
        return nullptr;
    bool passed = childAfter == nullptr;
    for (HWND h : candidates) {
        if (!passed) {
            passed = h == childAfter;
            continue;
        }
        auto e = WindowTable::Find(h);
        if (!e || (cls && e->windowClass != cls) || (windowName && e->text != windowName))
            continue;
        return h;
    }
    return nullptr;
}

std::wstring WindowTextOf(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return {};
    if (e->threadId != CurrentThreadIdForWindows())
        return e->text;
    e.reset();
    const auto length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    std::wstring text = WindowTextOf(hwnd);
    const int n = std::min<int>(static_cast<int>(text.size()), capacity - 1);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = L'\0';
    return n;
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsWindow(hwnd))
        return FALSE;
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command)
{
    if (LRESULT r = 0; RunOnWindowThread(hwnd, [=] { return static_cast<LRESULT>(ShowWindow(hwnd, command)); }, &r))
        return static_cast<BOOL>(r);
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return FALSE;
    const bool wasVisible = (e->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    e.reset();
    if (show != wasVisible)
        SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    e = WindowTable::Find(hwnd);
    if (!e)
        return wasVisible;
    if (show)
        e->style |= WS_VISIBLE;
    else
        e->style &= ~WS_VISIBLE;
    if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) {
        e->style = (e->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    } else if (command == SW_SHOWMAXIMIZED) {
        e->style = (e->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
        e->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    }
    WindowHost::SyncVisible(*e, command);
    e.reset();
    if (show != wasVisible) {
        WINDOWPOS pos{hwnd, nullptr, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW)};
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return FALSE;
    for (; e; e = WindowTable::Find(e->parent))
        if (!(e->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e && (e->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e && (e->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    if (LRESULT r = 0; RunOnWindowThread(hwnd, [=] { return static_cast<LRESULT>(EnableWindow(hwnd, enable)); }, &r))
        return static_cast<BOOL>(r);
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return FALSE;
    const bool wasDisabled = (e->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    // Our own state only: a disabled window gets no input from the
    // dispatcher, but Qt never greys it (that would grey every child).
    if (enable)
        e->style &= ~WS_DISABLED;
    else
        e->style |= WS_DISABLED;
    e.reset();
    if (!enable && (t_focus == hwnd || IsChild(hwnd, t_focus)))
        SetFocus(nullptr);
    if (!enable && (t_capture == hwnd))
        ReleaseCapture();
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e && !(e->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd)
{
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    HWND old = t_focus;
    if (hwnd == old)
        return old;
    if (hwnd) {
        LRESULT veto = 0;
        if (CallHookChain(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(old), &veto) &&
            veto)
            return nullptr;
    }
    t_focus = hwnd;
    if (old && IsWindow(old))
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && t_focus == hwnd && IsWindow(hwnd)) {
        if (auto e = WindowTable::Find(hwnd))
            WindowHost::SyncFocus(*e);
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() { return IsWindow(t_focus) ? t_focus : nullptr; }

HWND SetActiveWindow(HWND hwnd)
{
    HWND old = t_active;
    if (!IsWindow(hwnd) || hwnd == old)
        return old;
    t_active = hwnd;
    if (old && IsWindow(old))
        SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow() { return IsWindow(t_active) ? t_active : nullptr; }

HWND SetCapture(HWND hwnd)
{
    HWND old = t_capture;
    if (!IsWindow(hwnd))
        return old;
    t_capture = hwnd;
    if (old && old != hwnd && IsWindow(old))
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    HWND old = t_capture;
    t_capture = nullptr;
    if (old && IsWindow(old))
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return IsWindow(t_capture) ? t_capture : nullptr; }

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !rect)
        return FALSE;
    *rect = e->rect;
    if (auto parent = WindowTable::Find(e->parent)) {
        const POINT origin = ClientOriginOnScreen(*parent);
        rect->left += origin.x;
        rect->right += origin.x;
        rect->top += origin.y;
        rect->bottom += origin.y;
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !rect)
        return FALSE;
    *rect = ClientRectOf(*e);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (LRESULT r = 0; RunOnWindowThread(hwnd, [=] { return static_cast<LRESULT>(SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags)); }, &r))
        return static_cast<BOOL>(r);
    auto e = WindowTable::Find(hwnd);
    if (!e)
        return FALSE;
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = e->rect.left;
        pos.y = e->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = e->rect.right - e->rect.left;
        pos.cy = e->rect.bottom - e->rect.top;
    }
    e.reset();
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    e = WindowTable::Find(hwnd);
    if (!e)
        return FALSE;
    const RECT before = e->rect;
    e->rect = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    const bool sized = (e->rect.right - e->rect.left) != (before.right - before.left) ||
                       (e->rect.bottom - e->rect.top) != (before.bottom - before.top);
    const bool moved = e->rect.left != before.left || e->rect.top != before.top;
    if (!(flags & SWP_NOZORDER)) {
        if (auto parent = WindowTable::Find(e->parent)) {
            PlaceInZOrder(*parent, hwnd, pos.hwndInsertAfter);
            WindowHost::SyncZOrder(*e);
        }
        if (pos.hwndInsertAfter == HWND_TOPMOST)
            e->exStyle |= WS_EX_TOPMOST;
        else if (pos.hwndInsertAfter == HWND_NOTOPMOST)
            e->exStyle &= ~WS_EX_TOPMOST;
        WindowHost::SyncFlags(*e);
    }
    e.reset();
    if (sized || (flags & SWP_FRAMECHANGED))
        RecalculateInsets(hwnd);
    e = WindowTable::Find(hwnd);
    if (!e)
        return FALSE;
    WindowHost::SyncGeometry(*e);
    e.reset();
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    UINT changed = flags;
    if (!sized)
        changed |= SWP_NOSIZE;
    if (!moved)
        changed |= SWP_NOMOVE;
    changed &= ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW);
    pos.flags = changed;
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !point)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*e);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !point)
        return FALSE;
    const POINT origin = ClientOriginOnScreen(*e);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT a{0, 0}, b{0, 0};
    if (from)
        ClientToScreen(from, &a);
    if (to)
        ClientToScreen(to, &b);
    const LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !placement)
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    placement->showCmd = (e->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                         : (e->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                         : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = e->rect;
    if (!e->parent) {
        // Top-level placements are in work-area coordinates.
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        RECT& r = placement->rcNormalPosition;
        r = RECT{r.left - work.left, r.top - work.top, r.right - work.left, r.bottom - work.top};
    }
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT) || !IsWindow(hwnd))
        return FALSE;
    RECT r = placement->rcNormalPosition;
    if (!GetParent(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP)) {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        r = RECT{r.left + work.left, r.top + work.top, r.right + work.left, r.bottom + work.top};
    }
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (IsWindowVisible(hwnd) || placement->showCmd != SW_HIDE)
        ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE value)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !name)
        return FALSE;
    if (IS_INTRESOURCE(name))
        e->atomProps[static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))] = value;
    else
        e->props[name] = value;
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !name)
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        auto it = e->atomProps.find(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)));
        return it == e->atomProps.end() ? nullptr : it->second;
    }
    auto it = e->props.find(name);
    return it == e->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name)
{
    HANDLE value = GetPropW(hwnd, name);
    if (auto e = WindowTable::Find(hwnd); e && name) {
        if (IS_INTRESOURCE(name))
            e->atomProps.erase(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)));
        else
            e->props.erase(name);
    }
    return value;
}

void BindWindowObject(HWND hwnd, void* object)
{
    if (auto e = WindowTable::Find(hwnd))
        e->boundObject = object;
}

void* BoundWindowObject(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e ? e->boundObject : nullptr;
}
