#include "plugins/commands/CommandHostServices.h"

#include "platform/CodePages.h"

#include <cstring>
#include <mutex>

namespace {

// A path from a module is read up to this many bytes.
constexpr std::size_t kMaxPathBytes = 32768;

struct ServiceState {
    std::mutex lock;
    CommandHostServices::FactsSource source;
    void* browser = nullptr;
};

ServiceState& State()
{
    static ServiceState state;
    return state;
}

std::optional<CommandImageFacts> Facts(const char* path, std::int32_t page)
{
    if (path == nullptr)
        return std::nullopt;
    const std::size_t length = strnlen(path, kMaxPathBytes);
    if (length == 0 || length == kMaxPathBytes)
        return std::nullopt;
    CommandHostServices::FactsSource source;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        source = State().source;
    }
    if (!source)
        return std::nullopt;
    return source(AnsiToWide(std::string_view(path, length)), page);
}

}  // namespace

void CommandHostServices::SetFactsSource(FactsSource source)
{
    std::lock_guard<std::mutex> hold(State().lock);
    State().source = std::move(source);
}

void CommandHostServices::SetCallingBrowser(void* browser)
{
    std::lock_guard<std::mutex> hold(State().lock);
    State().browser = browser;
}

void* CommandHostServices::CallingBrowser()
{
    std::lock_guard<std::mutex> hold(State().lock);
    return State().browser;
}

void CommandHostServices::FillServices(void* (&slots)[CXP_SERVICE_COUNT])
{
    std::memset(slots, 0, sizeof(slots));
    slots[CXP_SERVICE_ITEM_IMAGE_INFO] = reinterpret_cast<void*>(&GetItemImageInfo);
    slots[CXP_SERVICE_ITEM_PAGE_INFO] = reinterpret_cast<void*>(&GetItemPageInfo);
    slots[CXP_SERVICE_IMAGE_INFO] = reinterpret_cast<void*>(&GetImageInfo);
    slots[CXP_SERVICE_PAGE_INFO] = reinterpret_cast<void*>(&GetPageInfo);
}

std::int32_t CommandHostServices::GetImageInfo(const char* path, CXP_ImageInfo* info)
{
    const std::optional<CommandImageFacts> facts = info ? Facts(path, -1) : std::nullopt;
    if (!facts)
        return kNoImageInfo;
    *info = CXP_ImageInfo{0,
                          facts->width,
                          facts->height,
                          facts->formatCode,
                          facts->bitsPerPixel,
                          facts->bitsPerChannel,
                          facts->pageCount};
    return 0;
}

std::int32_t CommandHostServices::GetPageInfo(const char* path, std::int32_t page, CXP_PageInfo* info)
{
    if (info == nullptr || page < 0)
        return kNoPageInfo;
    const std::optional<CommandImageFacts> facts = Facts(path, page);
    if (!facts)
        return kNoPageInfo;
    *info = CXP_PageInfo{0, facts->width, facts->height, facts->bitsPerPixel, facts->bitsPerChannel};
    return 0;
}

std::int32_t CommandHostServices::GetItemImageInfo(const CXP_CommandItem* item, CXP_ImageInfo* info)
{
    return GetImageInfo(item ? item->path : nullptr, info);
}

std::int32_t CommandHostServices::GetItemPageInfo(const CXP_CommandItem* item, std::int32_t page, CXP_PageInfo* info)
{
    return GetPageInfo(item ? item->path : nullptr, page, info);
}
