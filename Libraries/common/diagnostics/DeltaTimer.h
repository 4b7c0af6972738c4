#pragma once
// A named stopwatch on the performance counter. A named timer reports how long
// it lived to the debugger output when it is destroyed; an unnamed one only
// measures.
#include "platform/WinTypes.h"

class DeltaTimer {
public:
    // Copies the name (null for an unnamed timer) and starts the timer.
    explicit DeltaTimer(const wchar_t* name = nullptr);
    DeltaTimer(const DeltaTimer&) = delete;
    DeltaTimer& operator=(const DeltaTimer&) = delete;
    ~DeltaTimer();

    // Seconds since the start, and since the current lap began.
    float Elapsed() const;
    float LapElapsed() const;

    void Restart();
    void NewLap();

    // Writes "<name>: <ms> ms" (the name "DeltaTimer" when there is none) with
    // the milliseconds since the start rounded to the nearest.
    void Report() const;

    const wchar_t* GetName() const { return m_name; }

private:
    static LONGLONG Now();

    wchar_t* m_name = nullptr;
    LONGLONG m_start = 0;
    LONGLONG m_lap = 0;
    float m_frequency = 1.0f;
};
