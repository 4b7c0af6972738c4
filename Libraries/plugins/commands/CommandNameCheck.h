#pragma once
// Whether every selected name, and every name inside a selected folder, can
// be passed to a command module in the ANSI code page. Folders are walked to
// a bounded depth without following symbolic links, and the walk runs on a
// worker so that the window stays responsive.
#include "plugins/commands/CommandItem.h"

#include <atomic>
#include <future>
#include <optional>
#include <vector>

class CommandNameCheck {
public:
    static constexpr int kMaxDepth = 32;

    // The first name that does not survive the code page, or nothing. Stops
    // early, with nothing, once cancel is set.
    static std::optional<std::wstring> Run(const std::vector<CommandItem>& items, const std::atomic<bool>& cancel);
    // Run on a worker thread; items and cancel must outlive the result.
    static std::future<std::optional<std::wstring>> Start(const std::vector<CommandItem>& items,
                                                          const std::atomic<bool>& cancel);
    static bool SurvivesCodePage(const std::wstring& name);
};
