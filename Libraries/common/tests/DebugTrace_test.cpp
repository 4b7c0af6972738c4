#include "common/diagnostics/CDiagnosticScope.h"
#include "common/diagnostics/DebugThreadName.h"
#include "common/diagnostics/DebugTrace.h"
#include "common/diagnostics/DeltaTimer.h"
#include "platform/DebugOutput.h"
#include "platform/LastError.h"

#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Collects what goes to the debugger output during one test.
class DebugOutputCapture {
public:
    DebugOutputCapture()
    {
        zvk::platform::SetDebugOutputHook([this](const std::wstring& text) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_lines.push_back(text);
        });
    }
    ~DebugOutputCapture() { zvk::platform::SetDebugOutputHook({}); }

    std::vector<std::wstring> Lines()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_lines;
    }

private:
    std::mutex m_lock;
    std::vector<std::wstring> m_lines;
};

TEST(DebugTrace, SendsTheFormattedTextCutAt4095)
{
    DebugOutputCapture capture;
    DebugTrace(L"PIM: Loading %s\n", L"IDE_ZvkStd.zpm");
    const std::wstring longText(5000, L'y');
    DebugTrace(L"%s", longText.c_str());
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"PIM: Loading IDE_ZvkStd.zpm\n");
    EXPECT_EQ(lines[1].size(), 4095u);
}

TEST(DebugTrace, LastErrorTraceAppendsTheSystemText)
{
    DebugOutputCapture capture;
    SetLastError(0);
    EXPECT_TRUE(DebugTraceLastError(L"Open %d", 3));
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(DebugTraceLastError(L"Write"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));  // left as it was
    SetLastError(0x2FFFFFFF);
    EXPECT_FALSE(DebugTraceLastError(L"Unknown"));
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);  // nothing sent for the unknown error
    EXPECT_EQ(lines[0], L"Open 3 : The operation completed successfully.\r\n");
    EXPECT_EQ(lines[1], L"Write : Access is denied.\r\n");
}

TEST(DeltaTimer, NamedTimerReportsWhenDestroyed)
{
    DebugOutputCapture capture;
    {
        DeltaTimer timer(L"Decode");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    {
        DeltaTimer unnamed;  // measures only
    }
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    std::wsmatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, std::wregex(L"Decode: ( *)([0-9]+) ms\n")));
    EXPECT_EQ(match[1].length() + match[2].length(), 5);  // right-aligned in five places
    const int milliseconds = std::stoi(match[2].str());
    EXPECT_GE(milliseconds, 30);
    EXPECT_LT(milliseconds, 2000);
}

TEST(DeltaTimer, UnnamedReportUsesTheClassNameAndRestartCountsAfresh)
{
    DebugOutputCapture capture;
    DeltaTimer timer;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_GE(timer.Elapsed(), 0.06f);
    timer.NewLap();
    EXPECT_LT(timer.LapElapsed(), timer.Elapsed());
    timer.Restart();
    EXPECT_LT(timer.Elapsed(), 0.05f);
    timer.Report();
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    std::wsmatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, std::wregex(L"DeltaTimer: +([0-9]+) ms\n")));
    EXPECT_LT(std::stoi(match[1].str()), 50);
}

TEST(DiagnosticScope, RecordsNothing)
{
    DebugOutputCapture capture;
    {
        CDiagnosticScope scope(L"CatalogOperation", 1);
        EXPECT_TRUE(scope.GetText().empty());
        SetDebugThreadName("worker", 7);
        SetDebugThreadName(L"worker", 7);
    }
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
