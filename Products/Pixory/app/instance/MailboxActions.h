#pragma once
// What a mailbox line may ask of the program beyond a whole command line:
// the busy message and the Viewer of the "open" verb. Implemented by the
// application on its main thread.
#include "app/cmdline/CommandLineActions.h"
#include "platform/WinTypes.h"

#include <string>
#include <vector>

class MailboxActions : public CommandLineActions {
public:
    // Message 11 with an OK button: a long file operation is running.
    virtual void ShowBusyMessage() = 0;
    // Gets a Viewer without forcing a new window group and reads, under its
    // option group's lock, "ViewerStartupMode" and "ViewerViewAll". False
    // when no Viewer could be had.
    virtual bool GetViewerListOptions(DWORD& startupMode, BOOL& viewAll) = 0;
    // Sends the open request to that Viewer (index 0 shown first; append to
    // its list or replace it; with or without the rest of the file's folder)
    // and brings it to the foreground.
    virtual void OpenInViewer(const std::vector<std::wstring>& paths, bool append, bool viewAll) = 0;
};
