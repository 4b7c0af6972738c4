#include "framework/comctl/ControlData.h"

#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/win/ListTreeRecords.h"
#include "framework/win/NotifyRecords.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WrappedWidget.h"

#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>

#include <algorithm>
#include <vector>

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
        // The ticks are drawn here, where Windows puts them.
        setTickPosition(QSlider::NoTicks);
        setInvertedAppearance(style & TBS_VERT); // the minimum at the top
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

    // Ticks set by code, in order, without the two ends.
    const std::vector<DWORD>& Tics() const { return tics_; }
    void SetTic(int position)
    {
        if (position <= minimum() || position >= maximum())
            return;
        const auto value = static_cast<DWORD>(position);
        const auto at = std::lower_bound(tics_.begin(), tics_.end(), value);
        if (at == tics_.end() || *at != value)
            tics_.insert(at, value);
        update();
    }
    void ClearTics()
    {
        tics_.clear();
        update();
    }
    void SetTicFrequency(int frequency)
    {
        frequency_ = std::max(frequency, 1);
        if (Style(hwnd_) & TBS_AUTOTICKS)
            MakeAutoTics();
    }
    int TicCount() const { return (Style(hwnd_) & TBS_NOTICKS) ? 0 : static_cast<int>(tics_.size()) + 2; }
    // The client x (y when vertical) of a position along the channel.
    int PixelOf(int position) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const bool vertical = orientation() == Qt::Vertical;
        const int length = vertical ? handle.height() : handle.width();
        const int span = (vertical ? height() : width()) - length;
        // Qt counts a vertical slider from the bottom unless inverted.
        const bool upsideDown = vertical ? !invertedAppearance() : invertedAppearance();
        return length / 2 + QStyle::sliderPositionFromValue(minimum(), maximum(), position, span, upsideDown);
    }

    // Ticks outside the new range go; automatic ones are made again.
    void RangeChanged()
    {
        if (Style(hwnd_) & TBS_AUTOTICKS)
            MakeAutoTics();
        else
            tics_.erase(std::remove_if(tics_.begin(), tics_.end(),
                                       [this](DWORD t) { return static_cast<int>(t) <= minimum() || static_cast<int>(t) >= maximum(); }),
                        tics_.end());
    }
    void MakeAutoTics()
    {
        tics_.clear();
        for (long long p = static_cast<long long>(minimum()) + frequency_; p < maximum(); p += frequency_)
            tics_.push_back(static_cast<DWORD>(p));
        update();
    }

    int selStart = 0;
    int selEnd = 0;

    // A part of the slider in client coordinates.
    RECT PartRect(QStyle::SubControl part) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect r = style()->subControlRect(QStyle::CC_Slider, &option, part, this);
        return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (PaintedByOwner())
            return;
        ApplyParentColors(hwnd_, WM_CTLCOLORSTATIC);
        QSlider::paintEvent(event);
        QPainter painter(this);
        const bool vertical = orientation() == Qt::Vertical;
        painter.setPen(palette().color(QPalette::WindowText));
        if (!(Style(hwnd_) & TBS_NOTICKS)) {
            std::vector<int> marks{minimum(), maximum()};
            marks.insert(marks.end(), tics_.begin(), tics_.end());
            for (int mark : marks) {
                const int at = PixelOf(mark);
                if (vertical)
                    painter.drawLine(width() - 4, at, width() - 1, at);
                else
                    painter.drawLine(at, height() - 4, at, height() - 1);
            }
        }
        if ((Style(hwnd_) & TBS_ENABLESELRANGE) && selEnd > selStart) {
            const int a = PixelOf(selStart), b = PixelOf(selEnd);
            const QRect band = vertical ? QRect(width() / 2 - 2, std::min(a, b), 4, std::abs(b - a))
                                        : QRect(std::min(a, b), height() / 2 - 2, std::abs(b - a), 4);
            painter.fillRect(band, palette().color(QPalette::Highlight));
        }
    }

private:
    // Offers the owner the whole picture (see Controls.h); true when it
    // painted it, which is then shown.
    bool PaintedByOwner()
    {
        HWND parent = GetParent(hwnd_);
        if (!parent || width() <= 0 || height() <= 0)
            return false;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width();
        info.bmiHeader.biHeight = -height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, picture);
        NMCUSTOMDRAW draw{};
        draw.hdr = NMHDR{hwnd_, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_)), NM_CUSTOMDRAW};
        draw.dwDrawStage = CDDS_PREPAINT;
        draw.hdc = dc;
        draw.rc = RECT{0, 0, width(), height()};
        draw.uItemState = (isEnabled() ? 0u : CDIS_DISABLED) | (underMouse() ? CDIS_HOT : 0u) |
                          (isSliderDown() ? CDIS_SELECTED : 0u);
        const LRESULT answer = SendMessageW(parent, WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
        const bool owned = (answer & CDRF_SKIPDEFAULT) && bits;
        if (owned) {
            const QImage image(static_cast<const uchar*>(bits), width(), height(), width() * 4, QImage::Format_RGB32);
            QPainter(this).drawImage(0, 0, image);
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(picture);
        return owned;
    }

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
    std::vector<DWORD> tics_;
    int frequency_ = 1;
};

TrackSlider* SliderOf(HWND hwnd) { return dynamic_cast<TrackSlider*>(WrappedWidgetOf(hwnd)); }

// The keys step the way trackbars do: left and up towards the minimum,
// page down towards the maximum; TBS_DOWNISLEFT turns the up and down keys
// round.
int ActionOfKey(WPARAM vk, DWORD style)
{
    const bool downIsLeft = style & TBS_DOWNISLEFT;
    switch (vk) {
    case 0x25: // left
        return QAbstractSlider::SliderSingleStepSub;
    case 0x26: // up
        return downIsLeft ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    case 0x27: // right
        return QAbstractSlider::SliderSingleStepAdd;
    case 0x28: // down
        return downIsLeft ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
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
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = slider->PartRect(message == TBM_GETTHUMBRECT ? QStyle::SC_SliderHandle : QStyle::SC_SliderGroove);
        return 0;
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
        slider->RangeChanged();
        return 0;
    }
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX: {
        const QSignalBlocker quiet(slider);
        if (message == TBM_SETRANGEMIN)
            slider->setMinimum(static_cast<int>(lParam));
        else
            slider->setMaximum(static_cast<int>(lParam));
        slider->RangeChanged();
        return 0;
    }
    case TBM_SETTICFREQ:
        slider->SetTicFrequency(static_cast<int>(wParam));
        return 0;
    case TBM_SETTIC:
        if (static_cast<int>(lParam) <= slider->minimum() || static_cast<int>(lParam) >= slider->maximum())
            return FALSE;
        slider->SetTic(static_cast<int>(lParam));
        return TRUE;
    case TBM_CLEARTICS:
        slider->ClearTics();
        return 0;
    case TBM_GETNUMTICS:
        return slider->TicCount();
    case TBM_GETTIC: {
        const auto index = static_cast<size_t>(wParam);
        return index < slider->Tics().size() ? static_cast<LRESULT>(slider->Tics()[index]) : -1;
    }
    case TBM_GETTICPOS: {
        const auto index = static_cast<size_t>(wParam);
        return index < slider->Tics().size() ? slider->PixelOf(static_cast<int>(slider->Tics()[index])) : -1;
    }
    case TBM_GETPTICS:
        // The array lives until the ticks change, as on Windows.
        return slider->Tics().empty() ? 0 : reinterpret_cast<LRESULT>(slider->Tics().data());
    case TBM_SETSEL:
        slider->selStart = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        slider->selEnd = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        slider->update();
        return 0;
    case TBM_SETSELSTART:
    case TBM_SETSELEND:
        (message == TBM_SETSELSTART ? slider->selStart : slider->selEnd) = static_cast<int>(lParam);
        slider->update();
        return 0;
    case TBM_GETSELSTART:
        return slider->selStart;
    case TBM_GETSELEND:
        return slider->selEnd;
    case TBM_CLEARSEL:
        slider->selStart = slider->selEnd = 0;
        slider->update();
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
        if (const int action = ActionOfKey(wParam, Style(hwnd)); action != QAbstractSlider::SliderNoAction)
            slider->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        return 0;
    case WM_KEYUP:
        if (ActionOfKey(wParam, Style(hwnd)) != QAbstractSlider::SliderNoAction)
            slider->Notify(TB_ENDTRACK);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_PAINT:
        ValidateWithoutPainting(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}
