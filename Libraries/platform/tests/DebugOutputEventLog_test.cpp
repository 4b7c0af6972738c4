#include "platform/DebugOutput.h"
#include "platform/EventLog.h"
#include "platform/LastError.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DebugOutput, TheHookReceivesWideAndUtf8Text)
{
    std::vector<std::wstring> seen;
    zvk::platform::SetDebugOutputHook([&seen](const std::wstring& text) { seen.push_back(text); });
    OutputDebugStringW(L"wide \x00e9\n");
    OutputDebugStringA("narrow \xc3\xa9 \xff\n");
    OutputDebugStringA(nullptr);
    zvk::platform::SetDebugOutputHook({});
    OutputDebugStringW(L"after the hook is gone");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], L"wide \x00e9\n");
    EXPECT_EQ(seen[1], L"narrow \x00e9 \xFFFD\n");
}

TEST(DebugOutput, GoesToStderrOnlyWhenAsked)
{
    {
        testing_support::ScopedEnv on("PIXORY_DEBUG_OUTPUT", "1");
        testing::internal::CaptureStderr();
        OutputDebugStringW(L"visible \x00e9");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "visible \xc3\xa9");
    }
    testing_support::ScopedEnv off("PIXORY_DEBUG_OUTPUT", "0");
    testing::internal::CaptureStderr();
    OutputDebugStringW(L"hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(EventLog, ReportsReachTheHookWithTypeCategoryIdAndStrings)
{
    std::vector<zvk::platform::EventLogRecord> records;
    zvk::platform::SetEventLogHook([&records](const zvk::platform::EventLogRecord& record) { records.push_back(record); });
    HANDLE source = RegisterEventSourceW(nullptr, L"ThreadLib");
    ASSERT_NE(source, nullptr);
    LPCWSTR strings[] = {L"ThreadLib::Thread Exception::worker", nullptr};
    EXPECT_TRUE(ReportEventW(source, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr));
    EXPECT_TRUE(ReportEventW(source, EVENTLOG_WARNING_TYPE, 3, 77, nullptr, 2, 0, strings, nullptr));
    EXPECT_TRUE(DeregisterEventSource(source));
    EXPECT_FALSE(ReportEventW(source, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 0, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(DeregisterEventSource(source));
    zvk::platform::SetEventLogHook({});

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].source, L"ThreadLib");
    EXPECT_EQ(records[0].type, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(records[0].category, 0);
    EXPECT_EQ(records[0].eventId, 0u);
    EXPECT_EQ(records[0].strings, std::vector<std::wstring>{L"ThreadLib::Thread Exception::worker"});
    EXPECT_EQ(records[1].type, EVENTLOG_WARNING_TYPE);
    EXPECT_EQ(records[1].category, 3);
    EXPECT_EQ(records[1].eventId, 77u);
    EXPECT_EQ(records[1].strings, (std::vector<std::wstring>{L"ThreadLib::Thread Exception::worker", L""}));
}

TEST(EventLog, SourcesMustBeLocalAndNamed)
{
    EXPECT_EQ(RegisterEventSourceW(L"\\\\elsewhere", L"ThreadLib"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegisterEventSourceW(nullptr, L""), nullptr);
    HANDLE source = RegisterEventSourceW(L"", L"ThreadLib");
    EXPECT_NE(source, nullptr);
    DeregisterEventSource(source);
}
