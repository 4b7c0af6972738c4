#include "commonui/progress/CGenericProgressWindow.h"

#include "commonui/window/WindowHelpers.h"
#include "common/diagnostics/OsVersion.h"
#include "framework/comctl/Controls.h"
#include "framework/gdi/DeviceContext.h"
#include "framework/res/Resources.h"
#include "framework/user/Dialog.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "platform/MulDiv.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

constexpr int IDC_PROGRESS_MESSAGE = 3004;
constexpr int IDC_PROGRESS_BAR = 3005;
constexpr int IDC_PROGRESS_SUBMESSAGE = 3006;
constexpr UINT_PTR kShowTimer = 0;
constexpr int kMaxTextLength = 79;
constexpr DWORD PBS_SMOOTH = 0x01;

std::atomic<IProgressFactory*> g_factory{&CGenericProgressFactory::Instance()};

// Qt's own events (painting, input, timers) become our messages only while
// Qt processes them; on the GUI thread a pump lets it do so first.
void LetQtDeliver()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents();
}

} // namespace

IProgressFactory* GetProgressFactory() { return g_factory.load(); }

void SetProgressFactory(IProgressFactory* factory)
{
    g_factory = factory ? factory : &CGenericProgressFactory::Instance();
}

CGenericProgressFactory& CGenericProgressFactory::Instance()
{
    static CGenericProgressFactory factory;
    return factory;
}

IProgressWindow* CGenericProgressFactory::MakeWindow() { return new (std::nothrow) CGenericProgressWindow; }

CGenericProgressWindow::CGenericProgressWindow()
    : m_newerBar(IsOsVersionAtLeast(6, 0)), m_callback(&CGenericProgressWindow::ProgressCallback)
{
}

CGenericProgressWindow::~CGenericProgressWindow()
{
    if (m_owner && IsWindow(m_owner))
        EnableWindow(m_owner, TRUE);
    if (m_dialog && IsWindow(m_dialog))
        DestroyWindow(m_dialog);
}

UINT CGenericProgressWindow::TemplateFor(int a, int b, int c)
{
    if (b)
        return c ? 3014 : 3008;
    if (a)
        return c ? 3016 : 3007;
    return c ? 3013 : 3003;
}

void CGenericProgressWindow::SetStyle(int a, int b, int c)
{
    m_styleA = a;
    m_styleB = b;
    m_styleC = c;
}

bool CGenericProgressWindow::Create()
{
    const UINT id = TemplateFor(m_styleA, m_styleB, m_styleC);
    HWND dialog = CreateDialogParamW(m_module, MAKEINTRESOURCEW(static_cast<WORD>(id)), m_owner,
                                     &CGenericProgressWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    if (dialog)
        m_dialog = dialog;
    return m_dialog != nullptr && IsWindow(m_dialog);
}

INT_PTR CGenericProgressWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CGenericProgressWindow*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        if (self)
            self->OnInitDialog(hwnd);
        return TRUE;
    }
    auto* self = reinterpret_cast<CGenericProgressWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_TIMER:
        self->Show();
        self->PumpMessages();
        KillTimer(hwnd, kShowTimer);
        return TRUE;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) != WM_CREATE)
            return FALSE;
        self->Show();
        self->PumpMessages();
        KillTimer(hwnd, kShowTimer);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
            self->m_cancelled = TRUE;
            KillTimer(hwnd, kShowTimer);
            EndDialog(hwnd, 0);
            ShowWindow(hwnd, SW_HIDE);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CGenericProgressWindow::OnInitDialog(HWND dialog)
{
    CenterWindowOnParent(dialog, nullptr);
    m_dialog = dialog;
    m_bar = GetDlgItem(dialog, IDC_PROGRESS_BAR);
    if (m_showDelay != 0) {
        Hide();
        if (m_owner && IsWindow(m_owner))
            UpdateWindow(m_owner);
        SetTimer(dialog, kShowTimer, m_showDelay, nullptr);
    } else {
        Show();
    }
}

std::wstring CGenericProgressWindow::LoadText(UINT stringId) const
{
    wchar_t buffer[kMaxTextLength + 1] = {};
    LoadStringW(m_module, stringId, buffer, kMaxTextLength + 1);
    return buffer;
}

void CGenericProgressWindow::SetTitle(UINT stringId) { SetTitleText(LoadText(stringId).c_str()); }

void CGenericProgressWindow::SetTitleText(LPCWSTR text)
{
    if (m_dialog)
        SetWindowTextW(m_dialog, text);
}

void CGenericProgressWindow::SetMessage(UINT stringId) { SetMessageText(LoadText(stringId).c_str()); }

void CGenericProgressWindow::SetMessageText(LPCWSTR text)
{
    if (m_dialog)
        SetDlgItemTextW(m_dialog, IDC_PROGRESS_MESSAGE, text);
}

int CGenericProgressWindow::SetCancelText(LPCWSTR text)
{
    HWND button = m_dialog ? GetDlgItem(m_dialog, IDCANCEL) : nullptr;
    return button ? SetWindowTextW(button, text) : 0;
}

void CGenericProgressWindow::SetSubMessage(UINT stringId) { SetSubMessageText(LoadText(stringId).c_str()); }

int CGenericProgressWindow::SetSubMessageText(LPCWSTR text)
{
    HWND line = m_dialog ? GetDlgItem(m_dialog, IDC_PROGRESS_SUBMESSAGE) : nullptr;
    return line ? SetWindowTextW(line, text) : 0;
}

void CGenericProgressWindow::SetSmooth(bool smooth)
{
    if (!m_bar)
        return;
    const DWORD style = static_cast<DWORD>(GetWindowLongW(m_bar, GWL_STYLE));
    SetWindowLongW(m_bar, GWL_STYLE, static_cast<LONG>(smooth ? (style | PBS_SMOOTH) : (style & ~PBS_SMOOTH)));
}

bool CGenericProgressWindow::PumpMessages()
{
    LetQtDeliver();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The loop that owns the thread must still see the request.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (m_dialog && IsWindow(m_dialog) && (msg.hwnd == m_dialog || IsChild(m_dialog, msg.hwnd)) &&
            IsDialogMessageW(m_dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return !m_cancelled;
}

void CGenericProgressWindow::Hide()
{
    if (m_dialog)
        KillTimer(m_dialog, kShowTimer);
    if (m_owner && IsWindow(m_owner))
        EnableWindow(m_owner, TRUE);
    if (m_dialog)
        ShowWindow(m_dialog, SW_HIDE);
}

void CGenericProgressWindow::Show()
{
    if (!m_dialog)
        return;
    KillTimer(m_dialog, kShowTimer);
    ShowWindow(m_dialog, SW_SHOW);
    if (m_owner && IsWindow(m_owner))
        EnableWindow(m_owner, FALSE);
}

void CGenericProgressWindow::SetProgress(int position, int total)
{
    if (m_subTotal != 0) {
        // A sub-range maps the work's own scale onto its part of the bar;
        // work that reports no total of its own stands at the start.
        position = total != 0 ? m_subStart + MulDiv(m_subEnd - m_subStart, position, total) : m_subStart;
        total = m_subTotal;
    }
    if (!m_bar)
        return;
    if (total != m_lastRange) {
        if (total <= 32767)
            SendMessageW(m_bar, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(total)));
        else
            SendMessageW(m_bar, PBM_SETRANGE32, 0, total);
        m_lastRange = total;
    }
    if (position != m_lastPosition) {
        if (m_newerBar) {
            // The animated bar of newer systems trails behind a rising
            // position; stepping back and forth makes it show the value now.
            if (position < total) {
                SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(position + 1), 0);
                SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
            } else {
                SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(total), 0);
                SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(total - 1), 0);
                SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(total), 0);
            }
        } else {
            SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
        }
        if (m_dialog)
            UpdateWindow(m_dialog);
        m_lastPosition = position;
    }
}

int CGenericProgressWindow::GetProgress(int* position, PBRANGE* range)
{
    const int current = m_bar ? static_cast<int>(SendMessageW(m_bar, PBM_GETPOS, 0, 0)) : 0;
    if (range) {
        range->iLow = m_bar ? static_cast<int>(SendMessageW(m_bar, PBM_GETRANGE, TRUE, 0)) : 0;
        range->iHigh = m_bar ? static_cast<int>(SendMessageW(m_bar, PBM_GETRANGE, FALSE, 0)) : 0;
    }
    if (position)
        *position = current;
    return current;
}

void CGenericProgressWindow::SetSubRange(int start, int end, int total)
{
    m_subStart = start;
    m_subEnd = end;
    m_subTotal = total;
}

int CGenericProgressWindow::ClearSubRange()
{
    SetSubRange(0, 0, 0);
    return 0;
}

void CGenericProgressWindow::ShowItem(int id, bool show)
{
    HWND item = m_dialog ? GetDlgItem(m_dialog, id) : nullptr;
    if (!item)
        return;
    EnableWindow(item, show ? TRUE : FALSE);
    ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

void CGenericProgressWindow::ShowCancelButton(bool show) { ShowItem(IDCANCEL, show); }
void CGenericProgressWindow::ShowProgressBar(bool show) { ShowItem(IDC_PROGRESS_BAR, show); }

BOOL CGenericProgressWindow::ProgressCallback(void* context, int position, int total)
{
    auto* self = static_cast<CGenericProgressWindow*>(context);
    if (!self)
        return TRUE;
    if (self->m_callbackUpdatesProgress)
        self->SetProgress(position, total);
    return self->PumpMessages() ? TRUE : FALSE;
}
