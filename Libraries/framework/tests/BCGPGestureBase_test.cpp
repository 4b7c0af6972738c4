// Touch gestures through WM_GESTURE into the kit's gesture operations.
#include "framework/bcg/CBCGPGestureBase.h"
#include "framework/bcg/CBCGPWnd.h"
#include "framework/user/Gestures.h"
#include "framework/user/WindowEntry.h"
#include "TestSupport.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CGestureWnd : public CBCGPWnd, public CBCGPGestureBase {
    DECLARE_MESSAGE_MAP()
public:
    std::vector<double> zooms;
    std::vector<std::pair<POINT, POINT>> pans;
    bool handleRotation = false;
    HGESTUREINFO lastHandle = nullptr;

    LRESULT OnGesture(WPARAM wParam, LPARAM lParam)
    {
        lastHandle = reinterpret_cast<HGESTUREINFO>(lParam);
        return ProcessGestureEvent(this, wParam, lParam) ? 0 : Default();
    }

protected:
    BOOL OnGestureZoom(const POINT&, double factor) override
    {
        zooms.push_back(factor);
        return TRUE;
    }
    BOOL OnGesturePan(const POINT& from, const POINT& to) override
    {
        pans.emplace_back(from, to);
        return TRUE;
    }
    BOOL OnGestureRotate(const POINT&, double) override { return handleRotation; }
};

BEGIN_MESSAGE_MAP(CGestureWnd, CBCGPWnd)
    ON_MESSAGE(WM_GESTURE, OnGesture)
END_MESSAGE_MAP()

GESTUREINFO Step(HWND hwnd, DWORD id, DWORD flags, POINT client, ULONGLONG argument)
{
    ClientToScreen(hwnd, &client);
    GESTUREINFO info{};
    info.cbSize = sizeof info;
    info.dwID = id;
    info.dwFlags = flags;
    info.ptsLocation = POINTS{static_cast<SHORT>(client.x), static_cast<SHORT>(client.y)};
    info.ullArguments = argument;
    return info;
}

} // namespace

TEST(BCGPGestureBase, ZoomAndPanStepsArriveRelativeToTheStepBefore)
{
    TestApplication();
    CGestureWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"gestures", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr));
    const HWND h = wnd.m_hWnd;
    SendGesture(h, Step(h, GID_BEGIN, GF_BEGIN, POINT{50, 50}, 0));
    SendGesture(h, Step(h, GID_ZOOM, GF_BEGIN, POINT{50, 50}, 100));
    SendGesture(h, Step(h, GID_ZOOM, 0, POINT{50, 50}, 150));
    SendGesture(h, Step(h, GID_ZOOM, GF_END, POINT{50, 50}, 75));
    ASSERT_EQ(2u, wnd.zooms.size());
    EXPECT_DOUBLE_EQ(1.5, wnd.zooms[0]);
    EXPECT_DOUBLE_EQ(0.5, wnd.zooms[1]);

    SendGesture(h, Step(h, GID_PAN, GF_BEGIN, POINT{10, 10}, 0));
    SendGesture(h, Step(h, GID_PAN, 0, POINT{10, 40}, 0));
    ASSERT_EQ(1u, wnd.pans.size());
    EXPECT_EQ(10, wnd.pans[0].first.y);
    EXPECT_EQ(40, wnd.pans[0].second.y); // client coordinates

    // An unhandled step goes to the default handling; its handle is gone
    // once the message returns.
    SendGesture(h, Step(h, GID_ROTATE, GF_BEGIN, POINT{0, 0}, GID_ROTATE_ANGLE_TO_ARGUMENT(0)));
    EXPECT_EQ(0, SendGesture(h, Step(h, GID_ROTATE, 0, POINT{0, 0}, GID_ROTATE_ANGLE_TO_ARGUMENT(0.5))));
    GESTUREINFO info{};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetGestureInfo(wnd.lastHandle, &info));
    EXPECT_FALSE(wnd.ProcessGestureEvent(&wnd, 0, 12345)); // no such record
    wnd.DestroyWindow();
}

TEST(BCGPGestureBase, TouchpadGesturesArriveAsWindowGestures)
{
    TestApplication();
    CGestureWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"touch", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr));
    QWidget* host = WindowTable::Find(wnd.m_hWnd)->host.data();
    const auto send = [host](Qt::NativeGestureType type, qreal value, QPointF delta) {
        const QPointF at(20, 30);
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, host->mapToGlobal(at), value,
                                  delta);
        QCoreApplication::sendEvent(host, &event);
    };
    send(Qt::BeginNativeGesture, 0, {});
    send(Qt::ZoomNativeGesture, 0.25, {});
    send(Qt::ZoomNativeGesture, 0.2, {});
    send(Qt::EndNativeGesture, 0, {});
    ASSERT_EQ(2u, wnd.zooms.size());
    EXPECT_NEAR(1.25, wnd.zooms[0], 0.01);
    EXPECT_NEAR(1.2, wnd.zooms[1], 0.01);

    send(Qt::BeginNativeGesture, 0, {});
    send(Qt::PanNativeGesture, 0, QPointF(0, 15));
    send(Qt::EndNativeGesture, 0, {});
    ASSERT_EQ(1u, wnd.pans.size());
    EXPECT_EQ(wnd.pans[0].first.y + 15, wnd.pans[0].second.y);
    wnd.DestroyWindow();
}
