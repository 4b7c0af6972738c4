#include "framework/user/WrappedWidget.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObject.h"
#include "framework/user/InputState.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/SystemColors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <map>
#include <memory>

namespace {

// Wrapped widgets live on the GUI thread, like every host.
std::map<HWND, QPointer<QWidget>>& Wrapped()
{
    static std::map<HWND, QPointer<QWidget>> table;
    return table;
}

const char* const kHwndProperty = "zvkWrappedHwnd";

thread_local RoutedInputEvent* t_routed = nullptr;
thread_local const QEvent* t_delivering = nullptr;

// Keeps the widget over the client area whenever the host changes size.
class ClientAreaKeeper : public QObject {
public:
    ClientAreaKeeper(HWND hwnd, QWidget* host) : QObject(host), hwnd_(hwnd) {}
    void Place() const
    {
        auto e = WindowTable::Find(hwnd_);
        QWidget* inner = WrappedWidgetOf(hwnd_);
        if (!e || !e->host || !inner)
            return;
        const QRect all = e->host->rect();
        inner->setGeometry(all.adjusted(e->insets.left, e->insets.top, -e->insets.right, -e->insets.bottom));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            Place();
        return false;
    }

private:
    HWND hwnd_;
};

Qt::KeyboardModifiers CurrentModifiers()
{
    Qt::KeyboardModifiers modifiers;
    if (InputState::IsKeyDown(0x10))
        modifiers |= Qt::ShiftModifier;
    if (InputState::IsKeyDown(0x11))
        modifiers |= Qt::ControlModifier;
    if (InputState::IsKeyDown(0x12))
        modifiers |= Qt::AltModifier;
    return modifiers;
}

Qt::KeyboardModifiers ModifiersOf(WPARAM mk)
{
    Qt::KeyboardModifiers modifiers;
    if (mk & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (mk & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

Qt::MouseButtons ButtonsOf(WPARAM mk)
{
    Qt::MouseButtons buttons;
    if (mk & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (mk & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (mk & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    return buttons;
}

// The Qt key of a virtual-key code, for keys sent by code.
int QtKeyOf(WPARAM vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + static_cast<int>(vk - '0');
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key_F1 + static_cast<int>(vk - 0x70);
    switch (vk) {
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0D:
        return Qt::Key_Return;
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    case 0x21:
        return Qt::Key_PageUp;
    case 0x22:
        return Qt::Key_PageDown;
    case 0x23:
        return Qt::Key_End;
    case 0x24:
        return Qt::Key_Home;
    case 0x25:
        return Qt::Key_Left;
    case 0x26:
        return Qt::Key_Up;
    case 0x27:
        return Qt::Key_Right;
    case 0x28:
        return Qt::Key_Down;
    case 0x2D:
        return Qt::Key_Insert;
    case 0x2E:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

// The Qt event standing for a mouse message that code sent.
std::unique_ptr<QEvent> MouseEventOf(QWidget* inner, UINT message, WPARAM wParam, LPARAM lParam)
{
    const QPointF local(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const QPointF global = inner->mapToGlobal(local);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        button = Qt::LeftButton;
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        button = Qt::RightButton;
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
        button = Qt::MiddleButton;
        break;
    default:
        break;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        type = QEvent::MouseButtonPress;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        type = QEvent::MouseButtonRelease;
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        type = QEvent::MouseButtonDblClick;
        break;
    default:
        break;
    }
    Qt::MouseButtons buttons = ButtonsOf(wParam);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        buttons |= button;
    else if (type == QEvent::MouseButtonRelease)
        buttons &= ~Qt::MouseButtons(button);
    return std::make_unique<QMouseEvent>(type, local, global, button, buttons, ModifiersOf(wParam));
}

// Sends the event to `receiver` past the input router.
void Hand(QObject* receiver, QEvent* event)
{
    const QEvent* outer = t_delivering;
    t_delivering = event;
    QApplication::sendEvent(receiver, event);
    t_delivering = outer;
}

} // namespace

void AttachWrappedWidget(HWND hwnd, QWidget* inner)
{
    auto e = WindowTable::Find(hwnd);
    if (!e || !e->host || !inner)
        return;
    inner->setParent(e->host);
    inner->setFocusPolicy(Qt::NoFocus); // focus moves only through SetFocus
    inner->setAutoFillBackground(true); // the host paints nothing under it
    inner->setProperty(kHwndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
    e->host->setFocusProxy(inner);
    Wrapped()[hwnd] = inner;
    auto* keeper = new ClientAreaKeeper(hwnd, e->host);
    e->host->installEventFilter(keeper);
    keeper->Place();
    inner->show();
}

QWidget* WrappedWidgetOf(HWND hwnd)
{
    auto& table = Wrapped();
    const auto it = table.find(hwnd);
    if (it == table.end())
        return nullptr;
    if (!it->second || !IsWindow(hwnd)) {
        table.erase(it);
        return nullptr;
    }
    return it->second.data();
}

HWND HwndOfWrappedWidget(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        const QVariant value = o->property(kHwndProperty);
        if (value.isValid()) {
            HWND hwnd = reinterpret_cast<HWND>(value.value<quintptr>());
            return WrappedWidgetOf(hwnd) ? hwnd : nullptr;
        }
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow())
            break;
    }
    return nullptr;
}

RoutedInputEvent::RoutedInputEvent(QEvent* e, QObject* r, HWND h, UINT m)
    : event(e), receiver(r), hwnd(h), message(m), outer(t_routed)
{
    t_routed = this;
}

RoutedInputEvent::~RoutedInputEvent() { t_routed = outer; }

bool IsWrappedDelivery(const QEvent* event) { return event && event == t_delivering; }

bool DeliverToWrappedWidget(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* inner = WrappedWidgetOf(hwnd);
    if (!inner)
        return false;
    if (IsMouseMessage(message) || message == WM_MOUSEWHEEL) {
        // The original event when the pipeline routed it here.
        if (t_routed && t_routed->hwnd == hwnd && t_routed->message == message &&
            HwndOfWrappedWidget(t_routed->receiver) == hwnd) {
            Hand(t_routed->receiver, t_routed->event);
            return true;
        }
        if (message == WM_MOUSEWHEEL)
            return false;
        // A mouse message that code sent goes to the widget (or the
        // viewport of a scroll area) under the point.
        auto event = MouseEventOf(inner, message, wParam, lParam);
        const QPoint local(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        QWidget* target = inner->childAt(local);
        if (!target)
            target = inner;
        auto* mouse = static_cast<QMouseEvent*>(event.get());
        const QPointF at = target->mapFrom(inner, QPointF(local));
        QMouseEvent moved(mouse->type(), at, mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
        Hand(target, &moved);
        return true;
    }
    QWidget* focus = inner->focusWidget() ? inner->focusWidget() : inner;
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        const int key = QtKeyOf(wParam);
        if (!key)
            return true;
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, CurrentModifiers(), QString(),
                        (lParam & (1 << 30)) && down);
        Hand(focus, &event);
        return true;
    }
    case WM_CHAR: {
        const auto ch = static_cast<char32_t>(wParam);
        const QString text = QString::fromUcs4(&ch, 1);
        QKeyEvent event(QEvent::KeyPress, 0, CurrentModifiers() & ~Qt::ControlModifier, text);
        Hand(focus, &event);
        return true;
    }
    default:
        return false;
    }
}

void ApplyParentColors(HWND hwnd, UINT ctlColorMessage)
{
    QWidget* inner = WrappedWidgetOf(hwnd);
    if (!inner)
        return;
    const bool staticLook = ctlColorMessage == WM_CTLCOLORSTATIC;
    COLORREF text = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    COLORREF back = GetSysColor(staticLook ? COLOR_BTNFACE : COLOR_WINDOW);
    if (HWND parent = GetParent(hwnd)) {
        HDC dc = CreateCompatibleDC(nullptr);
        SetTextColor(dc, text);
        SetBkColor(dc, back);
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
        if (brush) {
            text = GetTextColor(dc);
            if (auto b = GdiTable::Find(ResolveBrush(brush), OBJ_BRUSH))
                back = b->brush.lbColor;
        }
        DeleteDC(dc);
    }
    QPalette palette = inner->palette();
    const QColor textColor = QColorOf(text), backColor = QColorOf(back);
    if (palette.color(QPalette::Text) == textColor && palette.color(QPalette::Base) == backColor)
        return;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, textColor);
        palette.setColor(group, QPalette::Base, backColor);
        palette.setColor(group, QPalette::Window, backColor);
        palette.setColor(group, QPalette::Highlight, QColorOf(GetSysColor(COLOR_HIGHLIGHT)));
        palette.setColor(group, QPalette::HighlightedText, QColorOf(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    }
    inner->setPalette(palette);
}

void ApplyWrappedFont(HWND hwnd, HFONT font)
{
    QWidget* inner = WrappedWidgetOf(hwnd);
    if (!inner)
        return;
    auto object = GdiTable::Find(font ? font : GetStockObject(DEFAULT_GUI_FONT), OBJ_FONT);
    if (object)
        inner->setFont(QFontOf(object->font, ScreenDpi()));
}
