#include "app/options/COptions.h"

#include "app/options/CAcquireOptions.h"
#include "app/options/CBrowserOptions.h"
#include "app/options/CBurnBasketOptions.h"
#include "app/options/CCalendarViewOptions.h"
#include "app/options/CCategoryTreeOptions.h"
#include "app/options/CColorMgtOptions.h"
#include "app/options/CCompareOptions.h"
#include "app/options/CCrawlerOptions.h"
#include "app/options/CDevelopModeOptions.h"
#include "app/options/CDisplayOptions.h"
#include "app/options/CEditModeOptions.h"
#include "app/options/CFileCacheOptions.h"
#include "app/options/CFileListOptions.h"
#include "app/options/CFileOperationOptions.h"
#include "app/options/CFolderTreeOptions.h"
#include "app/options/CGenericOptions.h"
#include "app/options/CGlintbarOptions.h"
#include "app/options/CMediaOptions.h"
#include "app/options/CMoveCopyOptions.h"
#include "app/options/COnlineFileListOptions.h"
#include "app/options/COnlineOptions.h"
#include "app/options/COnlineThumbnailOptions.h"
#include "app/options/CPhotosOptions.h"
#include "app/options/CPropertiesOptions.h"
#include "app/options/CScannerOptions.h"
#include "app/options/CSearchOptions.h"
#include "app/options/CThumbnailOptions.h"
#include "app/options/CViewerOptions.h"

namespace {

// How ResetAll makes a group: through its accessor, like any other caller.
using MakeFunction = void (*)(COptions& store);

struct SlotMaker {
    OptionGroupSlot slot;
    MakeFunction make;
};

constexpr SlotMaker kSlotMakers[kOptionGroupCount] = {
    {OptionGroupSlot::FileList, [](COptions& o) { o.GetFileListOptions(); }},
    {OptionGroupSlot::BurnBasket, [](COptions& o) { o.GetBurnBasketOptions(); }},
    {OptionGroupSlot::Viewer, [](COptions& o) { o.GetViewerOptions(); }},
    {OptionGroupSlot::EditMode, [](COptions& o) { o.GetEditModeOptions(); }},
    {OptionGroupSlot::DevelopMode, [](COptions& o) { o.GetDevelopModeOptions(); }},
    {OptionGroupSlot::Generic, [](COptions& o) { o.GetGenericOptions(); }},
    {OptionGroupSlot::Display, [](COptions& o) { o.GetDisplayOptions(); }},
    {OptionGroupSlot::FolderTree, [](COptions& o) { o.GetFolderTreeOptions(); }},
    {OptionGroupSlot::CategoryTree, [](COptions& o) { o.GetCategoryTreeOptions(); }},
    {OptionGroupSlot::CalendarView, [](COptions& o) { o.GetCalendarViewOptions(); }},
    {OptionGroupSlot::MoveCopy, [](COptions& o) { o.GetMoveCopyOptions(); }},
    {OptionGroupSlot::FileOperation, [](COptions& o) { o.GetFileOperationOptions(); }},
    {OptionGroupSlot::Browser, [](COptions& o) { o.GetBrowserOptions(); }},
    {OptionGroupSlot::Thumbnail, [](COptions& o) { o.GetThumbnailOptions(); }},
    {OptionGroupSlot::Scanner, [](COptions& o) { o.GetScannerOptions(); }},
    {OptionGroupSlot::Search, [](COptions& o) { o.GetSearchOptions(); }},
    {OptionGroupSlot::Acquire, [](COptions& o) { o.GetAcquireOptions(); }},
    {OptionGroupSlot::FileCache, [](COptions& o) { o.GetFileCacheOptions(); }},
    {OptionGroupSlot::ColorMgt, [](COptions& o) { o.GetColorMgtOptions(); }},
    {OptionGroupSlot::Properties, [](COptions& o) { o.GetPropertiesOptions(); }},
    {OptionGroupSlot::Compare, [](COptions& o) { o.GetCompareOptions(); }},
    {OptionGroupSlot::RawFileList, [](COptions& o) { o.GetRawFileListOptions(); }},
    {OptionGroupSlot::OnlineFileList, [](COptions& o) { o.GetOnlineFileListOptions(); }},
    {OptionGroupSlot::OnlineThumbnail, [](COptions& o) { o.GetOnlineThumbnailOptions(); }},
    {OptionGroupSlot::Online, [](COptions& o) { o.GetOnlineOptions(); }},
    {OptionGroupSlot::Media, [](COptions& o) { o.GetMediaOptions(); }},
    {OptionGroupSlot::Crawler, [](COptions& o) { o.GetCrawlerOptions(); }},
    {OptionGroupSlot::Glintbar, [](COptions& o) { o.GetGlintbarOptions(); }},
    {OptionGroupSlot::Photos, [](COptions& o) { o.GetPhotosOptions(); }},
};

constexpr bool MakersFollowSlots()
{
    for (int i = 0; i < kOptionGroupCount; ++i) {
        if (SlotIndex(kSlotMakers[i].slot) != i)
            return false;
    }
    return true;
}
static_assert(MakersFollowSlots(), "the makers are indexed by slot");

}  // namespace

COptions::COptions(const wchar_t* keyPath) : m_keyPath(keyPath ? keyPath : L"") {}

COptions::~COptions()
{
    // Groups first (those that save when deleted write now), holders after:
    // a group's destructor never uses another group of the store.
    for (Slot& slot : m_slots) {
        delete slot.group;
        slot.group = nullptr;
    }
    for (Slot& slot : m_slots)
        slot.holder.Release();
}

bool COptions::HasGroup(OptionGroupSlot slot) const { return m_slots[SlotIndex(slot)].group != nullptr; }

std::wstring COptions::SubKeyPath(const wchar_t* subKey) const { return m_keyPath + subKey; }

template <class Group, class Make>
CLockedRef<Group> COptions::Obtain(OptionGroupSlot slot, Make make)
{
    Slot& entry = m_slots[SlotIndex(slot)];
    if (!entry.group) {
        Group* group = make();
        CLockedRef<Group> holder(group);
        entry.group = group;
        entry.holder = holder;
    }
    return CLockedRef<Group>::Share(entry.holder);
}

void COptions::MakeGroup(OptionGroupSlot slot) { kSlotMakers[SlotIndex(slot)].make(*this); }

void COptions::SaveAll()
{
    for (OptionGroupSlot slotId : kSaveAllOrder) {
        Slot& slot = m_slots[SlotIndex(slotId)];
        if (!slot.group)
            continue;
        // The guard takes the lock only; the store's own holder keeps the
        // block alive.
        CLockedRefGuard<void> guard(slot.holder);
        guard.Get();
        slot.group->Save();
    }
}

void COptions::ResetAll()
{
    for (OptionGroupSlot slotId : kResetAllOrder) {
        MakeGroup(slotId);
        Slot& slot = m_slots[SlotIndex(slotId)];
        CLockedRefBase reference = slot.holder;
        CLockedRefGuard<void> guard(reference);
        guard.Get();
        slot.group->Reset();
    }
}

CLockedRef<CFileListOptions> COptions::GetFileListOptions()
{
    return Obtain<CFileListOptions>(OptionGroupSlot::FileList,
                                    [this] { return new CFileListOptions(m_keyPath.c_str()); });
}

CLockedRef<CBurnBasketOptions> COptions::GetBurnBasketOptions()
{
    return Obtain<CBurnBasketOptions>(OptionGroupSlot::BurnBasket, [this] {
        return new CBurnBasketOptions(SubKeyPath(L"\\BurnBasket").c_str());
    });
}

CLockedRef<CViewerOptions> COptions::GetViewerOptions()
{
    return Obtain<CViewerOptions>(OptionGroupSlot::Viewer, [this] { return new CViewerOptions(m_keyPath.c_str()); });
}

CLockedRef<CEditModeOptions> COptions::GetEditModeOptions()
{
    return Obtain<CEditModeOptions>(OptionGroupSlot::EditMode,
                                    [this] { return new CEditModeOptions(m_keyPath.c_str()); });
}

CLockedRef<CDevelopModeOptions> COptions::GetDevelopModeOptions()
{
    return Obtain<CDevelopModeOptions>(OptionGroupSlot::DevelopMode,
                                       [this] { return new CDevelopModeOptions(m_keyPath.c_str()); });
}

CLockedRef<CGenericOptions> COptions::GetGenericOptions()
{
    return Obtain<CGenericOptions>(OptionGroupSlot::Generic,
                                   [this] { return new CGenericOptions(m_keyPath.c_str()); });
}

CLockedRef<CDisplayOptions> COptions::GetDisplayOptions()
{
    return Obtain<CDisplayOptions>(OptionGroupSlot::Display,
                                   [this] { return new CDisplayOptions(m_keyPath.c_str()); });
}

CLockedRef<CFolderTreeOptions> COptions::GetFolderTreeOptions()
{
    return Obtain<CFolderTreeOptions>(OptionGroupSlot::FolderTree,
                                      [this] { return new CFolderTreeOptions(m_keyPath.c_str()); });
}

CLockedRef<CCategoryTreeOptions> COptions::GetCategoryTreeOptions()
{
    return Obtain<CCategoryTreeOptions>(OptionGroupSlot::CategoryTree,
                                        [this] { return new CCategoryTreeOptions(m_keyPath.c_str()); });
}

CLockedRef<CCalendarViewOptions> COptions::GetCalendarViewOptions()
{
    return Obtain<CCalendarViewOptions>(OptionGroupSlot::CalendarView,
                                        [this] { return new CCalendarViewOptions(m_keyPath.c_str()); });
}

CLockedRef<CMoveCopyOptions> COptions::GetMoveCopyOptions()
{
    return Obtain<CMoveCopyOptions>(OptionGroupSlot::MoveCopy,
                                    [this] { return new CMoveCopyOptions(m_keyPath.c_str()); });
}

CLockedRef<CFileOperationOptions> COptions::GetFileOperationOptions()
{
    return Obtain<CFileOperationOptions>(OptionGroupSlot::FileOperation,
                                         [this] { return new CFileOperationOptions(m_keyPath.c_str()); });
}

CLockedRef<CBrowserOptions> COptions::GetBrowserOptions()
{
    return Obtain<CBrowserOptions>(OptionGroupSlot::Browser,
                                   [this] { return new CBrowserOptions(m_keyPath.c_str()); });
}

CLockedRef<CThumbnailOptions> COptions::GetThumbnailOptions()
{
    return Obtain<CThumbnailOptions>(OptionGroupSlot::Thumbnail,
                                     [this] { return new CThumbnailOptions(m_keyPath.c_str()); });
}

CLockedRef<CScannerOptions> COptions::GetScannerOptions()
{
    return Obtain<CScannerOptions>(OptionGroupSlot::Scanner,
                                   [this] { return new CScannerOptions(m_keyPath.c_str()); });
}

CLockedRef<CSearchOptions> COptions::GetSearchOptions()
{
    return Obtain<CSearchOptions>(OptionGroupSlot::Search, [this] { return new CSearchOptions(m_keyPath.c_str()); });
}

CLockedRef<CAcquireOptions> COptions::GetAcquireOptions()
{
    return Obtain<CAcquireOptions>(OptionGroupSlot::Acquire,
                                   [this] { return new CAcquireOptions(m_keyPath.c_str()); });
}

CLockedRef<CFileCacheOptions> COptions::GetFileCacheOptions()
{
    return Obtain<CFileCacheOptions>(OptionGroupSlot::FileCache,
                                     [this] { return new CFileCacheOptions(m_keyPath.c_str()); });
}

CLockedRef<CColorMgtOptions> COptions::GetColorMgtOptions()
{
    return Obtain<CColorMgtOptions>(OptionGroupSlot::ColorMgt,
                                    [this] { return new CColorMgtOptions(m_keyPath.c_str()); });
}

CLockedRef<CPropertiesOptions> COptions::GetPropertiesOptions()
{
    return Obtain<CPropertiesOptions>(OptionGroupSlot::Properties,
                                      [this] { return new CPropertiesOptions(m_keyPath.c_str()); });
}

CLockedRef<CCompareOptions> COptions::GetCompareOptions()
{
    return Obtain<CCompareOptions>(OptionGroupSlot::Compare,
                                   [this] { return new CCompareOptions(m_keyPath.c_str()); });
}

CLockedRef<CFileListOptions> COptions::GetRawFileListOptions()
{
    return Obtain<CFileListOptions>(OptionGroupSlot::RawFileList, [this] {
        return new CFileListOptions(SubKeyPath(L"\\RawProcess").c_str());
    });
}

CLockedRef<COnlineFileListOptions> COptions::GetOnlineFileListOptions()
{
    return Obtain<COnlineFileListOptions>(OptionGroupSlot::OnlineFileList, [this] {
        return new COnlineFileListOptions(m_keyPath.c_str(), GetFileListOptions());
    });
}

CLockedRef<COnlineThumbnailOptions> COptions::GetOnlineThumbnailOptions()
{
    return Obtain<COnlineThumbnailOptions>(OptionGroupSlot::OnlineThumbnail, [this] {
        return new COnlineThumbnailOptions(m_keyPath.c_str(), GetThumbnailOptions());
    });
}

CLockedRef<COnlineOptions> COptions::GetOnlineOptions()
{
    return Obtain<COnlineOptions>(OptionGroupSlot::Online, [this] { return new COnlineOptions(m_keyPath.c_str()); });
}

CLockedRef<CMediaOptions> COptions::GetMediaOptions()
{
    return Obtain<CMediaOptions>(OptionGroupSlot::Media, [this] { return new CMediaOptions(m_keyPath.c_str()); });
}

CLockedRef<CCrawlerOptions> COptions::GetCrawlerOptions()
{
    return Obtain<CCrawlerOptions>(OptionGroupSlot::Crawler,
                                   [this] { return new CCrawlerOptions(m_keyPath.c_str()); });
}

CLockedRef<CGlintbarOptions> COptions::GetGlintbarOptions()
{
    return Obtain<CGlintbarOptions>(OptionGroupSlot::Glintbar, [] { return new CGlintbarOptions(); });
}

CLockedRef<CPhotosOptions> COptions::GetPhotosOptions()
{
    return Obtain<CPhotosOptions>(OptionGroupSlot::Photos, [this] { return new CPhotosOptions(m_keyPath.c_str()); });
}
