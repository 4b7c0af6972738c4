#pragma once
// The one place where the program creates, names, prioritises, starts, stops
// and tracks its threads, and the blocking messages between them. Every
// function returns 1 (or an id) for success and 0 for failure, and throws
// nothing. Before Initialize every operation blocks.
#include "common/threads/ThreadMessage.h"
#include "platform/WinTypes.h"

namespace ThreadLib {

using Procedure = DWORD (*)(void* argument);

// Opens the library and registers the calling thread; its id, or 0.
DWORD Initialize(DWORD bucketCount, LANGID languageId);
// Waits at most 2000 ms for a thread in its final clean-up, then frees the
// table. Threads still running are not waited for.
INT Shutdown();

// The new thread is created suspended: it runs nothing until ResumeThread,
// so the creator can name it and set its priority first. catchExceptions
// nonzero: an exception escaping the procedure is reported to the event log
// and ends only that thread, with exit code 0.
DWORD CreateThread(Procedure procedure, void* argument, INT catchExceptions);
DWORD CreateThreadWithStack(Procedure procedure, void* argument, DWORD stackKiB, INT catchExceptions);

// Starts a created thread; 0 when it is not in the created state.
INT ResumeThread(DWORD id);
// Resumes whatever the state and leaves the state unchanged.
INT ResumeSuspended(DWORD id);
INT SuspendThread(DWORD id);
INT SetThreadName(DWORD id, const wchar_t* name);
// Level 0 lowest, 1 below normal, 2 normal, 3 above normal, 4 highest.
INT SetThreadPriority(DWORD id, INT level);
// 1 until the procedure has returned or the thread was terminated.
INT IsThreadAlive(DWORD id);
// Ends the thread as far as every other thread can see: the id is gone and
// the threads waiting on it are woken. The thread's own code cannot be cut
// off; it finds every later wait failing and ends when its procedure returns.
INT TerminateThread(DWORD id);
INT AttachCurrentThread();
INT DetachCurrentThread();
DWORD GetCurrentThreadId();

// Blocks until the destination has received the message and someone replied
// for it. Returns the replier's id, the caller's own id when the destination
// ended without answering, or 0 when nothing was sent.
DWORD Send(DWORD destinationId, ThreadMessage* message);
// The next message addressed to the caller, first in first out, blocking
// while there is none. Returns the sender's id, or 0.
DWORD Receive(ThreadMessage* message);
// Answers a sender that the caller has received.
INT Reply(DWORD senderId, ThreadMessage* message);
// Answers a sender on behalf of the thread that received it.
INT ReplyFor(DWORD senderId, DWORD receiverId, ThreadMessage* message);

}  // namespace ThreadLib
