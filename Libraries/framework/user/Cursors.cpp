#include "framework/user/Cursors.h"

#include "framework/gdi/Icons.h"
#include "framework/res/Resources.h"
#include "framework/user/Messaging.h"
#include "framework/user/Metrics.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"
#include "framework/user/WrappedWidget.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>

#include <map>
#include <optional>

namespace {

// Standard cursors are handles below any table handle (whose generation
// fills the upper half), so they never name an icon.
constexpr std::uintptr_t kStockBase = 0xC0000000u;

struct CursorState {
    HCURSOR current = nullptr;
    HWND window = nullptr; // the window that last got WM_SETCURSOR
    bool overridden = false;
    int displayCount = 0;
    std::optional<RECT> clip;
    std::map<HCURSOR, QPoint> hotSpots; // of cursors loaded from resources
};

// Cursors belong to the GUI thread.
CursorState& State()
{
    static CursorState state;
    return state;
}

std::optional<Qt::CursorShape> ShapeOf(WORD id)
{
    switch (id) {
    case IDC_ARROW:
        return Qt::ArrowCursor;
    case IDC_IBEAM:
        return Qt::IBeamCursor;
    case IDC_WAIT:
        return Qt::WaitCursor;
    case IDC_CROSS:
        return Qt::CrossCursor;
    case IDC_UPARROW:
        return Qt::UpArrowCursor;
    case IDC_SIZENWSE:
        return Qt::SizeFDiagCursor;
    case IDC_SIZENESW:
        return Qt::SizeBDiagCursor;
    case IDC_SIZEWE:
        return Qt::SizeHorCursor;
    case IDC_SIZENS:
        return Qt::SizeVerCursor;
    case IDC_SIZEALL:
        return Qt::SizeAllCursor;
    case IDC_NO:
        return Qt::ForbiddenCursor;
    case IDC_HAND:
        return Qt::PointingHandCursor;
    case IDC_APPSTARTING:
        return Qt::BusyCursor;
    case IDC_HELP:
        return Qt::WhatsThisCursor;
    default:
        return std::nullopt;
    }
}

HCURSOR StockCursor(WORD id) { return reinterpret_cast<HCURSOR>(kStockBase | id); }

std::optional<WORD> StockIdOf(HCURSOR cursor)
{
    const auto value = reinterpret_cast<std::uintptr_t>(cursor);
    if ((value & ~std::uintptr_t{0xFFFF}) != kStockBase)
        return std::nullopt;
    return static_cast<WORD>(value & 0xFFFF);
}

// Shows the cursor over one window's widgets, or over the application.
void Show(HCURSOR cursor)
{
    CursorState& s = State();
    const QCursor shape = s.displayCount < 0 || !cursor ? QCursor(Qt::BlankCursor) : QCursorOf(cursor);
    if (auto e = s.window ? WindowTable::Find(s.window) : nullptr; e && e->host) {
        if (s.overridden) {
            QApplication::restoreOverrideCursor();
            s.overridden = false;
        }
        QWidget* widget = WrappedWidgetOf(s.window);
        (widget ? widget : e->host.data())->setCursor(shape);
        return;
    }
    if (!QApplication::instance())
        return;
    if (s.overridden)
        QApplication::changeOverrideCursor(shape);
    else
        QApplication::setOverrideCursor(shape);
    s.overridden = true;
}

// A cursor resource: a cursor group, the best image of it, and its hot spot.
HCURSOR LoadCursorResource(HINSTANCE module, LPCWSTR name)
{
    const LPCWSTR kGroupCursor = MAKEINTRESOURCEW(12);
    const LPCWSTR kCursor = MAKEINTRESOURCEW(1);
    ResourceBytes group = FindResourceBytes(module, name, kGroupCursor);
    if (!group || !IconDirectoryFits(group.data, group.size))
        return nullptr;
    const int id = LookupIconIdFromDirectoryEx(group.data, FALSE, 0, 0, 0);
    HRSRC image = id ? FindResourceW(module, MAKEINTRESOURCEW(id), kCursor) : nullptr;
    const auto* bits = image ? static_cast<const BYTE*>(LockResource(LoadResource(module, image))) : nullptr;
    const DWORD size = image ? SizeofResource(module, image) : 0;
    if (!bits || size < 8)
        return nullptr;
    HCURSOR cursor = CreateIconFromResourceEx(bits, size, FALSE, 0x00030000, 0, 0, 0);
    if (cursor) // the hot spot leads the image: x, y as little-endian words
        State().hotSpots[cursor] = QPoint(bits[0] | (bits[1] << 8), bits[2] | (bits[3] << 8));
    return cursor;
}

} // namespace

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name)
{
    if (IS_INTRESOURCE(name) && !module) {
        const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
        return ShapeOf(id) ? StockCursor(id) : nullptr;
    }
    return LoadCursorResource(module, name);
}

QCursor QCursorOf(HCURSOR cursor)
{
    if (const auto id = StockIdOf(cursor)) {
        const auto shape = ShapeOf(*id);
        return QCursor(shape ? *shape : Qt::ArrowCursor);
    }
    const QImage image = IconImage(cursor);
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    const auto spot = State().hotSpots.find(cursor);
    const QPoint at = spot != State().hotSpots.end() ? spot->second : QPoint(0, 0);
    return QCursor(QPixmap::fromImage(image), at.x(), at.y());
}

HCURSOR SetCursor(HCURSOR cursor)
{
    CursorState& s = State();
    HCURSOR old = s.current;
    if (cursor == old && (s.window || s.overridden))
        return old;
    s.current = cursor;
    Show(cursor);
    return old;
}

HCURSOR GetCursor() { return State().current; }

int ShowCursor(BOOL show)
{
    CursorState& s = State();
    const bool wasShown = s.displayCount >= 0;
    s.displayCount += show ? 1 : -1;
    if (wasShown != (s.displayCount >= 0))
        Show(s.current);
    return s.displayCount;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    const QPoint at = QCursor::pos();
    *point = POINT{at.x(), at.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return TRUE;
}

BOOL ClipCursor(const RECT* rect)
{
    if (rect && (rect->right <= rect->left || rect->bottom <= rect->top))
        return FALSE;
    State().clip = rect ? std::optional<RECT>(*rect) : std::nullopt;
    KeepCursorInClip();
    return TRUE;
}

BOOL GetClipCursor(RECT* rect)
{
    if (!rect)
        return FALSE;
    if (State().clip) {
        *rect = *State().clip;
    } else {
        // No clip: the whole virtual screen.
        *rect = RECT{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }
    return TRUE;
}

void KeepCursorInClip()
{
    const auto& clip = State().clip;
    if (!clip)
        return;
    const QPoint at = QCursor::pos();
    const QPoint inside(std::clamp<int>(at.x(), clip->left, clip->right - 1), std::clamp<int>(at.y(), clip->top, clip->bottom - 1));
    if (inside != at)
        QCursor::setPos(inside);
}

void SendSetCursor(HWND hwnd, UINT mouseMessage, LRESULT hitTest)
{
    State().window = hwnd;
    SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(hitTest)), static_cast<WORD>(mouseMessage)));
}
