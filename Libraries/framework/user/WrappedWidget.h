#pragma once
// The contract for controls that show a Qt widget inside their window.
//
// The widget covers the window's client area and never takes the focus on
// its own: the window layer's SetFocus moves Qt's focus to it (the host's
// focus proxy), so keyboard and input-method events reach it. Its mouse and
// key events still run through the thread's pipeline as window messages
// (hooks, pre-translation, subclass procedures); DefWindowProc then hands the
// message to the widget's own Qt handler: the original Qt event when input
// caused the message, an event made from the message when code sent it.
#include "framework/win/WinDefs.h"

class QEvent;
class QObject;
class QWidget;

// Places `inner` over the client area of the window's host and keeps it
// there; the window layer owns it from then on (it dies with the host).
void AttachWrappedWidget(HWND hwnd, QWidget* inner);
// The widget shown by the window, or null.
QWidget* WrappedWidgetOf(HWND hwnd);
// The window whose wrapped widget `object` is (or lies inside), else null.
HWND HwndOfWrappedWidget(const QObject* object);

// Marks the Qt input event that the pipeline is delivering as `message` to
// `hwnd`, for as long as the object lives.
class RoutedInputEvent {
public:
    RoutedInputEvent(QEvent* event, QObject* receiver, HWND hwnd, UINT message);
    ~RoutedInputEvent();
    RoutedInputEvent(const RoutedInputEvent&) = delete;
    RoutedInputEvent& operator=(const RoutedInputEvent&) = delete;

    QEvent* event;
    QObject* receiver;
    HWND hwnd;
    UINT message;
    RoutedInputEvent* outer;
};

// True while the widget layer is handing `event` to a wrapped widget; the
// input router leaves such events alone.
bool IsWrappedDelivery(const QEvent* event);

// Hands a mouse, key or character message to the window's wrapped widget.
// Key-down and key-up messages carry no text (the characters come with
// WM_CHAR). Returns false when the window wraps no widget or the message is
// not input.
bool DeliverToWrappedWidget(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Asks the parent for the colours (ctlColorMessage, one of WM_CTLCOLOR*)
// and applies them to the wrapped widget's palette; the system colours when
// the parent leaves them.
void ApplyParentColors(HWND hwnd, UINT ctlColorMessage);
// Shows the wrapped widget in the font (null: the default GUI font).
void ApplyWrappedFont(HWND hwnd, HFONT font);
