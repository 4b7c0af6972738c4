#include "app/tables/OnlineModeCaches.h"

#include "common/text/CaseFold.h"

int ExtensionIconCache::IconIndexFor(const std::wstring& extension,
                                     const std::function<int(const std::wstring&)>& askShell)
{
    std::wstring key;
    key.reserve(extension.size());
    for (wchar_t c : extension)
        key += FoldCase(c);

    std::lock_guard<std::mutex> guard(lock_);
    const auto found = indexes_.find(key);
    if (found != indexes_.end())
        return found->second;
    const int index = askShell ? askShell(key) : -1;
    indexes_.emplace(key, index);
    return index;
}

std::size_t ExtensionIconCache::Size() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return indexes_.size();
}

ExtensionIconCache& SharedExtensionIconCache()
{
    static ExtensionIconCache cache;
    return cache;
}

bool FileNameColumnIcons::FillOnce(const ScreenDpiValues& dpi, const AddIcon& addIcon)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (filled_)
        return complete_;
    filled_ = true;
    cx_ = dpi.StepX(16);
    cy_ = dpi.StepY(16);
    complete_ = true;
    for (int resource : kIconResources) {
        const int index = addIcon ? addIcon(resource, cx_, cy_) : -1;
        if (index < 0)
            complete_ = false;
        else
            indexes_[resource] = index;
    }
    return complete_;
}

std::optional<int> FileNameColumnIcons::ImageIndexFor(int resource) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = indexes_.find(resource);
    return found == indexes_.end() ? std::nullopt : std::optional<int>(found->second);
}

std::pair<int, int> FileNameColumnIcons::IconSize() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return {cx_, cy_};
}

FileNameColumnIcons& SharedFileNameColumnIcons()
{
    static FileNameColumnIcons icons;
    return icons;
}

void OnlineCommandMap::FillOnce(std::span<const OnlineCommandRow> rows)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (filled_)
        return;
    filled_ = true;
    for (const OnlineCommandRow& row : rows)
        commands_.emplace(row.command, std::make_pair(row.first, row.carriedOut));
}

std::optional<int> OnlineCommandMap::Translate(int command) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = commands_.find(command);
    return found == commands_.end() ? std::nullopt : std::optional<int>(found->second.second);
}

OnlineCommandMap& SharedOnlineCommandMap()
{
    static OnlineCommandMap map;
    return map;
}
