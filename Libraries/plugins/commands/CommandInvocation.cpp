#include "plugins/commands/CommandInvocation.h"

#include "platform/CodePages.h"
#include "plugins/commands/CommandHostServices.h"
#include "plugins/commands/CommandNameCheck.h"
#include "plugins/host/CX_PlugIn.h"

#include <chrono>

namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(20);

}  // namespace

// The walk below selected folders runs on a worker; this thread keeps the
// window answering, and a cancel stops the walk.
bool CommandInvocation::NamesPass(const std::vector<CommandItem>& items, CommandInvocationSeam& seam)
{
    std::atomic<bool> cancel{false};
    auto check = CommandNameCheck::Start(items, cancel);
    while (check.wait_for(kPumpInterval) != std::future_status::ready) {
        if (!seam.KeepResponsive())
            cancel = true;
    }
    const std::optional<std::wstring> bad = check.get();
    if (cancel.load())
        return false;
    if (bad) {
        seam.HideProgress();
        seam.ShowNameWarning(*bad);
        return false;
    }
    return true;
}

bool CommandInvocation::GatherPaths(const std::vector<CommandItem>& items, bool resolveLinks,
                                    CommandInvocationSeam& seam, std::vector<std::string>& paths)
{
    const int total = static_cast<int>(items.size()) * 100;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!seam.Progress(items[i].name, static_cast<int>(i) * 100, total))
            return false;
        const std::optional<std::wstring> path = seam.LocalPath(items[i], resolveLinks);
        if (!path)
            return false;
        paths.push_back(WideToAnsi(*path));
    }
    return true;
}

std::int32_t CommandInvocation::Flags(const CommandItem& item)
{
    std::int32_t flags = 0;
    flags |= item.isFile ? CXP_ITEM_FILE : 0;
    flags |= item.hasImageType ? CXP_ITEM_IMAGE_TYPE : 0;
    flags |= item.isFolder ? CXP_ITEM_FOLDER : 0;
    flags |= item.pathValid ? CXP_ITEM_PATH_VALID : 0;
    flags |= item.readOnly ? CXP_ITEM_READ_ONLY : 0;
    return flags;
}

bool CommandInvocation::Invoke(const CCmdExtInfo& command, void* ownerWindow, const std::vector<CommandItem>& selection,
                               void* browser, CommandInvocationSeam& seam)
{
    CX_PlugIn* module = command.module;
    if (module == nullptr)
        return false;
    std::vector<CommandItem> items;
    for (const CommandItem& item : selection) {
        if (!item.unmounted)
            items.push_back(item);
    }
    if (!NamesPass(items, seam))
        return false;

    const CXP_CommandInfo* first = module->Row(0);
    const bool resolveLinks = first == nullptr || (first->flags & CXP_ROW_KEEP_LINKS) == 0;
    std::vector<std::string> paths;
    if (!GatherPaths(items, resolveLinks, seam, paths))
        return false;
    seam.HideProgress();

    std::vector<CXP_CommandItem> records(items.size(), CXP_CommandItem{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        records[i].flags = Flags(items[i]);
        records[i].path = paths[i].c_str();
        records[i].imageType = items[i].imageType;
    }
    CXP_CommandContext context{};
    context.magic = CXP_CONTEXT_MAGIC;
    context.commandIndex = static_cast<std::uint32_t>(command.commandIndex);
    context.itemCount = static_cast<std::uint32_t>(records.size());
    context.items = records.empty() ? nullptr : records.data();
    context.ownerWindow = ownerWindow;
    CommandHostServices::FillServices(context.callbacks);
    CommandHostServices::SetCallingBrowser(browser);

    if (module->Load() != PlugIn::kLoaded)
        return false;
    std::int32_t changed = 0;
    const std::int32_t result = module->InvokeCommand(&context, &changed);
    if (module->UseCount() == 0)
        module->Unload();

    if (result == 0)
        return (changed & 3) != 0;
    if (result != kReportedFailure)
        seam.ShowCommandError(result);
    return false;
}
