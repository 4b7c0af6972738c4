#include "framework/shell/NotifyIcon.h"

#include "framework/gdi/Icons.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// How often a missing tray is looked for again; a panel that restarts is
// seen within this time.
constexpr int kTrayPollMs = 2000;

struct ShownIcon {
    std::unique_ptr<QSystemTrayIcon> icon;
    UINT callbackMessage = 0;
    std::wstring tip;
};

using IconKey = std::pair<HWND, UINT>;

// GUI thread only, like every widget.
std::map<IconKey, ShownIcon>& Icons()
{
    static std::map<IconKey, ShownIcon> icons;
    return icons;
}

QString ToQString(const wchar_t* text)
{
    std::wstring copy(text, std::find(text, text + 128, L'\0'));
    return QString::fromStdWString(copy);
}

void Notify(HWND hwnd, UINT id, UINT mouseMessage)
{
    auto it = Icons().find({hwnd, id});
    if (it == Icons().end() || !it->second.callbackMessage || !IsWindow(hwnd))
        return;
    PostMessageW(hwnd, it->second.callbackMessage, id, mouseMessage);
}

void Apply(ShownIcon& shown, const NOTIFYICONDATAW& data)
{
    if (data.uFlags & NIF_MESSAGE)
        shown.callbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) {
        const QImage image = IconImage(data.hIcon);
        shown.icon->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    }
    if (data.uFlags & NIF_TIP) {
        shown.tip = ToQString(data.szTip).toStdWString();
        shown.icon->setToolTip(QString::fromStdWString(shown.tip));
    }
}

BOOL Add(NOTIFYICONDATAW& data)
{
    const IconKey key{data.hWnd, data.uID};
    if (!IsWindow(data.hWnd) || Icons().count(key) || !QSystemTrayIcon::isSystemTrayAvailable())
        return FALSE;
    ShownIcon shown;
    shown.icon = std::make_unique<QSystemTrayIcon>();
    Apply(shown, data);
    const HWND hwnd = data.hWnd;
    const UINT id = data.uID;
    QObject::connect(shown.icon.get(), &QSystemTrayIcon::activated, [hwnd, id](QSystemTrayIcon::ActivationReason why) {
        switch (why) {
        case QSystemTrayIcon::Trigger:
            Notify(hwnd, id, WM_LBUTTONDOWN);
            break;
        case QSystemTrayIcon::DoubleClick:
            Notify(hwnd, id, WM_LBUTTONDOWN);
            Notify(hwnd, id, WM_LBUTTONDBLCLK);
            break;
        case QSystemTrayIcon::Context:
            Notify(hwnd, id, WM_RBUTTONDOWN);
            break;
        default:
            break;
        }
    });
    shown.icon->show();
    Icons().emplace(key, std::move(shown));
    return TRUE;
}

struct Watch {
    HWND hwnd;
    bool sawTray;
};

std::vector<Watch>& Watches()
{
    static std::vector<Watch> watches;
    return watches;
}

void PollWatches()
{
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    const UINT created = RegisterWindowMessageW(L"TaskbarCreated");
    std::erase_if(Watches(), [](const Watch& watch) { return !IsWindow(watch.hwnd); });
    for (Watch& watch : Watches()) {
        if (available && !watch.sawTray)
            PostMessageW(watch.hwnd, created, 0, 0);
        watch.sawTray = available;
    }
}

}  // namespace

BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data)
{
    if (!data)
        return FALSE;
    switch (message) {
    case NIM_ADD:
        return Add(*data);
    case NIM_MODIFY: {
        auto it = Icons().find({data->hWnd, data->uID});
        if (it == Icons().end())
            return FALSE;
        Apply(it->second, *data);
        return TRUE;
    }
    case NIM_DELETE:
        return Icons().erase({data->hWnd, data->uID}) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

bool IsNotificationAreaAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void WatchNotificationArea(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return;
    static QTimer* poll = [] {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, &PollWatches);
        timer->start(kTrayPollMs);
        return timer;
    }();
    (void)poll;
    Watches().push_back({hwnd, false});
    PollWatches();
}

std::wstring NotifyIconTip(HWND hwnd, UINT id)
{
    auto it = Icons().find({hwnd, id});
    return it == Icons().end() ? std::wstring() : it->second.tip;
}
