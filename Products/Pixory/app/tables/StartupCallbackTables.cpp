#include "app/tables/StartupCallbackTables.h"

#include <atomic>

namespace {

template <int Count>
struct CallbackTable
{
    std::atomic<UntypedCallback> slots[Count];

    void Fill(const UntypedCallback (&block)[Count])
    {
        for (int i = 0; i < Count; ++i)
            slots[i].store(block[i], std::memory_order_release);
    }

    UntypedCallback Get(int slot) const
    {
        if (slot < 0 || slot >= Count)
            return nullptr;
        return slots[slot].load(std::memory_order_acquire);
    }
};

// Zero-filled before any code runs; no other file's start-up can see them
// uninitialised.
constinit CallbackTable<kDataManagerCallbackCount> gDataManager{};
constinit CallbackTable<kPrivateFolderCallbackCount> gPrivateFolder{};
constinit CallbackTable<kBrowseScanCallbackCount> gBrowseScan{};
constinit CallbackTable<kBrowseReportCallbackCount> gBrowseReport{};

} // namespace

void SetDataManagerCallbacks(const UntypedCallback (&block)[kDataManagerCallbackCount]) { gDataManager.Fill(block); }
void SetPrivateFolderCallbacks(const UntypedCallback (&block)[kPrivateFolderCallbackCount]) { gPrivateFolder.Fill(block); }
void SetBrowseScanCallbacks(const UntypedCallback (&block)[kBrowseScanCallbackCount]) { gBrowseScan.Fill(block); }
void SetBrowseReportCallbacks(const UntypedCallback (&block)[kBrowseReportCallbackCount]) { gBrowseReport.Fill(block); }

UntypedCallback DataManagerCallback(int slot) { return gDataManager.Get(slot); }
UntypedCallback PrivateFolderCallback(int slot) { return gPrivateFolder.Get(slot); }
UntypedCallback BrowseScanCallback(int slot) { return gBrowseScan.Get(slot); }
UntypedCallback BrowseReportCallback(int slot) { return gBrowseReport.Get(slot); }

INT_PTR CallAskPrivateFolderPassword(std::wstring& password, HANDLE ownerWindow)
{
    auto callback = reinterpret_cast<AskPasswordCallback>(PrivateFolderCallback(kAskPrivateFolderPassword));
    return callback ? callback(password, ownerWindow) : 0;
}

INT_PTR CallSetNewPrivateFolderPassword(std::wstring& password, HANDLE ownerWindow)
{
    auto callback = reinterpret_cast<AskPasswordCallback>(PrivateFolderCallback(kSetNewPrivateFolderPassword));
    return callback ? callback(password, ownerWindow) : 0;
}

INT_PTR CallRetryPrivateFolderPassword(std::wstring& password, LONG& choice, HANDLE ownerWindow)
{
    auto callback = reinterpret_cast<RetryPasswordCallback>(PrivateFolderCallback(kRetryPrivateFolderPassword));
    return callback ? callback(password, choice, ownerWindow) : 0;
}

BOOL CallBrowseReport(int slot, HANDLE window, UINT_PTR firstParameter, LONG_PTR secondParameter)
{
    auto callback = reinterpret_cast<BrowseReportFunction>(BrowseReportCallback(slot));
    return callback ? callback(window, firstParameter, secondParameter) : 0;
}
