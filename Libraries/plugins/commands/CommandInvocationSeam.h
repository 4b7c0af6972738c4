#pragma once
// What the command side asks of the window that runs a command: progress,
// local paths, and the messages the user sees.
#include "plugins/commands/CommandItem.h"

#include <optional>

class CommandInvocationSeam {
public:
    virtual ~CommandInvocationSeam() = default;
    // Shows progress; false when the user cancelled.
    virtual bool Progress(const std::wstring& message, int done, int total) = 0;
    // Lets the window handle its events while the caller waits for a worker;
    // false when the user cancelled.
    virtual bool KeepResponsive() = 0;
    virtual void HideProgress() = 0;
    // The item's local file path (a local copy for items that are not local
    // files); resolveLinks asks for shortcuts to be followed.
    virtual std::optional<std::wstring> LocalPath(const CommandItem& item, bool resolveLinks) = 0;
    virtual void ShowNameWarning(const std::wstring& name) = 0;
    virtual void ShowCommandError(std::int32_t code) = 0;
};
