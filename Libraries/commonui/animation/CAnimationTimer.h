#pragma once
// Drives a value from a start to an end value over a duration, in equal
// steps of wall-clock time, handing each value to a window (as a sent
// message) or to a callback. A hidden message-only window of its own
// receives the timer, so any thread that pumps messages can animate. The
// last value delivered is always exactly the end value.
#include "common/diagnostics/DeltaTimer.h"
#include "framework/win/WinDefs.h"

class CAnimationTimer {
public:
    using Callback = void (*)(void* argument, double value);

    CAnimationTimer();
    ~CAnimationTimer();
    CAnimationTimer(const CAnimationTimer&) = delete;
    CAnimationTimer& operator=(const CAnimationTimer&) = delete;

    // The receiver of values when there is no notify window.
    void SetCallback(Callback callback, void* argument);
    // Stops a running animation, then starts this one. False for an empty
    // animation (equal values, zero duration or interval) or when the
    // window or its timer cannot be made.
    bool Start(double duration, double interval, double startValue, double endValue, HWND notifyWindow,
               UINT message, UINT messageParameter);
    // True when an animation was running.
    bool Stop();
    // The end value when idle, else the value for the time elapsed.
    double GetValue() const;

private:
    static void TimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
    void Tick();
    double ElapsedSeconds() const;

    HWND m_timerWindow = nullptr;
    HWND m_notifyWindow = nullptr;
    UINT m_message = 0x0400; // WM_USER
    UINT m_messageParameter = 0;
    double m_duration = 0;
    double m_interval = 0;
    double m_startValue = 0;
    double m_endValue = 0;
    double m_span = 0;
    UINT_PTR m_timer = 0;
    void* m_callbackArgument = nullptr;
    Callback m_callback = nullptr;
    DeltaTimer m_stopwatch;
};
