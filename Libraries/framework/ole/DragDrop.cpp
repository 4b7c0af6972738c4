#include "framework/ole/DragDrop.h"

#include "framework/ole/Clipboard.h"
#include "framework/ole/DropFiles.h"
#include "framework/ole/FormatBytesDataObject.h"
#include "framework/ole/FormatEnumerator.h"
#include "framework/ole/MimeFormats.h"
#include "framework/gdi/GdiObject.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"
#include "globalmem/GlobalMemory.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <map>
#include <vector>

namespace {

// MIME data that carries the dragged data object, so that a target in this
// process reads the object itself.
class DataObjectMime final : public QMimeData {
public:
    explicit DataObjectMime(IDataObject* data) : m_data(data)
    {
        m_data->AddRef();
        IEnumFORMATETC* formats = nullptr;
        if (m_data->EnumFormatEtc(DATADIR_GET, &formats) != S_OK || !formats)
            return;
        FORMATETC format{};
        ULONG fetched = 0;
        while (formats->Next(1, &format, &fetched) == S_OK && fetched == 1) {
            STGMEDIUM medium{};
            FORMATETC asked = GlobalFormat(format.cfFormat);
            if (m_data->GetData(&asked, &medium) != S_OK)
                continue;
            if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
                const SIZE_T size = GlobalSize(medium.hGlobal);
                const auto* bytes = static_cast<const BYTE*>(GlobalLock(medium.hGlobal));
                if (bytes)
                    AddFormatToMime(*this, format.cfFormat, std::vector<BYTE>(bytes, bytes + size));
                GlobalUnlock(medium.hGlobal);
            }
            ReleaseStgMedium(&medium);
        }
        formats->Release();
    }
    ~DataObjectMime() override { Detach(); }
    // Null once the drag is over: Qt may keep the MIME data a while longer
    // than the data object lives.
    IDataObject* Data() const { return m_data; }
    void Detach()
    {
        if (m_data)
            m_data->Release();
        m_data = nullptr;
    }

private:
    IDataObject* m_data;
};

struct DragImage {
    QPixmap pixmap;
    QPoint hotSpot;
};

struct DragState {
    bool active = false;
    DWORD okEffects = 0;
};

DragState& CurrentDrag()
{
    static DragState state;
    return state;
}

std::map<IDataObject*, DragImage>& DragImages()
{
    static std::map<IDataObject*, DragImage> images;
    return images;
}

DragLoopForTesting& TestLoop()
{
    static DragLoopForTesting loop;
    return loop;
}

Qt::DropActions ActionsOf(DWORD effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

DWORD EffectsOf(Qt::DropActions actions)
{
    DWORD effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

// The one action Qt is told: move before copy before link.
Qt::DropAction ActionOf(DWORD effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

DWORD KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    if (modifiers & Qt::AltModifier)
        state |= 0x0020; // MK_ALT
    return state;
}

// Another program's data, read once while its event lasts.
IDataObject* SnapshotOf(const QMimeData& mime)
{
    std::vector<std::pair<UINT, std::vector<BYTE>>> formats;
    for (UINT format : FormatsInMime(mime))
        if (auto bytes = FormatFromMime(mime, format))
            formats.emplace_back(format, std::move(*bytes));
    return new FormatBytesDataObject(std::move(formats));
}

class DropFilter;

struct Registration {
    IDropTarget* target = nullptr;
    bool files = false;
    QPointer<DropFilter> filter;
};

std::map<HWND, Registration>& Registrations()
{
    static std::map<HWND, Registration> table;
    return table;
}

// Turns the Qt drag events of one window's host into drop-target calls.
class DropFilter final : public QObject {
public:
    DropFilter(HWND hwnd, QWidget* host) : QObject(host), m_hwnd(hwnd), m_host(host) {}
    ~DropFilter() override { Forget(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_host)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
            Enter(static_cast<QDragEnterEvent*>(event));
            return true;
        case QEvent::DragMove:
            Over(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::DragLeave:
            Leave();
            return true;
        case QEvent::Drop:
            Dropped(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    Registration* Entry() const
    {
        auto it = Registrations().find(m_hwnd);
        return it == Registrations().end() || !IsWindow(m_hwnd) ? nullptr : &it->second;
    }

    POINTL ScreenPoint(const QDropEvent* e) const
    {
        const QPoint global = m_host->mapToGlobal(e->position().toPoint());
        return POINTL{global.x(), global.y()};
    }

    DWORD Allowed(const QDropEvent* e) const
    {
        return CurrentDrag().active ? CurrentDrag().okEffects : EffectsOf(e->possibleActions());
    }

    void Answer(QDropEvent* e, DWORD effect, DWORD allowed)
    {
        const Qt::DropAction action = ActionOf(effect & allowed);
        if (action == Qt::IgnoreAction) {
            e->setDropAction(Qt::IgnoreAction);
            e->ignore();
            return;
        }
        e->setDropAction(action);
        e->accept();
    }

    bool FilesOnly(const Registration& r) const
    {
        if (r.target || !r.files || !m_data)
            return false;
        FORMATETC files = GlobalFormat(CF_HDROP);
        return m_data->QueryGetData(&files) == S_OK;
    }

    void Enter(QDragEnterEvent* e)
    {
        Forget();
        const auto* carried = dynamic_cast<const DataObjectMime*>(e->mimeData());
        if (carried && carried->Data()) {
            m_data = carried->Data();
            m_data->AddRef();
        } else if (e->mimeData()) {
            m_data = SnapshotOf(*e->mimeData());
        }
        Registration* r = Entry();
        const DWORD allowed = Allowed(e);
        DWORD effect = allowed;
        if (r && r->target && m_data)
            r->target->DragEnter(m_data, KeyStateOf(e->buttons(), e->modifiers()), ScreenPoint(e), &effect);
        else
            effect = r && FilesOnly(*r) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        m_entered = true;
        Answer(e, effect, allowed);
        // Accepted or not, the moves keep coming here, as Windows keeps
        // asking a target that refused at first.
        e->accept();
    }

    void Over(QDragMoveEvent* e)
    {
        Registration* r = Entry();
        const DWORD allowed = Allowed(e);
        DWORD effect = allowed;
        if (r && r->target && m_data)
            r->target->DragOver(KeyStateOf(e->buttons(), e->modifiers()), ScreenPoint(e), &effect);
        else
            effect = r && FilesOnly(*r) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        Answer(e, effect, allowed);
    }

    void Leave()
    {
        if (Registration* r = Entry(); r && r->target && m_entered)
            r->target->DragLeave();
        Forget();
    }

    void Dropped(QDropEvent* e)
    {
        Registration* r = Entry();
        const DWORD allowed = Allowed(e);
        DWORD effect = DROPEFFECT_NONE;
        if (r && r->target && m_data) {
            effect = allowed;
            r->target->Drop(m_data, KeyStateOf(e->buttons(), e->modifiers()), ScreenPoint(e), &effect);
        } else if (r && FilesOnly(*r)) {
            effect = PostDroppedFiles(e) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        }
        Answer(e, effect, allowed);
        Forget();
    }

    // WM_DROPFILES with the file list and the point in client coordinates.
    bool PostDroppedFiles(QDropEvent* e)
    {
        STGMEDIUM medium{};
        FORMATETC files = GlobalFormat(CF_HDROP);
        if (m_data->GetData(&files, &medium) != S_OK)
            return false;
        auto names = ReadDropFilesBlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        if (!names || names->empty())
            return false;
        const POINTL screen = ScreenPoint(e);
        POINT client{screen.x, screen.y};
        ScreenToClient(m_hwnd, &client);
        HGLOBAL drop = BuildDropFilesBlock(*names, client, FALSE);
        if (!drop)
            return false;
        if (!PostMessageW(m_hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
            GlobalFree(drop);
            return false;
        }
        return true;
    }

    void Forget()
    {
        if (m_data)
            m_data->Release();
        m_data = nullptr;
        m_entered = false;
    }

    HWND m_hwnd;
    QWidget* m_host;
    IDataObject* m_data = nullptr;
    bool m_entered = false;
};

QWidget* HostOf(HWND hwnd)
{
    auto entry = WindowTable::Find(hwnd);
    return entry ? entry->host.data() : nullptr;
}

// Installs or removes the window's filter as its registration asks.
void Sync(HWND hwnd)
{
    auto& table = Registrations();
    auto it = table.find(hwnd);
    QWidget* host = HostOf(hwnd);
    const bool wanted = it != table.end() && (it->second.target || it->second.files);
    if (!wanted) {
        if (it != table.end()) {
            if (it->second.filter)
                delete it->second.filter.data();
            table.erase(it);
        }
        if (host)
            host->setAcceptDrops(false);
        return;
    }
    if (host && !it->second.filter) {
        it->second.filter = new DropFilter(hwnd, host);
        host->installEventFilter(it->second.filter);
    }
    if (host)
        host->setAcceptDrops(true);
}

QObject* DragSourceObject()
{
    if (QWidget* host = HostOf(GetCapture()))
        return host;
    if (QWidget* host = HostOf(GetActiveWindow()))
        return host;
    static QObject fallback;
    return &fallback;
}

} // namespace

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target)
{
    if (!IsWindow(hwnd) || !HostOf(hwnd))
        return DRAGDROP_E_INVALIDHWND;
    if (!target)
        return E_INVALIDARG;
    Registration& r = Registrations()[hwnd];
    if (r.target)
        return DRAGDROP_E_ALREADYREGISTERED;
    target->AddRef();
    r.target = target;
    Sync(hwnd);
    return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd)
{
    auto it = Registrations().find(hwnd);
    if (it == Registrations().end() || !it->second.target)
        return DRAGDROP_E_NOTREGISTERED;
    IDropTarget* target = it->second.target;
    it->second.target = nullptr;
    Sync(hwnd);
    target->Release();
    return S_OK;
}

void EnableFileDrops(HWND hwnd, bool enable)
{
    if (!IsWindow(hwnd))
        return;
    Registrations()[hwnd].files = enable;
    Sync(hwnd);
}

DWORD CurrentDragKeyState()
{
    return KeyStateOf(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers());
}

void ReleaseStgMedium(STGMEDIUM* medium)
{
    if (!medium)
        return;
    if (medium->pUnkForRelease)
        medium->pUnkForRelease->Release();
    else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
        GlobalFree(medium->hGlobal);
    *medium = STGMEDIUM{};
}

HRESULT SetDragImage(IDataObject* data, const SHDRAGIMAGE* image)
{
    if (!data || !image)
        return E_INVALIDARG;
    auto bitmap = GdiTable::Find(image->hbmpDragImage);
    if (!bitmap || !bitmap->bitmap)
        return E_INVALIDARG;
    QImage picture = bitmap->bitmap->Logical().convertToFormat(QImage::Format_ARGB32);
    if (image->crColorKey != 0xFFFFFFFF) { // CLR_NONE: no colour key
        const QRgb key = qRgb(image->crColorKey & 0xFF, (image->crColorKey >> 8) & 0xFF, (image->crColorKey >> 16) & 0xFF);
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                    row[x] = 0;
        }
    }
    DragImages()[data] = DragImage{QPixmap::fromImage(picture), QPoint(image->ptOffset.x, image->ptOffset.y)};
    return S_OK;
}

void SetDragLoopForTesting(DragLoopForTesting loop) { TestLoop() = std::move(loop); }

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect)
{
    if (!data || !source || !effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    if (CurrentDrag().active)
        return E_UNEXPECTED; // one drag at a time
    if (GetCapture())
        ReleaseCapture(); // the drag takes the pointer
    QPointer<QDrag> drag = new QDrag(DragSourceObject());
    QPointer<DataObjectMime> mime = new DataObjectMime(data);
    drag->setMimeData(mime);
    if (auto it = DragImages().find(data); it != DragImages().end()) {
        drag->setPixmap(it->second.pixmap);
        drag->setHotSpot(it->second.hotSpot);
        DragImages().erase(it);
    }
    // The source may end the drag early (QueryContinueDrag); Qt's loop
    // itself drops on release and cancels on Escape.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [source] {
        if (source->QueryContinueDrag(FALSE, CurrentDragKeyState()) == DRAGDROP_S_CANCEL)
            QDrag::cancel();
    });
    poll.start(50);
    CurrentDrag() = DragState{true, okEffects};
    const Qt::DropAction defaultAction = ActionOf(okEffects & DROPEFFECT_MOVE ? DROPEFFECT_MOVE : okEffects);
    const Qt::DropAction action = TestLoop() ? static_cast<Qt::DropAction>(TestLoop()(*drag, ActionsOf(okEffects).toInt()))
                                             : drag->exec(ActionsOf(okEffects), defaultAction);
    CurrentDrag() = DragState{};
    poll.stop();
    if (mime)
        mime->Detach();
    if (drag)
        drag->deleteLater();
    *effect = EffectsOf(action) & okEffects;
    if (*effect != DROPEFFECT_NONE)
        source->GiveFeedback(*effect);
    return *effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}
