#include "TestSupport.h"

#include "framework/afx/CDateTimeCtrl.h"
#include "framework/comctl/Controls.h"
#include "framework/res/DialogTemplateBuilder.h"
#include "framework/user/Dialog.h"
#include "framework/user/WrappedWidget.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>

#include <gtest/gtest.h>

namespace {

struct Notice {
    UINT code;
    DWORD flags;
    SYSTEMTIME st;
};
std::vector<Notice> g_notices;
bool g_destroyOnChange = false;

LRESULT PickerParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        Notice n{hdr->code, 0, {}};
        if (hdr->code == DTN_DATETIMECHANGE) {
            const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
            n.flags = change->dwFlags;
            n.st = change->st;
            if (g_destroyOnChange)
                DestroyWindow(hdr->hwndFrom);
        }
        g_notices.push_back(n);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct PickerFixture : ::testing::Test {
    void SetUp() override
    {
        TestApplication();
        RegisterControlClasses();
        RegisterTestClass(L"PickerParent", PickerParentProc);
        parent = CreateWindowExW(0, L"PickerParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        g_notices.clear();
        g_destroyOnChange = false;
    }
    void TearDown() override { DestroyWindow(parent); }
    HWND Make(DWORD style)
    {
        return CreateWindowExW(0, DATETIMEPICK_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 24, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), nullptr, nullptr);
    }
    static QDateTimeEdit* EditorOf(HWND picker) { return WrappedWidgetOf(picker)->findChild<QDateTimeEdit*>(); }
    HWND parent = nullptr;
};

} // namespace

TEST(DateTimeFormat, WindowsPicturesBecomeQtFormats)
{
    const struct {
        const wchar_t* windows;
        const char* qt;
    } cases[] = {
        {L"dd.MM.yyyy", "dd.MM.yyyy"},
        {L"d/M/yy", "d/M/yy"},
        {L"ddd, MMMM d yyyy", "ddd, MMMM d yyyy"},
        {L"y", "yy"},
        {L"yyy", "yyyy"},
        {L"HH:mm:ss", "HH:mm:ss"},
        {L"h:mm tt", "h:mm AP"},
        {L"hh':'mm t", "hh':'mm AP"},
        {L"'Mixed '", "'Mixed '"},
        {L"'it''s' d", "'it''s' d"},
        {L"d 'unclosed", "d 'unclosed'"},
        {L"dd g z", "dd  'z'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtDateTimeFormat(c.windows).toStdString(), c.qt) << QString::fromWCharArray(c.windows).toStdString();
}

TEST_F(PickerFixture, MessagesSetAndReadTheDateWithoutNotices)
{
    Watchdog watchdog;
    HWND picker = Make(DTS_SHOWNONE);
    ASSERT_TRUE(picker);
    const SYSTEMTIME st{2024, 2, 0, 29, 13, 45, 30, 250};
    EXPECT_TRUE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    SYSTEMTIME out{};
    EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out)), static_cast<LRESULT>(GDT_VALID));
    EXPECT_EQ(out.wYear, 2024);
    EXPECT_EQ(out.wMonth, 2);
    EXPECT_EQ(out.wDay, 29);
    EXPECT_EQ(out.wDayOfWeek, 4); // a Thursday
    EXPECT_EQ(out.wHour, 13);
    EXPECT_EQ(out.wMinute, 45);
    EXPECT_EQ(out.wSecond, 30);
    EXPECT_EQ(out.wMilliseconds, 250);

    // Invalid records and a missing pointer are refused; the date stays.
    const SYSTEMTIME bad[] = {{2023, 2, 0, 29, 0, 0, 0, 0}, {2024, 13, 0, 1, 0, 0, 0, 0}, {2024, 1, 0, 1, 24, 0, 0, 0},
                              {1700, 1, 0, 1, 0, 0, 0, 0}};
    for (const SYSTEMTIME& b : bad)
        EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&b)));
    EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, 0));
    EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, 0), static_cast<LRESULT>(GDT_ERROR));

    EXPECT_TRUE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out)), static_cast<LRESULT>(GDT_NONE));
    EXPECT_TRUE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out)), static_cast<LRESULT>(GDT_VALID));
    EXPECT_TRUE(SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"'Mixed values '")));
    EXPECT_TRUE(g_notices.empty());

    // Without the check box there is always a date.
    HWND plain = Make(0);
    EXPECT_FALSE(SendMessageW(plain, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    EXPECT_EQ(SendMessageW(plain, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out)), static_cast<LRESULT>(GDT_VALID));
}

TEST_F(PickerFixture, TheRangeBoundsTheDate)
{
    Watchdog watchdog;
    CDateTimeCtrl control;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 24}, CWnd::FromHandle(parent), 5));
    const SYSTEMTIME low{2000, 1, 0, 1, 0, 0, 0, 0}, high{2010, 12, 0, 31, 0, 0, 0, 0};
    EXPECT_TRUE(control.SetRange(&low, &high));
    SYSTEMTIME a{}, b{};
    EXPECT_EQ(control.GetRange(&a, &b), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(a.wYear, 2000);
    EXPECT_EQ(b.wYear, 2010);
    const SYSTEMTIME outside{2011, 1, 0, 1, 0, 0, 0, 0}, inside{2005, 6, 0, 15, 0, 0, 0, 0};
    EXPECT_FALSE(control.SetTime(&outside));
    EXPECT_TRUE(control.SetTime(&inside));
    EXPECT_FALSE(control.SetRange(&high, &low)); // reversed
    EXPECT_TRUE(control.SetRange(nullptr, nullptr));
    EXPECT_EQ(control.GetRange(&a, &b), 0u);
    EXPECT_TRUE(control.SetTime(&outside));
    SYSTEMTIME now{};
    EXPECT_EQ(control.GetTime(&now), GDT_VALID);
    EXPECT_EQ(now.wYear, 2011);
}

TEST_F(PickerFixture, TheUserChangesReachTheParent)
{
    Watchdog watchdog;
    HWND picker = Make(DTS_SHOWNONE);
    QDateTimeEdit* editor = EditorOf(picker);
    ASSERT_TRUE(editor);
    editor->setDateTime(QDateTime(QDate(2021, 7, 4), QTime(9, 30)));
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].code, DTN_DATETIMECHANGE);
    EXPECT_EQ(g_notices[0].flags, GDT_VALID);
    EXPECT_EQ(g_notices[0].st.wYear, 2021);
    EXPECT_EQ(g_notices[0].st.wDay, 4);
    EXPECT_EQ(g_notices[0].st.wHour, 9);

    QCheckBox* check = WrappedWidgetOf(picker)->findChild<QCheckBox*>();
    ASSERT_TRUE(check);
    check->click();
    ASSERT_EQ(g_notices.size(), 2u);
    EXPECT_EQ(g_notices[1].flags, GDT_NONE);

    // The calendar dropping down and closing.
    QWidget* popup = editor->calendarWidget()->window();
    popup->show();
    popup->hide();
    ASSERT_EQ(g_notices.size(), 4u);
    EXPECT_EQ(g_notices[2].code, DTN_DROPDOWN);
    EXPECT_EQ(g_notices[3].code, DTN_CLOSEUP);

    SetFocus(picker);
    SetFocus(parent);
    ASSERT_EQ(g_notices.size(), 6u);
    EXPECT_EQ(g_notices[4].code, NM_SETFOCUS);
    EXPECT_EQ(g_notices[5].code, NM_KILLFOCUS);
}

TEST_F(PickerFixture, AParentMayDestroyThePickerInsideTheChangeNotice)
{
    Watchdog watchdog;
    HWND picker = Make(DTS_SHOWNONE);
    QDateTimeEdit* editor = EditorOf(picker);
    g_destroyOnChange = true;
    editor->setDateTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    EXPECT_FALSE(IsWindow(picker));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g_notices.size(), 1u);
}

TEST_F(PickerFixture, ATemplateNamingTheClassCreatesIt)
{
    Watchdog watchdog;
    DialogTemplateBuilder builder(WS_POPUP, 0, 0, 0, 120, 40, L"", 8, L"MS Shell Dlg");
    builder.AddItem(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE | DTS_RIGHTALIGN, 0, 5, 5, 100, 12, 21669, 0,
                    L"SysDateTimePick32", L"");
    HWND dialog = CreateDialogFromTemplate(builder.Bytes().data(), builder.Bytes().size(), nullptr, nullptr, 0);
    ASSERT_TRUE(dialog);
    HWND item = GetDlgItem(dialog, 21669);
    ASSERT_TRUE(item);
    EXPECT_EQ(ClassNameOf(item), L"SysDateTimePick32");
    SYSTEMTIME st{};
    EXPECT_EQ(SendMessageW(item, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), static_cast<LRESULT>(GDT_VALID));
    DestroyWindow(dialog);
}

TEST_F(PickerFixture, KeysSentToThePickerStepItsFields)
{
    Watchdog watchdog;
    HWND picker = Make(0);
    SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy"));
    const SYSTEMTIME st{2020, 5, 0, 10, 0, 0, 0, 0};
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    SetFocus(picker);
    g_notices.clear();
    SendMessageW(picker, WM_KEYDOWN, 0x26 /* up */, 0);
    SYSTEMTIME out{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out));
    EXPECT_EQ(out.wYear, 2021);
    ASSERT_FALSE(g_notices.empty());
    EXPECT_EQ(g_notices.back().code, DTN_DATETIMECHANGE);
}
