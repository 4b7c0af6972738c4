#include "common/diagnostics/DeltaTimer.h"

#include "platform/DebugOutput.h"
#include "platform/Time.h"

#include <cwchar>
#include <new>

namespace {

constexpr std::size_t kMaxReportLength = 511;

}  // namespace

DeltaTimer::DeltaTimer(const wchar_t* name)
{
    if (name != nullptr) {
        const std::size_t length = std::wcslen(name);
        m_name = new (std::nothrow) wchar_t[length + 1];
        if (m_name != nullptr) {
            std::wmemcpy(m_name, name, length + 1);
        }
    }
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    m_frequency = frequency.QuadPart > 0 ? static_cast<float>(frequency.QuadPart) : 1.0f;
    m_start = Now();
    m_lap = m_start;
}

DeltaTimer::~DeltaTimer()
{
    if (m_name != nullptr) {
        Report();
    }
    delete[] m_name;
}

float DeltaTimer::Elapsed() const
{
    return static_cast<float>(Now() - m_start) / m_frequency;
}

float DeltaTimer::LapElapsed() const
{
    return static_cast<float>(Now() - m_lap) / m_frequency;
}

void DeltaTimer::Restart()
{
    m_start = Now();
    m_lap = m_start;
}

void DeltaTimer::NewLap()
{
    m_lap = Now();
}

void DeltaTimer::Report() const
{
    const float seconds = static_cast<float>(Now() - m_start) / m_frequency;
    const int milliseconds = static_cast<int>(seconds * 1000.0f + 0.5f);
    wchar_t line[kMaxReportLength + 1];
    const int written = std::swprintf(line, kMaxReportLength + 1, L"%ls: %5d ms\n",
                                      m_name != nullptr ? m_name : L"DeltaTimer", milliseconds);
    if (written < 0) {
        // The name did not fit: cut it and keep the measurement.
        std::swprintf(line, kMaxReportLength + 1, L"%.480ls: %5d ms\n",
                      m_name != nullptr ? m_name : L"DeltaTimer", milliseconds);
    }
    OutputDebugStringW(line);
}

LONGLONG DeltaTimer::Now()
{
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}
