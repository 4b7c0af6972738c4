#pragma once
#include "platform/WinTypes.h"

// The block a thread sends, receives and replies with. A thread normally
// reuses one block for its whole loop; the payload is not owned.
struct ThreadMessage {
    // After Receive: the sender's id. After Send returns: the replier's id,
    // or the sender's own id when the receiver ended without answering.
    DWORD peerId = 0;
    DWORD code = 0;
    void* payload = nullptr;
};
