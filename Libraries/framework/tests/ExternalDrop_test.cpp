#include "TestSupport.h"

#include "framework/afx/COleDropTarget.h"
#include "framework/afx/CWnd.h"
#include "framework/ole/Clipboard.h"
#include "framework/ole/DropFiles.h"
#include "framework/user/WindowEntry.h"
#include "globalmem/GlobalMemory.h"

#include <QCoreApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

// Not run by CTest: these need a real X display. scripts/test-external-drop.sh
// runs them under Xvfb. One process (the test) shows a window with a drop
// target; a second process (this executable again, running the client
// below) drags two files onto it with Qt's own drag, as another program
// would. The files must arrive as the standard file list.
namespace {

class CFileListTarget : public COleDropTarget {
public:
    std::vector<std::wstring> files;
    bool dropped = false;
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, POINT) override
    {
        return data->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, POINT) override
    {
        return data->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, POINT) override
    {
        dropped = true;
        if (HGLOBAL block = data->GetGlobalData(CF_HDROP)) {
            files = ReadDropFilesBlock(block).value_or(std::vector<std::wstring>{});
            GlobalFree(block);
        }
        return TRUE;
    }
};

void Pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

} // namespace

TEST(ExternalDrop, DISABLED_FilesDraggedFromAnotherProcessArriveAsTheFileList)
{
    Watchdog watchdog(std::chrono::seconds(60));
    TestApplication();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs an X display";
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Drop here", WS_POPUP | WS_VISIBLE, 300, 200, 200, 150, nullptr, nullptr));
    CFileListTarget target;
    ASSERT_TRUE(target.Register(&window));
    Pump(500); // mapped and announced as a drop target

    QProcess client;
    QStringList arguments{QStringLiteral("--gtest_also_run_disabled_tests"),
                          QStringLiteral("--gtest_filter=ExternalDropClient.DISABLED_DragsTwoFiles")};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PIXORY_DROP_AT"), QStringLiteral("400,275"));
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(QCoreApplication::applicationFilePath(), arguments);
    ASSERT_TRUE(client.waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    while (!target.dropped && clock.elapsed() < 20000)
        Pump(50);
    client.waitForFinished(10000);
    EXPECT_TRUE(target.dropped);
    EXPECT_EQ(target.files, (std::vector<std::wstring>{L"/media/card/DSC_0001.NEF", L"/home/u/Pictures/a b.jpg"}));
    target.Revoke();
    window.DestroyWindow();
}

// The other program: drags two files to the point given in PIXORY_DROP_AT,
// moving there and letting go as a user would.
TEST(ExternalDropClient, DISABLED_DragsTwoFiles)
{
    TestApplication();
    const QStringList at = qEnvironmentVariable("PIXORY_DROP_AT").split(QLatin1Char(','));
    ASSERT_EQ(at.size(), 2);
    const QPoint target(at[0].toInt(), at[1].toInt());
    QWidget source;
    source.setGeometry(20, 20, 120, 80);
    source.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(QStringLiteral("/media/card/DSC_0001.NEF")),
                   QUrl::fromLocalFile(QStringLiteral("/home/u/Pictures/a b.jpg"))});
    QDrag* drag = new QDrag(&source);
    drag->setMimeData(mime);
    // Qt's drag follows the mouse events it sees: move in steps, then let go.
    int step = 0;
    QTimer mover;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        ++step;
        const QPoint from(60, 60);
        const QPoint p = step < 10 ? from + (target - from) * step / 10 : target;
        const QPointF local = source.mapFromGlobal(p);
        if (step < 16) {
            QMouseEvent move(QEvent::MouseMove, local, local, QPointF(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&source, &move);
        } else {
            mover.stop();
            QMouseEvent release(QEvent::MouseButtonRelease, local, local, QPointF(p), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(&source, &release);
        }
    });
    mover.start(100);
    const Qt::DropAction action = drag->exec(Qt::CopyAction);
    EXPECT_EQ(action, Qt::CopyAction);
}
