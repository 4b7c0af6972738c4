#include "TestSupport.h"

#include "framework/afx/COleDataSource.h"
#include "framework/afx/COleDropTarget.h"
#include "framework/afx/CWnd.h"
#include "framework/ole/Clipboard.h"
#include "framework/ole/DragDrop.h"
#include "framework/ole/DropFiles.h"
#include "framework/ole/MimeFormats.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/WindowEntry.h"
#include "globalmem/GlobalMemory.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Bytes(HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    const auto* p = static_cast<const BYTE*>(GlobalLock(block));
    std::vector<BYTE> out(p, p + size);
    GlobalUnlock(block);
    return out;
}

HGLOBAL Block(const std::vector<BYTE>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

QWidget* HostOf(HWND hwnd) { return WindowTable::Find(hwnd)->host.data(); }

// Delivers one drag over `target` the way Qt's loop would: enter, a move,
// then the drop (or a leave), with the given keys held.
Qt::DropAction DeliverDrag(QWidget* target, const QMimeData* mime, Qt::DropActions actions,
                           Qt::KeyboardModifiers keys, bool drop = true)
{
    QDragEnterEvent enter(QPoint(20, 20), actions, mime, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(QPoint(25, 30), actions, mime, Qt::LeftButton, keys);
    QApplication::sendEvent(target, &move);
    if (!drop) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent dropped(QPointF(25, 30), actions, mime, Qt::NoButton, keys);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
}

class CRecordingTarget : public COleDropTarget {
public:
    DROPEFFECT wanted = DROPEFFECT_MOVE;
    bool copyWithControl = false;
    std::vector<std::string> calls;
    std::vector<std::wstring> files;
    std::vector<BYTE> privateBytes;
    POINT dropPoint{};
    UINT privateFormat = RegisterClipboardFormatW(L"PixoryDragDropFormat");

    DROPEFFECT Choose(DWORD keyState) const
    {
        if (copyWithControl)
            return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        return wanted;
    }
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, POINT) override
    {
        calls.push_back("enter");
        return data->IsDataAvailable(CF_HDROP) ? Choose(keyState) : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, POINT) override
    {
        calls.push_back("over");
        return data->IsDataAvailable(CF_HDROP) ? Choose(keyState) : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, POINT point) override
    {
        calls.push_back("drop");
        dropPoint = point;
        if (HGLOBAL block = data->GetGlobalData(CF_HDROP)) {
            files = ReadDropFilesBlock(block).value_or(std::vector<std::wstring>{});
            GlobalFree(block);
        }
        if (HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(privateFormat))) {
            privateBytes = Bytes(block);
            GlobalFree(block);
        }
        return TRUE;
    }
};

struct TwoWindows {
    CWnd source;
    CWnd target;
    CRecordingTarget drop;
    TwoWindows()
    {
        TestApplication();
        source.CreateEx(0, nullptr, L"Source", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr);
        target.CreateEx(0, nullptr, L"Target", WS_POPUP | WS_VISIBLE, 250, 0, 200, 150, nullptr, nullptr);
        drop.Register(&target);
    }
    ~TwoWindows()
    {
        SetDragLoopForTesting(nullptr);
        drop.Revoke();
    }
};

} // namespace

TEST(DropFiles, BlocksAreReadWithEveryOffsetChecked)
{
    const std::vector<BYTE> good = BuildDropFiles({L"/photos/a.jpg", L"", L"/photos/\U0001F600 b.png"});
    DROPFILES header;
    std::memcpy(&header, good.data(), sizeof header);
    EXPECT_EQ(header.pFiles, 20u);
    EXPECT_EQ(header.fWide, TRUE);

    std::vector<BYTE> ansi(sizeof(DROPFILES));
    const DROPFILES ansiHeader{20, {0, 0}, FALSE, FALSE};
    std::memcpy(ansi.data(), &ansiHeader, sizeof ansiHeader);
    for (char c : std::string("/x/caf\xE9.jpg"))
        ansi.push_back(static_cast<BYTE>(c));
    ansi.insert(ansi.end(), {0, 0});

    std::vector<BYTE> farOffset = good;
    const DWORD beyond = static_cast<DWORD>(good.size() + 1);
    std::memcpy(farOffset.data(), &beyond, 4);
    std::vector<BYTE> unterminated = good;
    unterminated.resize(unterminated.size() - 6); // cuts into the last name

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        bool valid;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {"wide", good, true, {L"/photos/a.jpg", L"/photos/\U0001F600 b.png"}},
        {"ansi", ansi, true, {L"/x/caf\u00E9.jpg"}},
        {"short header", std::vector<BYTE>(good.begin(), good.begin() + 12), false, {}},
        {"offset past the end", farOffset, false, {}},
        {"last name cut", unterminated, true, {L"/photos/a.jpg"}},
        {"empty list", BuildDropFiles({}), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto names = ReadDropFiles(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(names.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(*names, c.names);
        }
    }

    HDROP drop = Block(good);
    wchar_t buffer[8];
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFileW(drop, 0, nullptr, 0), 13u);
    EXPECT_EQ(DragQueryFileW(drop, 0, buffer, 8), 7u);
    EXPECT_EQ(std::wstring(buffer), L"/photos");
    EXPECT_EQ(DragQueryFileW(drop, 2, buffer, 8), 0u);
    POINT p{7, 7};
    EXPECT_TRUE(DragQueryPoint(drop, &p));
    EXPECT_EQ(p.x, 0);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileW(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST(DropFiles, AnotherProgramsUriListBecomesTheStandardFileList)
{
    TestApplication();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/u/My Photos/a b.jpg")),
                  QUrl(QStringLiteral("https://example.org/c.jpg")),
                  QUrl::fromLocalFile(QString::fromStdWString(L"/tmp/\u00FC.png"))});
    const auto formats = FormatsInMime(mime);
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats.front(), CF_HDROP);
    const auto bytes = FormatFromMime(mime, CF_HDROP);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ReadDropFiles(bytes->data(), bytes->size()),
              (std::vector<std::wstring>{L"/home/u/My Photos/a b.jpg", L"/tmp/\u00FC.png"}));

    // Web addresses alone give no file list.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/c.jpg"))});
    EXPECT_FALSE(FormatFromMime(web, CF_HDROP));

    // Our own file list and registered formats go out in their desktop form.
    QMimeData out;
    const UINT format = RegisterClipboardFormatW(L"Pixory FilesToCategory Format");
    AddFormatToMime(out, CF_HDROP, BuildDropFiles({L"/a/b.jpg"}));
    AddFormatToMime(out, format, {1, 2, 3});
    ASSERT_EQ(out.urls().size(), 1);
    EXPECT_EQ(out.urls().front().toLocalFile(), QStringLiteral("/a/b.jpg"));
    EXPECT_EQ(FormatFromMime(out, format), (std::vector<BYTE>{1, 2, 3}));
}

// A drag from one window onto another of this process: the target reads
// the very data object, its effect is filtered against what the source
// allows, and the source learns the effect.
TEST(DragDrop, BetweenTwoWindowsTheTargetGetsTheDataAndTheAllowedEffect)
{
    Watchdog watchdog;
    struct Case {
        const char* name;
        DWORD allowed;
        DROPEFFECT wanted;
        bool control; // the target copies with Control held, else moves
        DROPEFFECT result;
    };
    const Case cases[] = {
        {"move", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, false, DROPEFFECT_MOVE},
        {"move where only copy is allowed", DROPEFFECT_COPY, DROPEFFECT_MOVE, false, DROPEFFECT_COPY},
        {"move where only link is allowed", DROPEFFECT_LINK, DROPEFFECT_MOVE, false, DROPEFFECT_LINK},
        {"control copies", DROPEFFECT_COPY | DROPEFFECT_MOVE, 0, true, DROPEFFECT_COPY},
        {"refused", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE, false, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoWindows w;
        w.drop.wanted = c.wanted;
        w.drop.copyWithControl = c.control;
        SetDragLoopForTesting([&](QDrag& drag, int actions) {
            return DeliverDrag(HostOf(w.target.m_hWnd), drag.mimeData(), Qt::DropActions::fromInt(actions),
                               c.control ? Qt::ControlModifier : Qt::NoModifier);
        });
        auto* data = new COleDataSource;
        data->CacheGlobalData(CF_HDROP, BuildDropFilesBlock({L"/photos/one.jpg", L"/photos/two.jpg"}));
        data->CacheGlobalData(static_cast<CLIPFORMAT>(w.drop.privateFormat), Block({9, 8, 7}));
        EXPECT_EQ(data->DoDragDrop(c.allowed), c.result);
        data->InternalRelease();
        if (c.result == DROPEFFECT_NONE) {
            EXPECT_EQ(w.drop.calls, (std::vector<std::string>{"enter", "over", "over"}));
            continue;
        }
        EXPECT_EQ(w.drop.calls, (std::vector<std::string>{"enter", "over", "over", "drop"}));
        EXPECT_EQ(w.drop.files, (std::vector<std::wstring>{L"/photos/one.jpg", L"/photos/two.jpg"}));
        EXPECT_EQ(w.drop.privateBytes, (std::vector<BYTE>{9, 8, 7}));
        // The point reaches the handler in the target's client coordinates.
        const QPoint global = HostOf(w.target.m_hWnd)->mapToGlobal(QPoint(25, 30));
        POINT clientOfGlobal{global.x(), global.y()};
        ScreenToClient(w.target.m_hWnd, &clientOfGlobal);
        EXPECT_EQ(w.drop.dropPoint.x, clientOfGlobal.x);
        EXPECT_EQ(w.drop.dropPoint.y, clientOfGlobal.y);
    }
}

TEST(DragDrop, ADragThatLeavesTellsTheTargetAndEndsCancelled)
{
    Watchdog watchdog;
    TwoWindows w;
    QSize shown;
    QPoint hotSpot;
    SetDragLoopForTesting([&](QDrag& drag, int actions) {
        shown = drag.pixmap().size();
        hotSpot = drag.hotSpot();
        return DeliverDrag(HostOf(w.target.m_hWnd), drag.mimeData(), Qt::DropActions::fromInt(actions),
                           Qt::NoModifier, false);
    });
    COleDataSource data; // on the stack: the drag takes and gives back its own references
    data.CacheGlobalData(CF_HDROP, BuildDropFilesBlock({L"/a.jpg"}));
    // The picture that follows the pointer: a bitmap with its hot spot.
    const std::vector<DWORD> pixels(48 * 32, 0x00FF8000);
    HBITMAP picture = CreateBitmap(48, 32, 1, 32, pixels.data());
    SHDRAGIMAGE image{{48, 32}, {10, 5}, picture, 0xFFFFFFFF}; // no colour key
    EXPECT_EQ(SetDragImage(&data, &image), S_OK);
    DeleteObject(picture); // the drag keeps its own copy
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(w.drop.calls, (std::vector<std::string>{"enter", "over", "leave"}));
    EXPECT_EQ(shown, QSize(48, 32));
    EXPECT_EQ(hotSpot, QPoint(10, 5));
    EXPECT_EQ(SetDragImage(&data, nullptr), E_INVALIDARG);
}

// Files dragged in from another program come as MIME data without our data
// object: a drop target sees CF_HDROP; a window that only accepts files
// gets WM_DROPFILES.
namespace {
std::vector<std::wstring> g_droppedFiles;
POINT g_dropPoint{};
LRESULT FileWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DROPFILES) {
        auto drop = reinterpret_cast<HDROP>(wParam);
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t name[260];
            DragQueryFileW(drop, i, name, 260);
            g_droppedFiles.push_back(name);
        }
        DragQueryPoint(drop, &g_dropPoint);
        DragFinish(drop);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
} // namespace

TEST(DragDrop, FilesFromAnotherProgramArriveAsTheStandardFileList)
{
    Watchdog watchdog;
    TwoWindows w;
    QMimeData outside;
    outside.setUrls({QUrl::fromLocalFile(QStringLiteral("/media/card/DSC_0001.NEF"))});
    EXPECT_EQ(DeliverDrag(HostOf(w.target.m_hWnd), &outside, Qt::CopyAction | Qt::MoveAction, Qt::NoModifier),
              Qt::MoveAction);
    EXPECT_EQ(w.drop.files, std::vector<std::wstring>{L"/media/card/DSC_0001.NEF"});

    RegisterTestClass(L"FileDropWindow", FileWindowProc);
    HWND files = CreateWindowExW(0, L"FileDropWindow", L"", WS_POPUP | WS_VISIBLE, 0, 200, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    DragAcceptFiles(files, TRUE);
    EXPECT_TRUE(GetWindowLongW(files, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    g_droppedFiles.clear();
    EXPECT_EQ(DeliverDrag(HostOf(files), &outside, Qt::CopyAction, Qt::NoModifier), Qt::CopyAction);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_EQ(g_droppedFiles, std::vector<std::wstring>{L"/media/card/DSC_0001.NEF"});

    // Web addresses are no files: nothing is dropped.
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/x.jpg"))});
    g_droppedFiles.clear();
    EXPECT_EQ(DeliverDrag(HostOf(files), &web, Qt::CopyAction, Qt::NoModifier), Qt::IgnoreAction);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    EXPECT_TRUE(g_droppedFiles.empty());
    DestroyWindow(files);
}

TEST(DragDrop, RegistrationIsCheckedAndTheRealDragLoopReturns)
{
    Watchdog watchdog;
    TwoWindows w;
    CRecordingTarget second;
    EXPECT_EQ(RegisterDragDrop(w.target.m_hWnd, &second), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(RegisterDragDrop(nullptr, &second), DRAGDROP_E_INVALIDHWND);
    EXPECT_EQ(RevokeDragDrop(w.source.m_hWnd), DRAGDROP_E_NOTREGISTERED);

    // Without a pointer to follow, Qt's own loop ends the drag at once.
    COleDataSource data;
    data.CacheGlobalData(CF_UNICODETEXT, Block({'h', 0, 'i', 0, 0, 0}));
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
}

TEST(DragDrop, FilterDropEffectMapsToWhatTheSourceAllows)
{
    struct Case {
        DROPEFFECT wanted, allowed, result;
    };
    const Case cases[] = {
        {DROPEFFECT_MOVE, DROPEFFECT_MOVE | DROPEFFECT_COPY, DROPEFFECT_MOVE},
        {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {DROPEFFECT_COPY, DROPEFFECT_LINK, DROPEFFECT_LINK},
        {DROPEFFECT_LINK, DROPEFFECT_COPY, DROPEFFECT_NONE},
        {DROPEFFECT_MOVE | DROPEFFECT_SCROLL, DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_SCROLL},
        {DROPEFFECT_NONE, DROPEFFECT_COPY, DROPEFFECT_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterDropEffect(c.wanted, c.allowed), c.result) << c.wanted << " " << c.allowed;
}
