#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WrappedWidget.h"

#include <QSlider>

namespace {

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// The Qt slider behind a trackbar; what the user does reaches the parent as
// scroll notices with the trackbar codes.
class TrackSlider : public QSlider {
public:
    TrackSlider(HWND hwnd, DWORD style) : QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal), hwnd_(hwnd)
    {
        setRange(0, 100);
        setPageStep(20);
        setTickPosition((style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
        setTickInterval(1);
        connect(this, &QSlider::actionTriggered, this, [this](int action) { Notify(CodeOf(action)); });
        connect(this, &QSlider::sliderReleased, this, [this] {
            Notify(TB_THUMBPOSITION);
            Notify(TB_ENDTRACK);
        });
    }

    void Notify(int code)
    {
        if (code < 0)
            return;
        if (HWND parent = GetParent(hwnd_))
            SendMessageW(parent, (Style(hwnd_) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                         MAKEWPARAM(static_cast<WORD>(code),
                                    code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? static_cast<WORD>(sliderPosition()) : 0),
                         reinterpret_cast<LPARAM>(hwnd_));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ApplyParentColors(hwnd_, WM_CTLCOLORSTATIC);
        QSlider::paintEvent(event);
    }

private:
    static int CodeOf(int action)
    {
        switch (action) {
        case SliderSingleStepSub:
            return TB_LINEUP;
        case SliderSingleStepAdd:
            return TB_LINEDOWN;
        case SliderPageStepSub:
            return TB_PAGEUP;
        case SliderPageStepAdd:
            return TB_PAGEDOWN;
        case SliderToMinimum:
            return TB_TOP;
        case SliderToMaximum:
            return TB_BOTTOM;
        case SliderMove:
            return TB_THUMBTRACK;
        default:
            return -1;
        }
    }

    HWND hwnd_;
};

TrackSlider* SliderOf(HWND hwnd) { return dynamic_cast<TrackSlider*>(WrappedWidgetOf(hwnd)); }

// The keys step the way trackbars do: left and up towards the minimum,
// page down towards the maximum.
int ActionOfKey(WPARAM vk)
{
    switch (vk) {
    case 0x25: // left
    case 0x26: // up
        return QAbstractSlider::SliderSingleStepSub;
    case 0x27: // right
    case 0x28: // down
        return QAbstractSlider::SliderSingleStepAdd;
    case 0x21: // page up
        return QAbstractSlider::SliderPageStepSub;
    case 0x22: // page down
        return QAbstractSlider::SliderPageStepAdd;
    case 0x24: // home
        return QAbstractSlider::SliderToMinimum;
    case 0x23: // end
        return QAbstractSlider::SliderToMaximum;
    default:
        return QAbstractSlider::SliderNoAction;
    }
}

} // namespace

LRESULT TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    if (message == WM_CREATE) {
        AttachWrappedWidget(hwnd, new TrackSlider(hwnd, Style(hwnd)));
        ApplyWrappedFont(hwnd, nullptr);
        return 0;
    }
    TrackSlider* slider = SliderOf(hwnd);
    if (!slider)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case TBM_GETPOS:
        return slider->sliderPosition();
    case TBM_GETRANGEMIN:
        return slider->minimum();
    case TBM_GETRANGEMAX:
        return slider->maximum();
    case TBM_SETPOS:
    case TBM_SETPOSNOTIFY: {
        const QSignalBlocker quiet(slider); // code moving the thumb tells no one
        slider->setValue(static_cast<int>(lParam));
        if (message == TBM_SETPOSNOTIFY)
            slider->Notify(TB_THUMBPOSITION);
        return 0;
    }
    case TBM_SETRANGE: {
        const QSignalBlocker quiet(slider);
        slider->setRange(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                         static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
        return 0;
    }
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX: {
        const QSignalBlocker quiet(slider);
        if (message == TBM_SETRANGEMIN)
            slider->setMinimum(static_cast<int>(lParam));
        else
            slider->setMaximum(static_cast<int>(lParam));
        return 0;
    }
    case TBM_SETTICFREQ:
        slider->setTickInterval(static_cast<int>(wParam));
        return 0;
    case TBM_SETPAGESIZE: {
        const int old = slider->pageStep();
        slider->setPageStep(static_cast<int>(lParam));
        return old;
    }
    case TBM_GETPAGESIZE:
        return slider->pageStep();
    case TBM_SETLINESIZE: {
        const int old = slider->singleStep();
        slider->setSingleStep(static_cast<int>(lParam));
        return old;
    }
    case TBM_GETLINESIZE:
        return slider->singleStep();
    case WM_KEYDOWN:
        if (const int action = ActionOfKey(wParam); action != QAbstractSlider::SliderNoAction)
            slider->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        return 0;
    case WM_KEYUP:
        if (ActionOfKey(wParam) != QAbstractSlider::SliderNoAction)
            slider->Notify(TB_ENDTRACK);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (BeginPaint(hwnd, &ps))
            EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
