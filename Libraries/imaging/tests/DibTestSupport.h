#pragma once
// A factory for the life of a test, and the debug output it writes.
#include "imaging/buffer/DIBFactory.h"
#include "imaging/buffer/DibMemory.h"
#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class DibFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDIBFactory();
        factory = CDIBFactory::GetInstance();
        zvk::platform::SetDebugOutputHook([this](const std::wstring& text) { debugOutput += text; });
    }
    void TearDown() override
    {
        zvk::platform::SetDebugOutputHook({});
        SetDibBlockLimitForTests(0);
        factory.reset();
        DestroyDIBFactory();
    }
    // The "Total:" line of a fresh report.
    std::wstring ReportTotal()
    {
        debugOutput.clear();
        factory->Report();
        const auto start = debugOutput.find(L"Total:");
        return start == std::wstring::npos ? std::wstring() : debugOutput.substr(start, debugOutput.find(L'\n', start) - start);
    }

    std::shared_ptr<CDIBFactory> factory;
    std::wstring debugOutput;
};

// Fills every row byte of a buffer with a pattern that differs per row and
// column, padding included.
inline void FillPattern(const CDIBPtr& dib, int seed = 0)
{
    for (LONG y = 0; y < dib->GetHeight(); ++y) {
        BYTE* row = dib->GetRow(y);
        for (SIZE_T x = 0; x < dib->GetStride(); ++x)
            row[x] = static_cast<BYTE>(seed + y * 31 + x * 7);
    }
}

// True when both buffers hold the same Windows rows (padding ignored).
inline bool SameRows(const CDIBPtr& a, const CDIBPtr& b)
{
    if (a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight() || a->GetBitCount() != b->GetBitCount())
        return false;
    const SIZE_T bytes = GetWindowsStride(a->GetWidth(), a->GetBitCount());
    for (LONG y = 0; y < a->GetHeight(); ++y)
        if (std::memcmp(a->GetRow(y), b->GetRow(y), bytes) != 0)
            return false;
    return true;
}
