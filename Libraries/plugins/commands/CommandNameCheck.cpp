#include "plugins/commands/CommandNameCheck.h"

#include "platform/CodePages.h"

#include <system_error>

namespace {

std::optional<std::wstring> CheckFolder(const std::filesystem::path& folder, int depth, const std::atomic<bool>& cancel)
{
    if (depth > CommandNameCheck::kMaxDepth)
        return std::nullopt;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (cancel.load())
            return std::nullopt;
        const std::wstring name = Utf8ToWide(it->path().filename().string());
        if (!CommandNameCheck::SurvivesCodePage(name))
            return name;
        std::error_code kind;
        if (it->is_symlink(kind) || !it->is_directory(kind))
            continue;
        if (auto inner = CheckFolder(it->path(), depth + 1, cancel))
            return inner;
    }
    return std::nullopt;
}

}  // namespace

bool CommandNameCheck::SurvivesCodePage(const std::wstring& name)
{
    const std::string narrow = WideToAnsi(name);
    if (narrow.find_first_of("*?\"<>|") != std::string::npos)
        return false;
    return AnsiToWide(narrow) == name;
}

std::optional<std::wstring> CommandNameCheck::Run(const std::vector<CommandItem>& items, const std::atomic<bool>& cancel)
{
    for (const CommandItem& item : items) {
        if (cancel.load())
            return std::nullopt;
        if (!SurvivesCodePage(item.name))
            return item.name;
        if (!item.isFolder || item.folderPath.empty())
            continue;
        std::error_code error;
        if (std::filesystem::is_symlink(item.folderPath, error))
            continue;
        if (auto inner = CheckFolder(item.folderPath, 1, cancel))
            return inner;
    }
    return std::nullopt;
}

std::future<std::optional<std::wstring>> CommandNameCheck::Start(const std::vector<CommandItem>& items,
                                                                 const std::atomic<bool>& cancel)
{
    return std::async(std::launch::async, [&items, &cancel] { return Run(items, cancel); });
}
