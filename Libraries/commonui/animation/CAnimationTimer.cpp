#include "commonui/animation/CAnimationTimer.h"

#include "framework/afx/CWnd.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"

#include <algorithm>

namespace {
constexpr UINT_PTR kTimerId = 1;
}

CAnimationTimer::CAnimationTimer() = default;

CAnimationTimer::~CAnimationTimer() { Stop(); }

void CAnimationTimer::SetCallback(Callback callback, void* argument)
{
    m_callback = callback;
    m_callbackArgument = argument;
}

bool CAnimationTimer::Start(double duration, double interval, double startValue, double endValue, HWND notifyWindow,
                            UINT message, UINT messageParameter)
{
    Stop();
    if (startValue == endValue || duration == 0 || interval == 0)
        return false;
    m_timerWindow = CreateWindowExW(0, AfxRegisterWndClass(L"Message"), L"Timer", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                    nullptr, nullptr, nullptr);
    if (!m_timerWindow)
        return false;
    SetWindowLongPtrW(m_timerWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_notifyWindow = notifyWindow;
    m_message = message;
    m_messageParameter = messageParameter;
    m_duration = duration;
    m_interval = interval;
    m_startValue = startValue;
    m_endValue = endValue;
    m_span = endValue - startValue;
    m_timer = SetTimer(m_timerWindow, kTimerId, static_cast<UINT>(interval * 1000), &CAnimationTimer::TimerProc);
    m_stopwatch.Restart();
    if (!m_timer) {
        DestroyWindow(m_timerWindow);
        m_timerWindow = nullptr;
        return false;
    }
    return true;
}

bool CAnimationTimer::Stop()
{
    if (!m_timerWindow)
        return false;
    if (m_timer)
        KillTimer(m_timerWindow, m_timer);
    m_timer = 0;
    DestroyWindow(m_timerWindow);
    m_timerWindow = nullptr;
    return true;
}

double CAnimationTimer::ElapsedSeconds() const { return m_stopwatch.Elapsed(); }

double CAnimationTimer::GetValue() const
{
    if (!m_timerWindow)
        return m_endValue;
    return m_startValue + m_span * std::min(ElapsedSeconds(), m_duration) / m_duration;
}

void CAnimationTimer::TimerProc(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    auto* self = reinterpret_cast<CAnimationTimer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && self->m_timerWindow == hwnd)
        self->Tick();
}

void CAnimationTimer::Tick()
{
    if (ElapsedSeconds() >= m_duration)
        Stop();
    const double value = GetValue();
    if (m_notifyWindow) {
        const int truncated = static_cast<int>(static_cast<float>(value));
        SendMessageW(m_notifyWindow, m_message, m_messageParameter, static_cast<LPARAM>(truncated));
    } else if (m_callback) {
        m_callback(m_callbackArgument, value);
    }
}
