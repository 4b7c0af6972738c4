#include "framework/user/InputRouter.h"

#include "framework/user/Cursors.h"
#include "framework/user/Gestures.h"
#include "framework/user/HostWidget.h"
#include "framework/user/Hooks.h"
#include "framework/user/InputState.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/MouseTracking.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"
#include "framework/user/WrappedWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace {

thread_local unsigned long long t_routedInput = 0;

HostWidget* HostFor(QObject* object)
{
    return dynamic_cast<HostWidget*>(object);
}

// A window takes input when it and its top-level window are enabled.
bool TakesInput(HWND hwnd)
{
    if (!IsWindowEnabled(hwnd))
        return false;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    return !root || IsWindowEnabled(root);
}

WPARAM KeyFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

LPARAM ClientPoint(HWND hwnd, const QPointF& global)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !e->host)
        return 0;
    const QPoint local = e->host->mapFromGlobal(global.toPoint()) - QPoint(e->insets.left, e->insets.top);
    return MAKELPARAM(static_cast<WORD>(local.x()), static_cast<WORD>(local.y()));
}

void Deliver(MSG& msg)
{
    ++t_routedInput;
    CallHookChain(WH_GETMESSAGE, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg), nullptr);
    PumpMessage(msg);
}

UINT MouseMessage(QEvent::Type type, Qt::MouseButton button, bool doubleClicks)
{
    int base = 0;
    switch (button) {
    case Qt::LeftButton:
        base = WM_LBUTTONDOWN;
        break;
    case Qt::RightButton:
        base = WM_RBUTTONDOWN;
        break;
    case Qt::MiddleButton:
        base = WM_MBUTTONDOWN;
        break;
    default:
        return 0;
    }
    switch (type) {
    case QEvent::MouseButtonPress:
        return static_cast<UINT>(base);
    case QEvent::MouseButtonRelease:
        return static_cast<UINT>(base + 1);
    case QEvent::MouseButtonDblClick:
        // Without CS_DBLCLKS a double click is a second button-down.
        return static_cast<UINT>(doubleClicks ? base + 2 : base);
    default:
        return 0;
    }
}

bool RouteMouse(HostWidget* host, QObject* watched, QMouseEvent* event)
{
    HWND target = GetCapture();
    if (!target)
        target = host->Hwnd();
    if (!IsWindow(target))
        return true;
    if (!TakesInput(target))
        return true;
    UINT message = WM_MOUSEMOVE;
    if (event->type() != QEvent::MouseMove) {
        auto e = WindowTable::Find(target);
        const bool doubleClicks = e && (e->windowClass->style & CS_DBLCLKS);
        message = MouseMessage(event->type(), event->button(), doubleClicks);
        if (!message)
            return true;
        if (event->type() == QEvent::MouseButtonPress) {
            HWND root = GetAncestor(target, GA_ROOT);
            if (root && GetActiveWindow() != root)
                SetActiveWindow(root);
        }
    }
    const QPointF global = event->globalPosition();
    if (message == WM_MOUSEMOVE)
        KeepCursorInClip();
    if (!GetCapture()) {
        if (message == WM_MOUSEMOVE)
            NoteMouseOver(target);
        // The window under the pointer names the part hit and picks the cursor.
        const LRESULT hit = SendMessageW(target, WM_NCHITTEST, 0,
                                         MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y())));
        if (!IsWindow(target))
            return true;
        SendSetCursor(target, message, hit);
        if (!IsWindow(target))
            return true;
        // A press on what the window calls its caption moves the top-level
        // window, as the window manager's own title bar would.
        if (message == WM_LBUTTONDOWN && hit == HTCAPTION) {
            if (auto top = WindowTable::Find(GetAncestor(target, GA_ROOT)); top && top->host && top->host->windowHandle())
                top->host->windowHandle()->startSystemMove();
            return true;
        }
    }
    MSG msg{target, message, KeyFlags(event->modifiers(), event->buttons()), ClientPoint(target, global), MessageTime(),
            POINT{static_cast<LONG>(global.x()), static_cast<LONG>(global.y())}, 0};
    MOUSEHOOKSTRUCT hook{msg.pt, target, static_cast<UINT>(HTCLIENT), 0};
    LRESULT discard = 0;
    if (CallHookChain(WH_MOUSE, HC_ACTION, message, reinterpret_cast<LPARAM>(&hook), &discard) && discard)
        return true;
    RoutedInputEvent routed(event, watched, target, message);
    Deliver(msg);
    return true;
}

bool RouteWheel(HostWidget* host, QObject* watched, QWheelEvent* event)
{
    HWND target = GetFocus();
    if (!target)
        target = host->Hwnd();
    if (!IsWindow(target) || !TakesInput(target))
        return true;
    const QPoint delta = event->angleDelta();
    const bool horizontal = delta.y() == 0 && delta.x() != 0;
    const int amount = horizontal ? delta.x() : delta.y();
    const QPointF global = event->globalPosition();
    const POINT pt{static_cast<LONG>(global.x()), static_cast<LONG>(global.y())};
    MSG msg{target, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
            MAKEWPARAM(static_cast<WORD>(KeyFlags(event->modifiers(), event->buttons())), static_cast<WORD>(static_cast<SHORT>(amount))),
            MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)), MessageTime(), pt, 0};
    MOUSEHOOKSTRUCT hook{pt, target, static_cast<UINT>(HTCLIENT), 0};
    LRESULT discard = 0;
    if (CallHookChain(WH_MOUSE, HC_ACTION, msg.message, reinterpret_cast<LPARAM>(&hook), &discard) && discard)
        return true;
    RoutedInputEvent routed(event, watched, target, msg.message);
    Deliver(msg);
    return true;
}

bool IsExtendedKey(int vk)
{
    return (vk >= 0x21 && vk <= 0x2E) || vk == 0x5B || vk == 0x5C || vk == 0x6F || vk == 0x90;
}

bool RouteKey(HostWidget* host, QKeyEvent* event)
{
    const int vk = VirtualKeyOf(*event);
    const bool down = event->type() == QEvent::KeyPress;
    const bool wasDown = InputState::IsKeyDown(vk);
    InputState::SetKeyDown(vk, down);
    if (vk == 0x10 || vk == 0x11 || vk == 0x12) {
        // Left and right variants follow the generic key.
        InputState::SetKeyDown(vk == 0x10 ? 0xA0 : vk == 0x11 ? 0xA2 : 0xA4, down);
    }
    HWND target = GetFocus();
    if (!target)
        target = GetActiveWindow();
    if (!target)
        target = host->Hwnd();
    if (!IsWindow(target) || !TakesInput(target))
        return true;
    const bool alt = (event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier);
    UINT message = down ? (alt || vk == 0x12 ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt || vk == 0x12 ? WM_SYSKEYUP : WM_KEYUP);
    DWORD data = static_cast<DWORD>(std::max(1, event->count())) & 0xFFFF;
    data |= (event->nativeScanCode() & 0xFF) << 16;
    if (IsExtendedKey(vk))
        data |= 1u << 24;
    if (event->modifiers() & Qt::AltModifier)
        data |= 1u << 29;
    if (!down || wasDown || event->isAutoRepeat())
        data |= 1u << 30;
    if (!down)
        data |= 1u << 31;
    MSG msg{target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(data), MessageTime(), {}, 0};
    LRESULT discard = 0;
    if (CallHookChain(WH_KEYBOARD, HC_ACTION, msg.wParam, msg.lParam, &discard) && discard)
        return true;
    if (down && !event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier && event->text().at(0).isPrint())) {
        std::wstring text = event->text().toStdWString();
        InputState::RememberKeyText(msg, text);
    } else if (down && (event->modifiers() & Qt::ControlModifier) && vk >= 'A' && vk <= 'Z') {
        // Ctrl+letter gives the control character, as on Windows.
        InputState::RememberKeyText(msg, std::wstring(1, static_cast<wchar_t>(vk - 'A' + 1)));
    }
    Deliver(msg);
    return true;
}

class InputFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::NativeGesture:
            break;
        case QEvent::Leave:
            // The pointer left a top-level window of the program.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                NoteMouseOver(nullptr);
            return false;
        default:
            return false; // only input takes the window layer's path
        }
        if (IsWrappedDelivery(event))
            return false; // a window procedure handing the event on
        HostWidget* host = HostFor(watched);
        if (!host) {
            // Input to a control's wrapped Qt widget runs through the
            // pipeline as input to the control's window.
            HWND owner = HwndOfWrappedWidget(watched);
            auto e = owner ? WindowTable::Find(owner) : nullptr;
            host = e ? HostFor(e->host.data()) : nullptr;
        }
        if (!host)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return RouteMouse(host, watched, static_cast<QMouseEvent*>(event));
        case QEvent::Wheel:
            return RouteWheel(host, watched, static_cast<QWheelEvent*>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return RouteKey(host, static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride:
            event->accept(); // keys belong to the window layer, not to Qt shortcuts
            return true;
        case QEvent::NativeGesture:
            return RouteNativeGesture(host->Hwnd(), *static_cast<QNativeGestureEvent*>(event));
        default:
            return false;
        }
    }
};

} // namespace

int VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event.modifiers() & Qt::KeypadModifier) ? 0x60 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 0x12;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_CapsLock:
        return 0x14;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Print:
        return 0x2C;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    case Qt::Key_Meta:
        return 0x5B;
    case Qt::Key_Menu:
        return 0x5D;
    case Qt::Key_Asterisk:
        return 0x6A;
    case Qt::Key_Plus:
        return (event.modifiers() & Qt::KeypadModifier) ? 0x6B : 0xBB;
    case Qt::Key_Minus:
        return (event.modifiers() & Qt::KeypadModifier) ? 0x6D : 0xBD;
    case Qt::Key_Period:
        return (event.modifiers() & Qt::KeypadModifier) ? 0x6E : 0xBE;
    case Qt::Key_Slash:
        return (event.modifiers() & Qt::KeypadModifier) ? 0x6F : 0xBF;
    case Qt::Key_Comma:
        return 0xBC;
    case Qt::Key_NumLock:
        return 0x90;
    case Qt::Key_ScrollLock:
        return 0x91;
    default:
        return 0;
    }
}

unsigned long long RoutedInputCount() { return t_routedInput; }

void InstallInputRouter()
{
    static InputFilter* filter = nullptr;
    if (filter || !QApplication::instance())
        return;
    filter = new InputFilter;
    QApplication::instance()->installEventFilter(filter);
}
