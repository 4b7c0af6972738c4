#pragma once
// Message and command maps: a constant table of entries per class, chained
// to the base class's table. An entry names what it answers (a window
// message, a command id or id range with a notification code, a registered
// message number read at dispatch) and a thunk that unpacks the message's
// parameters and calls the handler member.
//
// A class declares its map with DECLARE_MESSAGE_MAP() and defines it with
// BEGIN_MESSAGE_MAP(Class, Base) ... END_MESSAGE_MAP(); the entry macros
// name the handler by its member name, as in ON_COMMAND(ID_OPEN, OnOpen).
#include "framework/win/Messages.h"
#include "framework/win/NotifyRecords.h"
#include "framework/win/WindowRecords.h"

class CCmdTarget;
class CCmdUI;

// Notification codes in OnCmdMsg: a command, an update of its user-
// interface state, or a control notification (BN_CLICKED and friends);
// WM_NOTIFY codes travel as MAKELONG(code, WM_NOTIFY).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// Messages a parent hands back to the child that sent them.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// What a handler thunk receives.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT id = 0;
    UINT code = 0;
    void* extra = nullptr;   // CCmdUI* for update handlers, AFX_NOTIFY* for notifications
    LRESULT result = 0;
};

// What WM_NOTIFY handlers get through OnCmdMsg's pExtra.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// A thunk calls the handler; FALSE means the handler declined (the _EX
// forms) and routing goes on.
using AfxHandlerThunk = BOOL (*)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;              // window message, or WM_COMMAND/WM_NOTIFY (+ WM_REFLECT_BASE)
    UINT nCode;                 // notification code for commands and notifications
    UINT nID;                   // first control or command id
    UINT nLastID;               // last id of a range (== nID otherwise)
    const UINT* pnRegistered;   // a registered message number, read at dispatch
    AfxHandlerThunk thunk;      // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The class of a handler member, found from its pointer type.
template <typename T>
struct AfxMemberClass;
template <typename C, typename R, typename... A>
struct AfxMemberClass<R (C::*)(A...)> {
    using type = C;
};
template <auto F>
using AfxClassOf = typename AfxMemberClass<decltype(F)>::type;

template <auto F>
AfxClassOf<F>* AfxTarget(CCmdTarget* target)
{
    return static_cast<AfxClassOf<F>*>(target);
}

// Thunks, one per handler shape.
namespace AfxThunk {
template <auto F>
BOOL Void(CCmdTarget* t, AFX_MSGCALL&)
{
    (AfxTarget<F>(t)->*F)();
    return TRUE;
}
template <auto F>
BOOL WithId(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(c.id);
    return TRUE;
}
template <auto F>
BOOL WithIdEx(CCmdTarget* t, AFX_MSGCALL& c)
{
    return (AfxTarget<F>(t)->*F)(c.id);
}
template <auto F>
BOOL CmdUI(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(static_cast<CCmdUI*>(c.extra));
    return TRUE;
}
template <auto F>
BOOL Notify(CCmdTarget* t, AFX_MSGCALL& c)
{
    auto* n = static_cast<AFX_NOTIFY*>(c.extra);
    (AfxTarget<F>(t)->*F)(n->pNMHDR, n->pResult);
    return TRUE;
}
template <auto F>
BOOL NotifyEx(CCmdTarget* t, AFX_MSGCALL& c)
{
    auto* n = static_cast<AFX_NOTIFY*>(c.extra);
    return (AfxTarget<F>(t)->*F)(n->pNMHDR, n->pResult);
}
template <auto F>
BOOL NotifyRange(CCmdTarget* t, AFX_MSGCALL& c)
{
    auto* n = static_cast<AFX_NOTIFY*>(c.extra);
    (AfxTarget<F>(t)->*F)(c.id, n->pNMHDR, n->pResult);
    return TRUE;
}
template <auto F>
BOOL Message(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (AfxTarget<F>(t)->*F)(c.wParam, c.lParam);
    return TRUE;
}
template <auto F>
BOOL OnCreate(CCmdTarget* t, AFX_MSGCALL& c)
{
    c.result = (AfxTarget<F>(t)->*F)(reinterpret_cast<CREATESTRUCTW*>(c.lParam));
    return TRUE;
}
template <auto F>
BOOL OnSize(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(static_cast<UINT>(c.wParam), GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
    return TRUE;
}
template <auto F>
BOOL OnTimer(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(static_cast<UINT_PTR>(c.wParam));
    return TRUE;
}
template <auto F>
BOOL OnShowWindow(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));
    return TRUE;
}
template <auto F>
BOOL OnFocus(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(reinterpret_cast<HWND>(c.wParam));
    return TRUE;
}
template <auto F>
BOOL OnGetMinMaxInfo(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(reinterpret_cast<MINMAXINFO*>(c.lParam));
    return TRUE;
}
template <auto F>
BOOL OnKey(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(static_cast<UINT>(c.wParam), static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(c.lParam))),
                          static_cast<UINT>(HIWORD(static_cast<DWORD_PTR>(c.lParam))));
    return TRUE;
}
template <auto F>
BOOL OnMouse(CCmdTarget* t, AFX_MSGCALL& c)
{
    (AfxTarget<F>(t)->*F)(static_cast<UINT>(c.wParam), POINT{GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)});
    return TRUE;
}
} // namespace AfxThunk

#define DECLARE_MESSAGE_MAP()                        \
protected:                                           \
    static const AFX_MSGMAP* GetThisMessageMap();    \
    const AFX_MSGMAP* GetMessageMap() const override;

// The map of a class; ThisClass names the class inside the entries.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                              \
    {                                                                            \
        using ThisClass [[maybe_unused]] = theClass;                                            \
        using TheBaseClass = baseClass;                                          \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                        \
            {0, 0, 0, 0, nullptr, nullptr}};                                     \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                             \
    }

// Commands and their user-interface state.
#define ON_COMMAND(id, fn) {WM_COMMAND, 0, (id), (id), nullptr, &AfxThunk::Void<&ThisClass::fn>},
#define ON_COMMAND_EX(id, fn) {WM_COMMAND, 0, (id), (id), nullptr, &AfxThunk::WithIdEx<&ThisClass::fn>},
#define ON_COMMAND_RANGE(first, last, fn) {WM_COMMAND, 0, (first), (last), nullptr, &AfxThunk::WithId<&ThisClass::fn>},
#define ON_COMMAND_EX_RANGE(first, last, fn) \
    {WM_COMMAND, 0, (first), (last), nullptr, &AfxThunk::WithIdEx<&ThisClass::fn>},
#define ON_UPDATE_COMMAND_UI(id, fn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (id), nullptr, &AfxThunk::CmdUI<&ThisClass::fn>},
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (first), (last), nullptr, &AfxThunk::CmdUI<&ThisClass::fn>},

// Control notifications through WM_COMMAND.
#define ON_CONTROL(code, id, fn) {WM_COMMAND, static_cast<UINT>(code), (id), (id), nullptr, &AfxThunk::Void<&ThisClass::fn>},
#define ON_CONTROL_RANGE(code, first, last, fn) \
    {WM_COMMAND, static_cast<UINT>(code), (first), (last), nullptr, &AfxThunk::WithId<&ThisClass::fn>},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(0, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(5, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(0x0300, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(0x0200, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(0x0100, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(1, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(2, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(5, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(7, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(8, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(9, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(1, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(2, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(0, id, fn)

// WM_NOTIFY.
#define ON_NOTIFY(code, id, fn) {WM_NOTIFY, static_cast<UINT>(code), (id), (id), nullptr, &AfxThunk::Notify<&ThisClass::fn>},
#define ON_NOTIFY_EX(code, id, fn) \
    {WM_NOTIFY, static_cast<UINT>(code), (id), (id), nullptr, &AfxThunk::NotifyEx<&ThisClass::fn>},
#define ON_NOTIFY_RANGE(code, first, last, fn) \
    {WM_NOTIFY, static_cast<UINT>(code), (first), (last), nullptr, &AfxThunk::NotifyRange<&ThisClass::fn>},

// Notifications handed back to the child control that sent them.
#define ON_CONTROL_REFLECT(code, fn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, nullptr, &AfxThunk::Void<&ThisClass::fn>},
#define ON_NOTIFY_REFLECT(code, fn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, nullptr, &AfxThunk::Notify<&ThisClass::fn>},
#define ON_NOTIFY_REFLECT_EX(code, fn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, nullptr, &AfxThunk::NotifyEx<&ThisClass::fn>},
#define ON_BN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(0, fn)
#define ON_STN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(0, fn)

// Window messages.
#define ON_MESSAGE(message, fn) {(message), 0, 0, 0, nullptr, &AfxThunk::Message<&ThisClass::fn>},
#define ON_REGISTERED_MESSAGE(numberVariable, fn) {0, 0, 0, 0, &(numberVariable), &AfxThunk::Message<&ThisClass::fn>},
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, nullptr, &AfxThunk::OnCreate<&ThisClass::OnCreate>},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, nullptr, &AfxThunk::Void<&ThisClass::OnDestroy>},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, nullptr, &AfxThunk::Void<&ThisClass::OnClose>},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, nullptr, &AfxThunk::Void<&ThisClass::OnPaint>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, nullptr, &AfxThunk::OnSize<&ThisClass::OnSize>},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, nullptr, &AfxThunk::OnTimer<&ThisClass::OnTimer>},
#define ON_WM_SHOWWINDOW() {WM_SHOWWINDOW, 0, 0, 0, nullptr, &AfxThunk::OnShowWindow<&ThisClass::OnShowWindow>},
#define ON_WM_SETFOCUS() {WM_SETFOCUS, 0, 0, 0, nullptr, &AfxThunk::OnFocus<&ThisClass::OnSetFocus>},
#define ON_WM_KILLFOCUS() {WM_KILLFOCUS, 0, 0, 0, nullptr, &AfxThunk::OnFocus<&ThisClass::OnKillFocus>},
#define ON_WM_GETMINMAXINFO() {WM_GETMINMAXINFO, 0, 0, 0, nullptr, &AfxThunk::OnGetMinMaxInfo<&ThisClass::OnGetMinMaxInfo>},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, nullptr, &AfxThunk::OnKey<&ThisClass::OnKeyDown>},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, 0, nullptr, &AfxThunk::OnKey<&ThisClass::OnChar>},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, 0, 0, nullptr, &AfxThunk::OnMouse<&ThisClass::OnLButtonDown>},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, nullptr, &AfxThunk::OnMouse<&ThisClass::OnLButtonUp>},
#define ON_WM_LBUTTONDBLCLK() {WM_LBUTTONDBLCLK, 0, 0, 0, nullptr, &AfxThunk::OnMouse<&ThisClass::OnLButtonDblClk>},
#define ON_WM_RBUTTONDOWN() {WM_RBUTTONDOWN, 0, 0, 0, nullptr, &AfxThunk::OnMouse<&ThisClass::OnRButtonDown>},
#define ON_WM_RBUTTONUP() {WM_RBUTTONUP, 0, 0, 0, nullptr, &AfxThunk::OnMouse<&ThisClass::OnRButtonUp>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, 0, nullptr, &AfxThunk::OnMouse<&ThisClass::OnMouseMove>},
