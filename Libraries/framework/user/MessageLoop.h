#pragma once
// The message pipeline of a thread and the GUI thread's marriage of our
// queue with Qt's event loop.
//
// On the GUI thread, waiting for a message runs Qt's event processing, and
// every arrival posts one coalesced wake-up event, so messages flow both in
// our own loops (GetMessage, modal loops) and inside Qt's nested loops
// (drag and drop, file dialogs), where the wake-up handler dispatches them
// through the same pipeline.
//
// The pipeline for one message: the thread's message filters (pre-
// translation, newest first; one that returns true has consumed the
// message), then TranslateMessage and DispatchMessage.
#include "framework/win/WinDefs.h"

#include <functional>

// Ties the calling thread's queue to Qt; called once on the GUI thread after
// QApplication exists (window creation on that thread calls it too).
void AttachQueueToQt();

using MessageFilterProc = std::function<bool(MSG& msg)>;
// Filters of the calling thread; the returned id removes the filter.
int AddThreadMessageFilter(MessageFilterProc filter);
void RemoveThreadMessageFilter(int id);
// Runs the filters, then translation and dispatch.
void PumpMessage(MSG& msg);
// Pre-translation alone: true when a filter consumed the message.
bool PreTranslateThreadMessage(MSG& msg);

BOOL TranslateMessage(const MSG* msg);

// The outermost loop of a thread: GetMessage and PumpMessage until WM_QUIT;
// returns the quit code. `idle` (may be empty) runs whenever the queue is
// empty, with a counter that restarts after each message that is not a
// paint, timer or motionless mouse move; it returns true to be called again.
int RunMessageLoop(const std::function<bool(long count)>& idle = {});

// Whether a message restarts the idle counter of the calling thread's
// outermost loop: the default answer (not for WM_PAINT, WM_TIMER,
// WM_KICKIDLE or a mouse move without motion), or the thread's own test once
// one is set (an empty test goes back to the default).
bool IsDefaultIdleMessage(const MSG& msg);

// Handles what is waiting now, without waiting for more: the toolkit's
// events (painting, input, timers) and the calling thread's queued
// messages. A WM_QUIT found is left for the outer loop. For long work on
// the GUI thread that must keep a window alive.
void PumpWaitingMessages();
void SetThreadIdleMessageTest(std::function<bool(const MSG& msg)> test);

// A modal loop for `window`: runs until EndModalLoop(window, result) or
// WM_QUIT (which is posted again for the outer loop; the loop then returns
// -1). While the queue is empty it sends WM_KICKIDLE to the window and
// WM_ENTERIDLE to its owner.
INT_PTR RunModalLoop(HWND window);
BOOL EndModalLoop(HWND window, INT_PTR result);
bool IsInModalLoop(HWND window);
