#include "framework/user/HostWidget.h"

#include "framework/user/Messaging.h"
#include "framework/user/PaintSession.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include <QCloseEvent>
#include <QPaintEvent>

HostWidget::HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), hwnd_(hwnd)
{
    // Hosts take focus only when the window layer gives it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

HWND HostWidget::HwndOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (auto* host = dynamic_cast<const HostWidget*>(widget))
            return host->Hwnd();
    return nullptr;
}

void HostWidget::paintEvent(QPaintEvent* event)
{
    if (!IsWindow(hwnd_))
        return;
    PaintSession session(this, event->region());
    auto e = WindowTable::Find(hwnd_);
    const bool hasFrame = e && (e->insets.left || e->insets.top || e->insets.right || e->insets.bottom);
    e.reset();
    // The frame first (borders, edges, scroll-bar space), then the client.
    if (hasFrame)
        SendMessageW(hwnd_, WM_NCPAINT, 1, 0);
    SendMessageW(hwnd_, WM_PAINT, 0, 0);
}

void HostWidget::resizeEvent(QResizeEvent*)
{
    // Sizes that the window layer set itself are already in the entry; only
    // a size the user or the window manager chose is reported here.
    auto e = WindowTable::Find(hwnd_);
    if (!e || e->parent)
        return;
    const QRect g = geometry();
    if (g.width() == e->rect.right - e->rect.left && g.height() == e->rect.bottom - e->rect.top)
        return;
    e.reset();
    SetWindowPos(hwnd_, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void HostWidget::moveEvent(QMoveEvent*)
{
    auto e = WindowTable::Find(hwnd_);
    if (!e || e->parent)
        return;
    const QRect g = geometry();
    if (g.x() == e->rect.left && g.y() == e->rect.top)
        return;
    e.reset();
    SetWindowPos(hwnd_, nullptr, g.x(), g.y(), 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void HostWidget::closeEvent(QCloseEvent* event)
{
    // The window procedure decides; DefWindowProc destroys the window.
    event->ignore();
    if (IsWindow(hwnd_))
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}
