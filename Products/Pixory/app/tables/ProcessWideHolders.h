#pragma once
// The process-wide shared objects that start-up sets up empty and that their
// owners fill, use and release later. The object types belong to those owners
// and are only declared here.
#include "common/containers/SharedSingletonHolder.h"
#include "imaging/buffer/DibFactoryHolder.h"
#include "imaging/opencl/OpenClContextHolder.h"
#include "platform/WinTypes.h"

#include <mutex>
#include <vector>

class CDirect2DManager;
class PrintProgressReporter;
class CWnd;

SharedSingletonHolder<CDirect2DManager>& Direct2DManagerHolder();

// The print dialog's progress reporter: set when a print job starts, emptied
// when the dialog is built and when the print document fails to start or ends.
SharedSingletonHolder<PrintProgressReporter>& PrintProgressHolder();

// Serialises the one-time creation of the binding to the lens-correction
// database; readers that find the binding made do not take it.
std::mutex& LensDatabaseBindingLock();

// The navigator window's record, shared with its scaling thread; take `lock`
// to read or write the other fields.
struct NavigatorState
{
    std::mutex lock;
    HANDLE window = nullptr;
    LONG scaledViewWidth = 0;
    LONG scaledViewHeight = 0;
    HANDLE image = nullptr;
    HANDLE scaledImage = nullptr;
    DWORD_PTR extra = 0;
};
NavigatorState& SharedNavigatorState();

// Windows the screen-capture dialog hides for a capture and shows again; the
// list does not own them. User-interface thread only.
std::vector<CWnd*>& ScreenCaptureWindowList();
