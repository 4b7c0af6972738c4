#pragma once
// The framework object of a window. A CWnd made by Create/CreateEx, or
// attached by SubclassWindow, is the window's permanent object: the window
// layer's entry points to it, its procedure routes messages through the
// message map, and WM_NCDESTROY detaches it and calls PostNcDestroy (where
// frames delete themselves). FromHandle gives a temporary object for a
// window that has none; it lives while the window does.
//
// Ownership: a CWnd never owns the window's widget and the widget never
// owns the CWnd; a CWnd destroyed while its window lives destroys the window.
#include "framework/afx/CCmdTarget.h"
#include "framework/afx/CString.h"
#include "framework/user/Window.h"

class CDataExchange;
class CFrameWnd;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
    DECLARE_MESSAGE_MAP()
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The permanent object, else a temporary one; null for a dead handle.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Drops the temporary objects of this thread whose windows are gone.
    static void DeleteTempMap();

    // Binds an existing window to this object without taking over its
    // procedure; Detach undoes it.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Binds and routes the window's messages through this object; the
    // window's former procedure becomes the default one.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menuOrId, LPVOID param = nullptr);
    virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Offers `msg` to each window from its target up the parent chain (a
    // popup's parent is its owner), stopping after `stop`; TRUE when one
    // consumed it.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now.
    LRESULT Default();
    static const MSG* GetCurrentMessage();

    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A parent hands the notifications of a child to the child's object
    // first; TRUE when the child took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Moves data between members and controls: TRUE saves from the
    // controls (and validates), FALSE loads them. FALSE when the exchange
    // failed; the user has then been told why.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    // Updates the CCmdUI state of the child controls whose ids have
    // handlers in `target`.
    void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    CFrameWnd* GetParentFrame() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    BOOL IsChild(const CWnd* other) const;

    void SetWindowText(LPCWSTR text);
    int GetWindowText(CString& text) const;
    CString GetWindowTextString() const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCWSTR text);
    int GetDlgItemText(int id, CString& text) const;

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void ClientToScreen(POINT* point) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;

    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

protected:
    // Called after WM_NCDESTROY, when the window is gone and this object
    // detached; frames and other self-owned windows delete themselves here.
    virtual void PostNcDestroy();
    // The procedure the window had before this object took it over.
    WNDPROC m_pfnSuper = nullptr;

    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CWndCreationHook;

private:
    void HandleNcDestroy();
};

// While alive, the next window that the calling thread creates is bound to
// `object` and subclassed, before its first message.
class CWndCreationHook {
public:
    explicit CWndCreationHook(CWnd* object);
    ~CWndCreationHook();
    CWndCreationHook(const CWndCreationHook&) = delete;
    CWndCreationHook& operator=(const CWndCreationHook&) = delete;

private:
    CWnd* m_outerCreating;
    HHOOK m_outerHook;
};

// The procedure of every window that has a permanent CWnd.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The class that CreateEx uses when it is given none; registered on demand.
LPCWSTR AfxDefaultWindowClass();
// Registers a class with DefWindowProc as its procedure once per name.
LPCWSTR AfxRegisterWndClass(LPCWSTR name, UINT classStyle = 0);
// Installs the thread's pre-translation filter (the application's, or the
// walk up the parents) once per thread.
void AfxInstallPreTranslateFilter();
