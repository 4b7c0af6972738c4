#include "framework/comctl/DateTimePicker.h"

#include "framework/comctl/ControlData.h"
#include "framework/gdi/Drawing.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WrappedWidget.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace {

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// The dates the Windows picker takes: the Gregorian calendar on.
QDateTime Earliest() { return QDateTime(QDate(1752, 9, 14), QTime(0, 0)); }
QDateTime Latest() { return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)); }

bool ToDateTime(const SYSTEMTIME& st, QDateTime* out)
{
    const QDate date(st.wYear, st.wMonth, st.wDay);
    const QTime time(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    if (!date.isValid() || !time.isValid())
        return false;
    *out = QDateTime(date, time);
    return true;
}

SYSTEMTIME ToSystemTime(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return SYSTEMTIME{static_cast<WORD>(d.year()),   static_cast<WORD>(d.month()),  static_cast<WORD>(d.dayOfWeek() % 7),
                      static_cast<WORD>(d.day()),    static_cast<WORD>(t.hour()),   static_cast<WORD>(t.minute()),
                      static_cast<WORD>(t.second()), static_cast<WORD>(t.msec())};
}

QString DefaultFormat(DWORD style)
{
    const QLocale locale;
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return locale.timeFormat(QLocale::LongFormat);
    if (style & DTS_LONGDATEFORMAT)
        return locale.dateFormat(QLocale::LongFormat);
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT && !format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

class PickerWidget : public QWidget {
public:
    PickerWidget(HWND hwnd, DWORD style) : hwnd_(hwnd)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        if (style & DTS_SHOWNONE) {
            check_ = new QCheckBox(this);
            check_->setChecked(true);
            check_->setFocusPolicy(Qt::NoFocus);
            row->addWidget(check_);
            connect(check_, &QCheckBox::toggled, this, [this](bool on) {
                edit_->setEnabled(on);
                if (!quiet_)
                    NotifyChange();
            });
        }
        edit_ = new QDateTimeEdit(QDateTime::currentDateTime(), this);
        edit_->setDateTimeRange(Earliest(), Latest());
        edit_->setCalendarPopup(!(style & DTS_UPDOWN));
        edit_->setAlignment((style & DTS_RIGHTALIGN) ? Qt::AlignRight : Qt::AlignLeft);
        edit_->setFocusPolicy(Qt::NoFocus);
        edit_->setDisplayFormat(DefaultFormat(style));
        row->addWidget(edit_, 1);
        setFocusProxy(edit_); // keys go to the editor
        literal_ = new QLabel(this);
        literal_->hide();
        row->addWidget(literal_, 1);
        connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (!quiet_)
                NotifyChange();
        });
        if (QCalendarWidget* calendar = edit_->calendarWidget())
            calendar->window()->installEventFilter(this);
    }

    bool HasDate() const { return !check_ || check_->isChecked(); }
    QDateTime Value() const { return edit_->dateTime(); }

    bool SetValue(const QDateTime& value)
    {
        if (value < edit_->minimumDateTime() || value > edit_->maximumDateTime())
            return false;
        Quiet quiet(*this);
        edit_->setDateTime(value);
        if (check_)
            check_->setChecked(true);
        return true;
    }

    bool SetNone()
    {
        if (!check_)
            return false;
        Quiet quiet(*this);
        check_->setChecked(false);
        return true;
    }

    void SetFormat(const QString& format)
    {
        const bool literalOnly = !format.isEmpty() && !HasFields(format);
        literal_->setVisible(literalOnly);
        edit_->setVisible(!literalOnly);
        if (literalOnly) {
            literal_->setText(LiteralText(format));
            return;
        }
        Quiet quiet(*this);
        edit_->setDisplayFormat(format.isEmpty() ? DefaultFormat(Style(hwnd_)) : format);
    }

    void SetRange(WPARAM which, const QDateTime& low, const QDateTime& high)
    {
        Quiet quiet(*this);
        edit_->setMinimumDateTime((which & GDTR_MIN) ? low : Earliest());
        edit_->setMaximumDateTime((which & GDTR_MAX) ? high : Latest());
        range_ = which & (GDTR_MIN | GDTR_MAX);
    }
    WPARAM RangeFlags() const { return range_; }
    QDateTime Minimum() const { return edit_->minimumDateTime(); }
    QDateTime Maximum() const { return edit_->maximumDateTime(); }

    void CloseCalendar()
    {
        if (QCalendarWidget* calendar = edit_->calendarWidget())
            calendar->window()->hide();
    }

    // What the parent hears when the user changes the value.
    void NotifyChange()
    {
        NMDATETIMECHANGE change{};
        change.dwFlags = HasDate() ? GDT_VALID : GDT_NONE;
        change.st = ToSystemTime(Value());
        Notify(hwnd_, DTN_DATETIMECHANGE, &change.nmhdr);
    }

    static void Notify(HWND hwnd, UINT code, NMHDR* hdr)
    {
        const auto id = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
        *hdr = NMHDR{hwnd, id, code};
        if (HWND parent = GetParent(hwnd))
            SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(hdr));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The calendar's popup window opening and closing.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            NMHDR hdr{};
            const HWND hwnd = hwnd_;
            if (IsWindow(hwnd))
                Notify(hwnd, event->type() == QEvent::Show ? DTN_DROPDOWN : DTN_CLOSEUP, &hdr);
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        ApplyParentColors(hwnd_, IsWindowEnabled(hwnd_) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
        QWidget::paintEvent(event);
    }

private:
    // Changes made by messages notify no one.
    class Quiet {
    public:
        explicit Quiet(PickerWidget& w) : w_(w), was_(w.quiet_) { w_.quiet_ = true; }
        ~Quiet() { w_.quiet_ = was_; }

    private:
        PickerWidget& w_;
        bool was_;
    };

    static bool HasFields(const QString& format)
    {
        bool quoted = false;
        for (QChar c : format) {
            if (c == QLatin1Char('\''))
                quoted = !quoted;
            else if (!quoted && c.isLetter())
                return true;
        }
        return false;
    }
    static QString LiteralText(const QString& format)
    {
        QString text;
        for (int i = 0; i < format.size(); ++i) {
            if (format[i] != QLatin1Char('\''))
                text += format[i];
            else if (i + 1 < format.size() && format[i + 1] == QLatin1Char('\''))
                text += format[++i]; // '' is one quote
        }
        return text;
    }

    HWND hwnd_;
    QCheckBox* check_ = nullptr;
    QDateTimeEdit* edit_ = nullptr;
    QLabel* literal_ = nullptr;
    WPARAM range_ = 0;
    bool quiet_ = false;
};

PickerWidget* PickerOf(HWND hwnd) { return dynamic_cast<PickerWidget*>(WrappedWidgetOf(hwnd)); }

LRESULT GetRange(const PickerWidget& picker, LPARAM lParam)
{
    auto* pair = reinterpret_cast<SYSTEMTIME*>(lParam);
    if (!pair)
        return 0;
    const WPARAM flags = picker.RangeFlags();
    pair[0] = (flags & GDTR_MIN) ? ToSystemTime(picker.Minimum()) : SYSTEMTIME{};
    pair[1] = (flags & GDTR_MAX) ? ToSystemTime(picker.Maximum()) : SYSTEMTIME{};
    return static_cast<LRESULT>(flags);
}

LRESULT SetRange(PickerWidget& picker, WPARAM which, LPARAM lParam)
{
    const auto* pair = reinterpret_cast<const SYSTEMTIME*>(lParam);
    QDateTime low = Earliest(), high = Latest();
    if (which & (GDTR_MIN | GDTR_MAX)) {
        if (!pair)
            return FALSE;
        if (((which & GDTR_MIN) && !ToDateTime(pair[0], &low)) || ((which & GDTR_MAX) && !ToDateTime(pair[1], &high)) ||
            low > high)
            return FALSE;
    }
    picker.SetRange(which, std::max(low, Earliest()), std::min(high, Latest()));
    return TRUE;
}

} // namespace

QString QtDateTimeFormat(const std::wstring& windowsFormat)
{
    QString out;
    const size_t n = windowsFormat.size();
    for (size_t i = 0; i < n;) {
        const wchar_t c = windowsFormat[i];
        if (c == L'\'') {
            // A quoted literal runs to the next lone quote; '' is a quote.
            out += QLatin1Char('\'');
            for (++i; i < n; ++i) {
                if (windowsFormat[i] == L'\'') {
                    if (i + 1 < n && windowsFormat[i + 1] == L'\'') {
                        out += QLatin1String("''");
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += QChar(static_cast<char16_t>(windowsFormat[i]));
            }
            out += QLatin1Char('\'');
            continue;
        }
        size_t run = 1;
        while (i + run < n && windowsFormat[i + run] == c)
            ++run;
        i += run;
        const auto repeat = [&](char letter, size_t most) { out += QString(static_cast<int>(std::min(run, most)), QLatin1Char(letter)); };
        switch (c) {
        case L'd':
            repeat('d', 4);
            break;
        case L'M':
            repeat('M', 4);
            break;
        case L'y':
            out += run >= 3 ? QLatin1String("yyyy") : QLatin1String("yy");
            break;
        case L'h':
            repeat('h', 2);
            break;
        case L'H':
            repeat('H', 2);
            break;
        case L'm':
            repeat('m', 2);
            break;
        case L's':
            repeat('s', 2);
            break;
        case L't':
            out += QLatin1String("AP");
            break;
        case L'g':
            break; // the era has no place in the Qt picture
        default:
            if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))
                out += QLatin1Char('\'') + QString(static_cast<int>(run), QChar(static_cast<char16_t>(c))) + QLatin1Char('\'');
            else
                out += QString(static_cast<int>(run), QChar(static_cast<char16_t>(c)));
            break;
        }
    }
    return out;
}

LRESULT DateTimePickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonControlMessage(hwnd, message, wParam, lParam, &result))
        return result;
    if (message == WM_CREATE) {
        AttachWrappedWidget(hwnd, new PickerWidget(hwnd, Style(hwnd)));
        ApplyWrappedFont(hwnd, nullptr);
        return 0;
    }
    PickerWidget* picker = PickerOf(hwnd);
    if (!picker)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case DTM_GETSYSTEMTIME: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (!st)
            return static_cast<LRESULT>(GDT_ERROR);
        if (!picker->HasDate())
            return GDT_NONE;
        *st = ToSystemTime(picker->Value());
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        if (wParam == GDT_NONE)
            return picker->SetNone() ? TRUE : FALSE;
        QDateTime value;
        const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (wParam != GDT_VALID || !st || !ToDateTime(*st, &value))
            return FALSE;
        return picker->SetValue(value) ? TRUE : FALSE;
    }
    case DTM_SETFORMATW:
        picker->SetFormat(lParam ? QtDateTimeFormat(reinterpret_cast<LPCWSTR>(lParam)) : QString());
        return TRUE;
    case DTM_GETRANGE:
        return GetRange(*picker, lParam);
    case DTM_SETRANGE:
        return SetRange(*picker, wParam, lParam);
    case DTM_CLOSEMONTHCAL:
        picker->CloseCalendar();
        return 0;
    case DTM_GETMONTHCAL:
        return 0; // the calendar is a Qt popup, not a window of ours
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        NMHDR hdr{};
        PickerWidget::Notify(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
        return 0;
    }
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
