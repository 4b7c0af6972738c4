#include "framework/user/Metrics.h"

#include "framework/user/Window.h"
#include "framework/win/FontRecords.h"
#include "platform/MulDiv.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

QList<QScreen*> Screens()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? app->screens() : QList<QScreen*>();
}

RECT RectOf(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Monitors are numbered from 1 in the order of the screens, the primary
// screen first.
QList<QScreen*> OrderedScreens()
{
    QList<QScreen*> screens = Screens();
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app && app->primaryScreen()) {
        screens.removeAll(app->primaryScreen());
        screens.prepend(app->primaryScreen());
    }
    return screens;
}

// The screen's output name, cut to the 31 characters a device name holds.
void CopyDeviceName(const QScreen* screen, WCHAR* name)
{
    const std::wstring text = screen->name().toStdWString().substr(0, 31);
    std::wmemset(name, 0, 32);
    std::wcsncpy(name, text.c_str(), 31);
}

HMONITOR HandleOf(int index) { return reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(index + 1)); }

QScreen* ScreenOf(HMONITOR monitor)
{
    const auto index = static_cast<long long>(reinterpret_cast<ULONG_PTR>(monitor)) - 1;
    const QList<QScreen*> screens = OrderedScreens();
    return index >= 0 && index < screens.size() ? screens[static_cast<int>(index)] : nullptr;
}

RECT ScreenRect(bool work)
{
    const QList<QScreen*> screens = OrderedScreens();
    if (screens.isEmpty())
        return work ? RECT{0, 0, 1920, 1040} : RECT{0, 0, 1920, 1080};
    return RectOf(work ? screens.front()->availableGeometry() : screens.front()->geometry());
}

int Scaled(int at96) { return MulDiv(at96, ScreenDpi(), 96); }

HMONITOR Nearest(const QRect& area, DWORD flags)
{
    const QList<QScreen*> screens = OrderedScreens();
    if (screens.isEmpty())
        return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
    int best = -1;
    long long bestOverlap = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect overlap = screens[i]->geometry().intersected(area);
        const long long size = overlap.isEmpty() ? 0 : static_cast<long long>(overlap.width()) * std::max(overlap.height(), 1);
        if (size > bestOverlap || (best < 0 && screens[i]->geometry().contains(area.topLeft()))) {
            best = i;
            bestOverlap = size;
        }
    }
    if (best >= 0)
        return HandleOf(best);
    if (flags == MONITOR_DEFAULTTONULL)
        return nullptr;
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return HandleOf(0);
    long long bestDistance = -1;
    for (int i = 0; i < screens.size(); ++i) {
        const QPoint d = screens[i]->geometry().center() - area.center();
        const long long distance = static_cast<long long>(d.x()) * d.x() + static_cast<long long>(d.y()) * d.y();
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return HandleOf(best);
}

} // namespace

int ScreenDpi()
{
    const QList<QScreen*> screens = OrderedScreens();
    return screens.isEmpty() ? 96 : qRound(screens.front()->logicalDotsPerInchY());
}

UINT GetDoubleClickTime()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? static_cast<UINT>(app->styleHints()->mouseDoubleClickInterval()) : 500;
}

int GetSystemMetrics(int index)
{
    const RECT screen = ScreenRect(false);
    const RECT work = ScreenRect(true);
    switch (index) {
    case SM_CXSCREEN:
        return screen.right - screen.left;
    case SM_CYSCREEN:
        return screen.bottom - screen.top;
    case SM_CXFULLSCREEN:
        return work.right - work.left;
    case SM_CYFULLSCREEN:
        return work.bottom - work.top - Scaled(23);
    case SM_CXMAXIMIZED:
        return work.right - work.left + 2 * Scaled(8);
    case SM_CYMAXIMIZED:
        return work.bottom - work.top + 2 * Scaled(8);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return Scaled(17);
    case SM_CYCAPTION:
        return Scaled(23);
    case SM_CYSMCAPTION:
        return Scaled(17);
    case SM_CYMENU:
        return Scaled(20);
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return Scaled(2);
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return Scaled(3);
    case SM_CXFRAME:
    case SM_CYFRAME:
        return Scaled(4);
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return Scaled(32);
    case SM_CXSMICON:
    case SM_CYSMICON:
        return Scaled(16);
    case SM_CXSIZE:
    case SM_CYSIZE:
        return Scaled(36);
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return Scaled(15);
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return Scaled(136);
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return Scaled(39);
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return Scaled(4);
    case SM_CXDRAG:
    case SM_CYDRAG: {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        return app ? app->styleHints()->startDragDistance() : 4;
    }
    case SM_MOUSEWHEELPRESENT:
        return 1;
    case SM_CMONITORS:
        return std::max<int>(1, static_cast<int>(Screens().size()));
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN: {
        QRect all;
        for (QScreen* s : Screens())
            all = all.united(s->geometry());
        if (all.isEmpty())
            all = QRect(0, 0, screen.right, screen.bottom);
        return index == SM_XVIRTUALSCREEN ? all.left()
               : index == SM_YVIRTUALSCREEN ? all.top()
               : index == SM_CXVIRTUALSCREEN ? all.width()
                                              : all.height();
    }
    default:
        return 0;
    }
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) { return Nearest(QRect(point.x, point.y, 1, 1), flags); }

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags)
{
    if (!rect)
        return nullptr;
    return Nearest(QRect(rect->left, rect->top, std::max<LONG>(1, rect->right - rect->left),
                         std::max<LONG>(1, rect->bottom - rect->top)),
                   flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT r;
    if (!GetWindowRect(hwnd, &r))
        return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
    return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info)
{
    if (!info || info->cbSize < sizeof(MONITORINFO))
        return FALSE;
    QScreen* screen = ScreenOf(monitor);
    if (!screen) {
        if (monitor != HandleOf(0) || !Screens().isEmpty())
            return FALSE;
        info->rcMonitor = ScreenRect(false);
        info->rcWork = ScreenRect(true);
        info->dwFlags = MONITORINFOF_PRIMARY;
        return TRUE;
    }
    info->rcMonitor = RectOf(screen->geometry());
    info->rcWork = RectOf(screen->availableGeometry());
    info->dwFlags = screen == OrderedScreens().front() ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize >= sizeof(MONITORINFOEXW))
        CopyDeviceName(screen, static_cast<MONITORINFOEXW*>(info)->szDevice);
    return TRUE;
}

BOOL EnumDisplayDevicesW(LPCWSTR device, DWORD index, DISPLAY_DEVICEW* displayDevice, DWORD)
{
    if (device || !displayDevice || displayDevice->cb < sizeof(DISPLAY_DEVICEW))
        return FALSE;
    const QList<QScreen*> screens = OrderedScreens();
    if (index >= static_cast<DWORD>(screens.size()))
        return FALSE;
    const DWORD size = displayDevice->cb;
    std::memset(displayDevice, 0, sizeof(DISPLAY_DEVICEW));
    displayDevice->cb = size;
    CopyDeviceName(screens[static_cast<int>(index)], displayDevice->DeviceName);
    const std::wstring model = screens[static_cast<int>(index)]->model().toStdWString().substr(0, 127);
    std::wcsncpy(displayDevice->DeviceString, model.c_str(), 127);
    displayDevice->StateFlags = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | (index == 0 ? DISPLAY_DEVICE_PRIMARY_DEVICE : 0);
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC dc, const RECT*, MONITORENUMPROC proc, LPARAM data)
{
    if (!proc)
        return FALSE;
    const QList<QScreen*> screens = OrderedScreens();
    const int count = std::max<int>(1, static_cast<int>(screens.size()));
    for (int i = 0; i < count; ++i) {
        RECT r = screens.isEmpty() ? ScreenRect(false) : RectOf(screens[i]->geometry());
        if (!proc(HandleOf(i), dc, &r, data))
            return FALSE;
    }
    return TRUE;
}

BOOL SystemParametersInfoW(UINT action, UINT, void* data, UINT)
{
    switch (action) {
    case SPI_GETWORKAREA:
        if (!data)
            return FALSE;
        *static_cast<RECT*>(data) = ScreenRect(true);
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* m = static_cast<NONCLIENTMETRICSW*>(data);
        if (!m || m->cbSize != sizeof(NONCLIENTMETRICSW))
            return FALSE;
        *m = NONCLIENTMETRICSW{};
        m->cbSize = sizeof(NONCLIENTMETRICSW);
        m->iBorderWidth = 1;
        m->iScrollWidth = m->iScrollHeight = GetSystemMetrics(SM_CXVSCROLL);
        m->iCaptionWidth = m->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
        m->iSmCaptionWidth = m->iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
        m->iMenuWidth = m->iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
        LOGFONTW font{};
        font.lfHeight = -MulDiv(9, ScreenDpi(), 72);
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfQuality = CLEARTYPE_QUALITY;
        SetFaceName(font, L"Segoe UI");
        m->lfCaptionFont = m->lfSmCaptionFont = m->lfMenuFont = m->lfStatusFont = m->lfMessageFont = font;
        return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES:
        if (!data)
            return FALSE;
        *static_cast<UINT*>(data) = 3;
        return TRUE;
    default:
        return FALSE;
    }
}
