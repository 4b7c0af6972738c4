#pragma once
// The progress window of long operations: a modeless dialog with a title, a
// message line, an optional second line, a bar and a Cancel button. It
// disables its owner while shown. The working code keeps it alive by
// pumping its thread's messages (PumpMessages, the progress callback).
// A window belongs to the thread that created it.
#include "framework/win/WinDefs.h"

struct PBRANGE {
    int iLow;
    int iHigh;
};

// Called by work with (context, position, total); 0 means cancel.
using ProgressCallbackProc = BOOL (*)(void* context, int position, int total);

class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    virtual bool Create() = 0;
    virtual void SetResourceModule(HMODULE module) = 0;
    virtual void SetParentWindow(HWND owner) = 0;
    virtual void SetShowDelay(UINT milliseconds) = 0;
    virtual void SetStyle(int a, int b, int c) = 0;
    virtual void SetTitle(UINT stringId) = 0;
    virtual void SetTitleText(LPCWSTR text) = 0;
    virtual void SetMessage(UINT stringId) = 0;
    virtual void SetMessageText(LPCWSTR text) = 0;
    // 0 when the dialog has no Cancel button.
    virtual int SetCancelText(LPCWSTR text) = 0;
    virtual void SetSubMessage(UINT stringId) = 0;
    // 0 when the dialog has no second message line.
    virtual int SetSubMessageText(LPCWSTR text) = 0;
    virtual void SetSmooth(bool smooth) = 0;
    virtual void RequestCancel() = 0;
    virtual bool IsCancelled() = 0;
    // Handles every waiting message of the thread; false once cancelled.
    virtual bool PumpMessages() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void SetProgress(int position, int total) = 0;
    virtual int GetProgress(int* position, PBRANGE* range) = 0;
    virtual void SetSubRange(int start, int end, int total) = 0;
    virtual int ClearSubRange() = 0;
    // The callback to hand to work, with this window as its context.
    virtual ProgressCallbackProc GetProgressCallback() = 0;
    virtual void ShowCancelButton(bool show) = 0;
    virtual void ShowProgressBar(bool show) = 0;
    virtual HWND GetWindow() = 0;
    virtual void SetCallbackUpdatesProgress(bool updates) = 0;
};

// Makes the program's progress windows; start-up may replace the factory
// once, before the first window, to change every progress window's look.
class IProgressFactory {
public:
    virtual ~IProgressFactory() = default;
    // A new window that the caller owns.
    virtual IProgressWindow* MakeWindow() = 0;
};

IProgressFactory* GetProgressFactory();
void SetProgressFactory(IProgressFactory* factory);
