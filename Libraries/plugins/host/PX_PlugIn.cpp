#include "plugins/host/PX_PlugIn.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr const char* kEntryNames[] = {
    "PXP_Init", "PXP_Free", "PXP_GetPlugInInfo", "PXP_StartPane", "PXP_PreTranslateMessage", "PXP_ShowPlugInDialog",
    "PXP_Help", "PXP_ErrorHandler",
};
static_assert(std::size(kEntryNames) == PX_PlugIn::kEntryCount);
constexpr std::size_t kRequired[] = {PX_PlugIn::kInit, PX_PlugIn::kGetPlugInInfo, PX_PlugIn::kStartPane};
constexpr PlugInFamilyTraits kTraits{kEntryNames, std::size(kEntryNames), kRequired, std::size(kRequired),
                                     -6, -4, -6};

constexpr std::uint32_t kPaneLimit = 4096;
// A pane record must hold its own size and fit one cache block.
constexpr std::uint32_t kPaneMinimumSize = 4;
constexpr std::uint32_t kPaneMaximumSize = 0xFFFF;
constexpr std::size_t kCachedHeadSize = offsetof(PXP_PlugInInfo, panes);

}  // namespace

PX_PlugIn::PX_PlugIn(std::wstring path)
    : PlugIn(std::move(path))
{
}

PX_PlugIn::~PX_PlugIn()
{
    Unload();
    FreePlugInInfo();
}

const PlugInFamilyTraits& PX_PlugIn::Traits() const
{
    return kTraits;
}

void PX_PlugIn::FreePlugInInfo()
{
    panes_.clear();
    info_ = PXP_PlugInInfo{};
    hasInfo_ = false;
}

bool PX_PlugIn::CopyInfo(const PXP_PlugInInfo* info)
{
    info_ = *info;
    info_.size = sizeof(PXP_PlugInInfo);
    info_.displayName[sizeof(info_.displayName) - 1] = 0;
    info_.panes = nullptr;
    if (info->paneCount > kPaneLimit || (info->paneCount > 0 && !info->panes))
        return false;
    for (std::uint32_t i = 0; i < info->paneCount; ++i) {
        const auto* pane = static_cast<const std::uint8_t*>(info->panes[i]);
        if (!pane)
            return false;
        std::uint32_t size = 0;
        std::memcpy(&size, pane, sizeof(size));
        if (size < kPaneMinimumSize || size > kPaneMaximumSize)
            return false;
        panes_.emplace_back(pane, pane + size);
    }
    hasInfo_ = true;
    return true;
}

bool PX_PlugIn::ReadPlugInInfo(const ModuleHold& module)
{
    const PXP_PlugInInfo* info = nullptr;
    if (CallHeld<PI_GetPlugInInfoFn>(module, kGetPlugInInfo, CrashBlame{}, reinterpret_cast<const void**>(&info)) !=
            0 ||
        !info)
        return false;
    bool copied = false;
    auto copy = [&] { copied = CopyInfo(info); };
    return PlugInGuard::Run(copy) == PlugInFault::None && copied;
}

bool PX_PlugIn::WriteInfoBlocks(InfoCacheWriter& writer) const
{
    std::vector<std::uint8_t> head;
    AppendBytes(head, &info_, kCachedHeadSize);
    if (!writer.AddBlock(head))
        return false;
    for (const auto& pane : panes_)
        if (!writer.AddBlock(pane))
            return false;
    return true;
}

bool PX_PlugIn::ReadInfoBlocks(InfoCacheReader& reader)
{
    std::vector<std::uint8_t> block;
    if (!reader.NextBlock(block))
        return false;
    InfoCacheFields head(block);
    head.Read(&info_, kCachedHeadSize);
    info_.displayName[sizeof(info_.displayName) - 1] = 0;
    info_.panes = nullptr;
    if (info_.paneCount > kPaneLimit)
        return false;
    for (std::uint32_t i = 0; i < info_.paneCount; ++i) {
        if (!reader.NextBlock(block))
            return false;
        panes_.push_back(block);
    }
    hasInfo_ = true;
    return true;
}

std::int32_t PX_PlugIn::StartPane(void* request)
{
    return Call<PXP_StartPaneFn>(kStartPane, CrashBlame{}, request);
}

std::int32_t PX_PlugIn::PreTranslateMessage(void* message, std::intptr_t value)
{
    return Call<PXP_PreTranslateMessageFn>(kPreTranslateMessage, CrashBlame{}, message, value);
}
