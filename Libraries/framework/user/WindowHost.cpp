#include "framework/user/WindowHost.h"

#include "framework/user/WindowThread.h"
#include "framework/user/HostWidget.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/WindowEntry.h"
#include "framework/win/Styles.h"

#include <QApplication>
#include <QThread>

#include <vector>

namespace {

QWidget* HostOf(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e ? e->host.data() : nullptr;
}

bool ClipsSiblings(HWND hwnd)
{
    auto e = WindowTable::Find(hwnd);
    return e && (e->style & WS_CLIPSIBLINGS);
}

bool LiesWithin(HWND inner, HWND outer)
{
    auto i = WindowTable::Find(inner);
    auto o = WindowTable::Find(outer);
    if (!i || !o)
        return false;
    const RECT& a = i->rect;
    const RECT& b = o->rect;
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}

Qt::WindowFlags TopLevelFlags(const WindowEntry& e)
{
    Qt::WindowFlags flags = Qt::Window;
    // Menus are Qt popups: they close on a click elsewhere.
    if (e.windowClass->name == L"#32768")
        return Qt::Popup | Qt::FramelessWindowHint;
    if (e.exStyle & WS_EX_TOOLWINDOW)
        flags = Qt::Tool;
    else if ((e.style & WS_POPUP) && e.owner)
        flags = Qt::Dialog;
    if ((e.style & WS_POPUP) && (e.style & WS_CAPTION) != WS_CAPTION)
        flags |= Qt::FramelessWindowHint;
    if (e.exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

} // namespace

namespace WindowHost {

void Create(WindowEntry& e)
{
    if (!OnGuiThread())
        return;
    AttachQueueToQt();
    QWidget* widget;
    if (e.parent)
        widget = new HostWidget(e.hwnd, HostOf(e.parent), Qt::Widget);
    else
        widget = new HostWidget(e.hwnd, HostOf(e.owner), TopLevelFlags(e));
    e.host = widget;
    if (!e.parent && (e.exStyle & WS_EX_LAYERED)) {
        // Translucency has to be chosen before the native window exists.
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setAttribute(Qt::WA_TranslucentBackground);
    }
    widget->hide();
    SyncGeometry(e);
}

void Destroy(WindowEntry& e)
{
    if (!e.host)
        return;
    QWidget* widget = e.host.data();
    e.host = nullptr;
    widget->hide();
    // Never deleted synchronously: the call usually comes from one of the
    // widget's own events.
    widget->deleteLater();
}

void SyncGeometry(const WindowEntry& e)
{
    if (!e.host)
        return;
    int x = e.rect.left, y = e.rect.top;
    if (auto parent = WindowTable::Find(e.parent)) {
        x += parent->insets.left;
        y += parent->insets.top;
    }
    e.host->setGeometry(x, y, e.rect.right - e.rect.left, e.rect.bottom - e.rect.top);
}

void SyncVisible(const WindowEntry& e, int command)
{
    if (!e.host)
        return;
    QWidget* w = e.host.data();
    if (command == SW_HIDE) {
        w->hide();
        return;
    }
    if (!e.parent) {
        w->setAttribute(Qt::WA_ShowWithoutActivating, command == SW_SHOWNA || command == SW_SHOWNOACTIVATE ||
                                                           command == SW_SHOWMINNOACTIVE);
        if (command == SW_SHOWMAXIMIZED) {
            w->showMaximized();
            return;
        }
        if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) {
            w->showMinimized();
            return;
        }
        if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
            w->showNormal();
            return;
        }
    }
    w->show();
}

void SyncParent(const WindowEntry& e)
{
    if (!e.host)
        return;
    const bool visible = e.host->isVisible();
    if (e.parent)
        e.host->setParent(HostOf(e.parent), Qt::Widget);
    else
        e.host->setParent(HostOf(e.owner), TopLevelFlags(e));
    if (visible)
        e.host->show();
}

void SyncFlags(const WindowEntry& e)
{
    if (!e.host || e.parent)
        return;
    const Qt::WindowFlags wanted = TopLevelFlags(e);
    const bool layered = e.exStyle & WS_EX_LAYERED;
    if (e.host->windowFlags() == wanted && e.host->testAttribute(Qt::WA_TranslucentBackground) == layered)
        return;
    // Qt re-creates the native window for new flags and hides it: show it
    // again where it was, without taking the activation.
    QWidget* w = e.host.data();
    const bool visible = w->isVisible();
    w->setAttribute(Qt::WA_OpaquePaintEvent, !layered);
    w->setAttribute(Qt::WA_TranslucentBackground, layered);
    w->setWindowFlags(wanted);
    SyncGeometry(e);
    if (visible) {
        const bool quiet = w->testAttribute(Qt::WA_ShowWithoutActivating);
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
}

void SyncZOrder(const WindowEntry& e)
{
    auto parent = WindowTable::Find(e.parent);
    if (!parent)
        return;
    // Raise from the bottom up, so that the first child ends on top. Qt has
    // one stacking order for painting, while the window order also gives the
    // keyboard order, so a sibling that clips its siblings (a tab control
    // holding the pages placed after it) is kept beneath the siblings it
    // wholly contains, as its painting would leave them visible.
    std::vector<HWND> raised;
    for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
        QWidget* w = HostOf(*it);
        if (!w)
            continue;
        w->raise();
        raised.push_back(*it);
        if (!ClipsSiblings(*it))
            continue;
        for (HWND inner : raised)
            if (inner != *it && LiesWithin(inner, *it))
                if (QWidget* innerHost = HostOf(inner))
                    innerHost->raise();
    }
}

void SyncFocus(const WindowEntry& e)
{
    if (e.host)
        e.host->setFocus(Qt::OtherFocusReason);
}

void SyncUpdates(const WindowEntry& e)
{
    if (e.host)
        e.host->setUpdatesEnabled(!e.redrawOff);
}

void SyncText(const WindowEntry& e)
{
    if (e.host && !e.parent)
        e.host->setWindowTitle(QString::fromWCharArray(e.text.data(), static_cast<int>(e.text.size())));
}

} // namespace WindowHost
