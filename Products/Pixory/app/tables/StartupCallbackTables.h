#pragma once
// The tables of function pointers through which the catalogue, the
// browse-and-scan manager and its browse requests reach the user interface
// without depending on it. Start-up fills each table once with a whole block;
// until then every slot is empty and a use of it does nothing.
//
// Slots are stored atomically, so a reader on another thread sees either the
// empty slot or the function start-up put there.
#include "platform/WinTypes.h"

#include <string>

// Slots hold untyped function pointers; the owner of a table casts a slot to
// the type that slot has by its definition.
using UntypedCallback = void (*)();

constexpr int kDataManagerCallbackCount = 30;
constexpr int kPrivateFolderCallbackCount = 3;
constexpr int kBrowseScanCallbackCount = 5;
constexpr int kBrowseReportCallbackCount = 10;

// Each setter copies exactly that many pointers (null entries included) over
// its table. There is no way to set one slot or to clear a table.
void SetDataManagerCallbacks(const UntypedCallback (&block)[kDataManagerCallbackCount]);
void SetPrivateFolderCallbacks(const UntypedCallback (&block)[kPrivateFolderCallbackCount]);
void SetBrowseScanCallbacks(const UntypedCallback (&block)[kBrowseScanCallbackCount]);
void SetBrowseReportCallbacks(const UntypedCallback (&block)[kBrowseReportCallbackCount]);

// The function in a slot, or null when it is empty or the index is outside
// the table.
UntypedCallback DataManagerCallback(int slot);
UntypedCallback PrivateFolderCallback(int slot);
UntypedCallback BrowseScanCallback(int slot);
UntypedCallback BrowseReportCallback(int slot);

// The private-folder slots, fixed here one by one. Each shows its dialog
// owned by `ownerWindow` and returns the dialog's result; the texts are filled
// only when the user confirms.
enum PrivateFolderCallbackSlot
{
    kAskPrivateFolderPassword = 0,      // dialog 12220
    kSetNewPrivateFolderPassword = 1,   // dialog 12221
    kRetryPrivateFolderPassword = 2,    // dialog 12222
};
using AskPasswordCallback = INT_PTR (*)(std::wstring& password, HANDLE ownerWindow);
using RetryPasswordCallback = INT_PTR (*)(std::wstring& password, LONG& choice, HANDLE ownerWindow);

INT_PTR CallAskPrivateFolderPassword(std::wstring& password, HANDLE ownerWindow);
INT_PTR CallSetNewPrivateFolderPassword(std::wstring& password, HANDLE ownerWindow);
INT_PTR CallRetryPrivateFolderPassword(std::wstring& password, LONG& choice, HANDLE ownerWindow);

// The browse-report slots: start-up's function for each posts one message to
// the window that asked for the browse and returns the posting result (0 when
// that window is gone). Slot 9 stays empty.
using BrowseReportFunction = BOOL (*)(HANDLE window, UINT_PTR firstParameter, LONG_PTR secondParameter);

struct BrowseReportSlot
{
    UINT message;  // 0: no message, the slot stays empty
};

inline constexpr BrowseReportSlot BrowseReportMessages[kBrowseReportCallbackCount] = {
    {32770},  // browse finished (1, result)
    {32774},  // progress (position, total)
    {32773},  // one item (0, item)
    {32776},  // a table of items (0, table)
    {32777},  // a second kind of item table (0, table)
    {32784},  // browse finished, second mode (0, 0)
    {32771},  // a value with its state (0, value)
    {32778},  // a text (0, text)
    {32785},  // a value (0, value)
    {0},      // empty
};

// Calls browse-report slot `slot`; 0 when the slot is empty.
BOOL CallBrowseReport(int slot, HANDLE window, UINT_PTR firstParameter, LONG_PTR secondParameter);
