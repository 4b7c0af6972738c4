#include "app/tables/StartupCallbackTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Posted
{
    UINT message;
    UINT_PTR first;
    LONG_PTR second;
};
std::vector<Posted> gPosted;

template <UINT Message>
BOOL PostBrowseReport(HANDLE window, UINT_PTR first, LONG_PTR second)
{
    if (window == nullptr)
        return 0;
    gPosted.push_back({Message, first, second});
    return 1;
}

INT_PTR AskPassword(std::wstring& password, HANDLE)
{
    password = L"secret";
    return 1;
}

INT_PTR RetryPassword(std::wstring& password, LONG& choice, HANDLE)
{
    password = L"again";
    choice = 2;
    return 1;
}

void Marker() {}

UntypedCallback Untyped(auto function)
{
    return reinterpret_cast<UntypedCallback>(function);
}

} // namespace

// The tables cannot be cleared, so one test walks them from empty to filled.
TEST(StartupCallbackTables, EmptyUntilStartUpFillsThemThenHoldTheBlock)
{
    std::wstring password = L"unchanged";
    LONG choice = 0;
    HANDLE window = reinterpret_cast<HANDLE>(0x1234);
    EXPECT_EQ(CallAskPrivateFolderPassword(password, window), 0);
    EXPECT_EQ(CallRetryPrivateFolderPassword(password, choice, window), 0);
    EXPECT_EQ(password, L"unchanged");
    for (int slot = 0; slot < kBrowseReportCallbackCount; ++slot)
        EXPECT_EQ(CallBrowseReport(slot, window, 1, 2), 0);
    for (int slot = 0; slot < kDataManagerCallbackCount; ++slot)
        EXPECT_EQ(DataManagerCallback(slot), nullptr);
    EXPECT_EQ(BrowseScanCallback(0), nullptr);

    const UntypedCallback privateBlock[kPrivateFolderCallbackCount] = {Untyped(&AskPassword), nullptr, Untyped(&RetryPassword)};
    SetPrivateFolderCallbacks(privateBlock);
    EXPECT_EQ(CallAskPrivateFolderPassword(password, window), 1);
    EXPECT_EQ(password, L"secret");
    EXPECT_EQ(CallSetNewPrivateFolderPassword(password, window), 0); // null entry stays a no-op
    EXPECT_EQ(CallRetryPrivateFolderPassword(password, choice, window), 1);
    EXPECT_EQ(password, L"again");
    EXPECT_EQ(choice, 2);

    const UntypedCallback reportBlock[kBrowseReportCallbackCount] = {
        Untyped(&PostBrowseReport<32770>), Untyped(&PostBrowseReport<32774>), Untyped(&PostBrowseReport<32773>),
        Untyped(&PostBrowseReport<32776>), Untyped(&PostBrowseReport<32777>), Untyped(&PostBrowseReport<32784>),
        Untyped(&PostBrowseReport<32771>), Untyped(&PostBrowseReport<32778>), Untyped(&PostBrowseReport<32785>),
        nullptr,
    };
    SetBrowseReportCallbacks(reportBlock);
    for (int slot = 0; slot < kBrowseReportCallbackCount; ++slot) {
        EXPECT_EQ(BrowseReportCallback(slot), reportBlock[slot]);
        gPosted.clear();
        const BOOL posted = CallBrowseReport(slot, window, 7, 9);
        if (BrowseReportMessages[slot].message == 0) {
            EXPECT_EQ(posted, 0);
            EXPECT_TRUE(gPosted.empty());
        } else {
            EXPECT_EQ(posted, 1);
            ASSERT_EQ(gPosted.size(), 1u);
            EXPECT_EQ(gPosted[0].message, BrowseReportMessages[slot].message);
        }
    }
    EXPECT_EQ(CallBrowseReport(1, nullptr, 50, 100), 0); // the window is gone
    EXPECT_EQ(CallBrowseReport(-1, window, 0, 0), 0);
    EXPECT_EQ(CallBrowseReport(10, window, 0, 0), 0);

    UntypedCallback dataBlock[kDataManagerCallbackCount] = {};
    dataBlock[0] = &Marker;
    dataBlock[29] = &Marker;
    SetDataManagerCallbacks(dataBlock);
    for (int slot = 0; slot < kDataManagerCallbackCount; ++slot)
        EXPECT_EQ(DataManagerCallback(slot), dataBlock[slot]) << slot;
    EXPECT_EQ(DataManagerCallback(30), nullptr);

    const UntypedCallback scanBlock[kBrowseScanCallbackCount] = {nullptr, &Marker, nullptr, nullptr, &Marker};
    SetBrowseScanCallbacks(scanBlock);
    for (int slot = 0; slot < kBrowseScanCallbackCount; ++slot)
        EXPECT_EQ(BrowseScanCallback(slot), scanBlock[slot]) << slot;
}
