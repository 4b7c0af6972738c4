#include "framework/afx/CWnd.h"

#include "framework/afx/CCmdUI.h"
#include "framework/afx/CDataExchange.h"
#include "framework/afx/CFrameWnd.h"
#include "framework/afx/CWinApp.h"
#include "framework/comctl/Controls.h"
#include "framework/user/Hooks.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/WindowClass.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Temporary objects of windows that have no permanent one.
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_temporary;
// The messages being handled on this thread, innermost last.
thread_local std::vector<MSG> t_current;
// The object whose window CreateEx is creating, until the creation hook
// binds it.
thread_local CWnd* t_creating = nullptr;
thread_local HHOOK t_creationHook = nullptr;
thread_local bool t_filterInstalled = false;

// The former procedures of windows whose object let go while a later
// subclass still calls AfxWndProc: that procedure stays in the chain, so
// AfxWndProc passes their messages on to what was below it.
struct ReleasedProcedures {
    std::mutex mutex;
    std::map<HWND, WNDPROC> procedures;
};

ReleasedProcedures& Released()
{
    static ReleasedProcedures released;
    return released;
}

void RememberReleasedProcedure(HWND hwnd, WNDPROC procedure)
{
    ReleasedProcedures& r = Released();
    std::lock_guard lock(r.mutex);
    r.procedures[hwnd] = procedure;
}

WNDPROC ReleasedProcedure(HWND hwnd, bool forget)
{
    ReleasedProcedures& r = Released();
    std::lock_guard lock(r.mutex);
    auto it = r.procedures.find(hwnd);
    if (it == r.procedures.end())
        return nullptr;
    const WNDPROC procedure = it->second;
    if (forget)
        r.procedures.erase(it);
    return procedure;
}


bool IsReflectable(UINT message)
{
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
        return true;
    default:
        return false;
    }
}

// The child control a parent-bound message is about, if any.
HWND ChildOfMessage(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return item && item->CtlType != ODT_MENU ? ::GetDlgItem(parent, static_cast<int>(item->CtlID)) : nullptr;
    }
    case WM_DELETEITEM: {
        const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        return item ? item->hwndItem : nullptr;
    }
    case WM_PARENTNOTIFY: {
        const WORD event = LOWORD(wParam);
        return event == WM_CREATE || event == WM_DESTROY ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
    default:
        return nullptr;
    }
}

LRESULT CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_creating) {
        CWnd* object = t_creating;
        t_creating = nullptr;
        object->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(t_creationHook, code, wParam, lParam);
}

class CurrentMessageScope {
public:
    CurrentMessageScope(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        t_current.push_back(MSG{hwnd, message, wParam, lParam, 0, POINT{0, 0}, 0});
    }
    ~CurrentMessageScope() { t_current.pop_back(); }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;
};

} // namespace

CWndCreationHook::CWndCreationHook(CWnd* object) : m_outerCreating(t_creating), m_outerHook(t_creationHook)
{
    AfxInstallPreTranslateFilter();
    t_creating = object;
    t_creationHook = SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, 0);
}

CWndCreationHook::~CWndCreationHook()
{
    UnhookWindowsHookEx(t_creationHook);
    t_creating = m_outerCreating;
    t_creationHook = m_outerHook;
}

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = CWnd::FromHandlePermanent(hwnd);
    if (!object) {
        if (WNDPROC former = ReleasedProcedure(hwnd, message == WM_NCDESTROY))
            return CallWindowProcW(former, hwnd, message, wParam, lParam);
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    CurrentMessageScope scope(hwnd, message, wParam, lParam);
    const LRESULT result = object->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == object)
        object->HandleNcDestroy(); // may delete the object
    return result;
}

LPCWSTR AfxRegisterWndClass(LPCWSTR name, UINT classStyle)
{
    if (!FindWindowClass(name)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
    }
    return name;
}

LPCWSTR AfxDefaultWindowClass() { return AfxRegisterWndClass(L"AfxWnd", CS_DBLCLKS); }

void AfxInstallPreTranslateFilter()
{
    if (t_filterInstalled)
        return;
    t_filterInstalled = true;
    AddThreadMessageFilter([](MSG& msg) {
        if (CWinApp* app = AfxGetApp(); app && app->IsOwnThread())
            return app->PreTranslateMessage(&msg) != FALSE;
        return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE;
    });
}

CWnd::~CWnd()
{
    // A main window that goes without a WM_NCDESTROY (a creation refused
    // by PreCreateWindow deletes a frame at once) leaves no dangling
    // pointer in the application.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // Our own override of PostNcDestroy is no longer reachable here, so
        // destroying the window cannot delete this object a second time.
        ::DestroyWindow(m_hWnd);
        // Not destroyed (it is already on its way out, or belongs to
        // another thread): the window's own procedure gets its messages back.
        if (m_hWnd)
            UnsubclassWindow();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    return hwnd ? static_cast<CWnd*>(BoundWindowObject(hwnd)) : nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd || !::IsWindow(hwnd))
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hwnd))
        return permanent;
    auto& slot = t_temporary[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
    }
    return slot.get();
}

void CWnd::DeleteTempMap()
{
    for (auto it = t_temporary.begin(); it != t_temporary.end();) {
        if (::IsWindow(it->first) && !FromHandlePermanent(it->first)) {
            ++it;
            continue;
        }
        it->second->m_hWnd = nullptr; // a temporary object never destroys its window
        it = t_temporary.erase(it);
    }
}

BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || m_hWnd || !::IsWindow(hwnd) || BoundWindowObject(hwnd))
        return FALSE;
    BindWindowObject(hwnd, this);
    m_hWnd = hwnd;
    // A temporary object handed out earlier stays usable until the idle
    // clean-up: its caller may still hold it (a GetDlgItem before a
    // DDX_Control of the same control). FromHandle prefers this object now.
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd && BoundWindowObject(hwnd) == this)
        BindWindowObject(hwnd, nullptr);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    if (WNDPROC former = ReleasedProcedure(hwnd, true)) {
        // AfxWndProc is still in the chain below a later subclass: take
        // its old place instead of going on top of that subclass.
        m_pfnSuper = former;
        return TRUE;
    }
    const auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent || !parent->m_hWnd)
        return FALSE;
    HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (m_pfnSuper) {
        const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
        if (current == &AfxWndProc)
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else // a later subclass would be cut out, and would later put AfxWndProc back
            RememberReleasedProcedure(m_hWnd, m_pfnSuper);
    }
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxDefaultWindowClass();
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID param)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTW cs{param, nullptr, menuOrId, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                     className, exStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    HWND hwnd = nullptr;
    {
        CWndCreationHook hook(this);
        hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    return hwnd != nullptr;
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

void CWnd::PostNcDestroy() {}

void CWnd::HandleNcDestroy()
{
    HWND hwnd = m_hWnd;
    if (m_pfnSuper)
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    PostNcDestroy();
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    if (!msg)
        return FALSE;
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        if (CWnd* object = FromHandlePermanent(hwnd); object && object->PreTranslateMessage(msg))
            return TRUE;
        if (hwnd == stop)
            break;
    }
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    if (!result)
        result = &local;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT answer = 0;
        if (!OnNotify(wParam, lParam, &answer))
            return FALSE;
        *result = answer;
        return TRUE;
    }
    if (IsReflectable(message)) {
        HWND child = ChildOfMessage(m_hWnd, message, wParam, lParam);
        if (child && child != m_hWnd && ReflectToChild(child, message, wParam, lParam, result))
            return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message, 0, 0);
    if (!entry)
        return FALSE;
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    const BOOL handled = entry->thunk(this, call);
    if (handled)
        *result = call.result;
    return handled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

const MSG* CWnd::GetCurrentMessage() { return t_current.empty() ? nullptr : &t_current.back(); }

LRESULT CWnd::Default()
{
    const MSG* msg = GetCurrentMessage();
    if (!msg || msg->hwnd != m_hWnd)
        return 0;
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (control) {
        if (ReflectToChild(control, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        if (id == 0)
            return FALSE;
    } else {
        // Menus and accelerators: a command whose update handler disables
        // it does not run, nor does one whose update handler destroyed this
        // window (the object may be gone with it).
        const HWND self = m_hWnd;
        CTestCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!::IsWindow(self) || FromHandlePermanent(self) != this)
            return TRUE;
        if (!state.m_bEnabled)
            return TRUE;
        code = CN_COMMAND;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    LRESULT local = 0;
    if (!result)
        result = &local;
    if (header->hwndFrom && header->hwndFrom != m_hWnd &&
        ReflectToChild(header->hwndFrom, WM_NOTIFY, 0, lParam, result))
        return TRUE;
    AFX_NOTIFY notify{result, header};
    return OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(MAKELONG(LOWORD(header->code), WM_NOTIFY)),
                    &notify, nullptr);
}

BOOL CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* object = FromHandlePermanent(child);
    return object ? object->OnChildNotify(message, wParam, lParam, result) : FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        const int code = HIWORD(wParam);
        if (!OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(code), WM_REFLECT_BASE + WM_COMMAND)), nullptr,
                      nullptr))
            return FALSE;
        if (result)
            *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header)
            return FALSE;
        LRESULT local = 0;
        AFX_NOTIFY notify{result ? result : &local, header};
        return OnCmdMsg(0, static_cast<int>(MAKELONG(LOWORD(header->code), WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                        nullptr);
    }
    if (!IsReflectable(message))
        return FALSE;
    LRESULT answer = 0;
    if (!OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &answer))
        return FALSE;
    if (result)
        *result = answer;
    return TRUE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.m_bFailed ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!m_hWnd)
        return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CCmdUI state;
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
        state.m_pOther = FromHandle(child);
        if (!state.m_pOther)
            continue;
        // Only push buttons without a handler are greyed: other controls
        // are not commands.
        bool pushButton = false;
        if (ClassNameOf(child) == L"Button") {
            const DWORD kind = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)) & BS_TYPEMASK;
            pushButton = kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
        }
        state.DoUpdate(target, disableIfNoHandler && pushButton);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    if (!m_hWnd)
        return;
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        if (!::IsWindow(child))
            continue;
        ::SendMessageW(child, message, wParam, lParam);
        if (deep) {
            if (CWnd* object = FromHandle(child))
                object->SendMessageToDescendants(message, wParam, lParam, deep);
        }
    }
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetOwner() const
{
    return FromHandle(reinterpret_cast<HWND>(::GetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT)));
}

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }

CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND hwnd = ::GetParent(m_hWnd); hwnd; hwnd = ::GetParent(hwnd)) {
        if (CWnd* object = FromHandlePermanent(hwnd); object && object->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(object);
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
BOOL CWnd::IsChild(const CWnd* other) const { return other ? ::IsChild(m_hWnd, other->m_hWnd) : FALSE; }

void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }

int CWnd::GetWindowText(CString& text) const
{
    text = CString(WindowTextOf(m_hWnd));
    return text.GetLength();
}

CString CWnd::GetWindowTextString() const { return CString(WindowTextOf(m_hWnd)); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCWSTR text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }

int CWnd::GetDlgItemText(int id, CString& text) const
{
    text = CString(WindowTextOf(::GetDlgItem(m_hWnd, id)));
    return text.GetLength();
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

namespace {

BOOL ModifyWindowLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    const DWORD old = static_cast<DWORD>(::GetWindowLongW(hwnd, index));
    const DWORD style = (old & ~remove) | add;
    if (style == old)
        return FALSE;
    ::SetWindowLongW(hwnd, index, static_cast<LONG>(style));
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return ModifyWindowLong(m_hWnd, GWL_STYLE, remove, add, flags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) { return ModifyWindowLong(m_hWnd, GWL_EXSTYLE, remove, add, flags); }

void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ScreenToClient(RECT* rect) const
{
    if (!rect)
        return;
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
