#include "commonui/progress/CBasicProgress.h"

#include "commonui/progress/CreateProgressWindow.h"

#include "common/buffers/SaturateToInt.h"

#include <climits>

CBasicProgress::CBasicProgress(HMODULE module, HWND owner)
    : m_owner(owner), m_module(module), m_window(CreateProgressWindow(module, owner, 0, 0, 0, 0))
{
}

CBasicProgress::~CBasicProgress()
{
    if (m_window) {
        m_window->Hide();
        m_window->PumpMessages();
    }
}

bool CBasicProgress::Begin(const wchar_t* title, int minimum, int maximum, int step, const wchar_t* message,
                           bool showCancel)
{
    m_window->SetTitleText(title);
    SetMessage(message);
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    m_current = minimum;
    // The bar shows the distance from the minimum out of the whole range,
    // so no sub-range mapping is wanted.
    m_window->ClearSubRange();
    m_window->ShowCancelButton(showCancel);
    return true;
}

bool CBasicProgress::SetMessage(const wchar_t* text)
{
    m_window->SetMessageText(text);
    return !IsCancelled();
}

bool CBasicProgress::SetMessageAndStep(const wchar_t* text, int count)
{
    SetMessage(text);
    return Step(count);
}

// The bar shows current - minimum out of maximum - minimum.
void CBasicProgress::ShowPosition()
{
    long long span = static_cast<long long>(m_maximum) - m_minimum;
    long long position = static_cast<long long>(m_current) - m_minimum;
    if (span <= 0)
        span = 1;
    // A range wider than the bar's own is shown at half its scale.
    if (span > INT_MAX) {
        span /= 2;
        position /= 2;
    }
    m_window->SetProgress(SaturateToInt(position), static_cast<int>(span));
}

bool CBasicProgress::Step(int count)
{
    m_current = SaturateToInt(static_cast<long long>(m_current) + static_cast<long long>(count) * m_step);
    ShowPosition();
    return !IsCancelled();
}

bool CBasicProgress::SetPosition(int position)
{
    m_current = position;
    ShowPosition();
    return !IsCancelled();
}

double CBasicProgress::GetProgressValue()
{
    // In a wider type, so that the lowest position over -1 does not trap.
    return m_maximum != 0 ? static_cast<double>(static_cast<long long>(m_current) / m_maximum) : 0.0;
}

bool CBasicProgress::IsCancelled()
{
    m_window->PumpMessages();
    return m_window->IsCancelled();
}

void CBasicProgress::Show()
{
    m_window->Show();
    m_window->PumpMessages();
}

void CBasicProgress::Hide()
{
    m_window->Hide();
    m_window->PumpMessages();
}

void CBasicProgress::Finish() { SetPosition(m_maximum); }
