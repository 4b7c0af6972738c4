#pragma once
// The store of the option groups one window group needs.
//
// Each group is made and loaded the first time its accessor is called, and
// handed out through a CLockedRef that carries the group's lock. The store
// owns its groups: a group lives exactly as long as its store, whatever the
// holders do. Changes stay in memory until SaveAll, a group's own Save, or
// (for the groups that save when deleted) the store's deletion.
//
// The store has no lock of its own: its accessors, SaveAll, ResetAll and its
// destructor must not run at the same time on different threads. Each group
// is used from any thread through a guard on its holder.
#include "app/options/CLockedRef.h"
#include "app/options/OptionGroupSlot.h"

#include <string>

class COptionsTemplate;
class CFileListOptions;
class CBurnBasketOptions;
class CViewerOptions;
class CEditModeOptions;
class CDevelopModeOptions;
class CGenericOptions;
class CDisplayOptions;
class CFolderTreeOptions;
class CCategoryTreeOptions;
class CCalendarViewOptions;
class CMoveCopyOptions;
class CFileOperationOptions;
class CBrowserOptions;
class CThumbnailOptions;
class CScannerOptions;
class CSearchOptions;
class CAcquireOptions;
class CFileCacheOptions;
class CColorMgtOptions;
class CPropertiesOptions;
class CCompareOptions;
class COnlineFileListOptions;
class COnlineThumbnailOptions;
class COnlineOptions;
class CMediaOptions;
class CCrawlerOptions;
class CGlintbarOptions;
class CPhotosOptions;

class COptions {
public:
    // No registry access yet; every owner in the program passes the per-user
    // product key.
    explicit COptions(const wchar_t* keyPath);
    virtual ~COptions();
    COptions(const COptions&) = delete;
    COptions& operator=(const COptions&) = delete;

    CLockedRef<CFileListOptions> GetFileListOptions();
    CLockedRef<CBurnBasketOptions> GetBurnBasketOptions();
    CLockedRef<CViewerOptions> GetViewerOptions();
    CLockedRef<CEditModeOptions> GetEditModeOptions();
    CLockedRef<CDevelopModeOptions> GetDevelopModeOptions();
    CLockedRef<CGenericOptions> GetGenericOptions();
    CLockedRef<CDisplayOptions> GetDisplayOptions();
    CLockedRef<CFolderTreeOptions> GetFolderTreeOptions();
    CLockedRef<CCategoryTreeOptions> GetCategoryTreeOptions();
    CLockedRef<CCalendarViewOptions> GetCalendarViewOptions();
    CLockedRef<CMoveCopyOptions> GetMoveCopyOptions();
    CLockedRef<CFileOperationOptions> GetFileOperationOptions();
    CLockedRef<CBrowserOptions> GetBrowserOptions();
    CLockedRef<CThumbnailOptions> GetThumbnailOptions();
    CLockedRef<CScannerOptions> GetScannerOptions();
    CLockedRef<CSearchOptions> GetSearchOptions();
    CLockedRef<CAcquireOptions> GetAcquireOptions();
    CLockedRef<CFileCacheOptions> GetFileCacheOptions();
    CLockedRef<CColorMgtOptions> GetColorMgtOptions();
    CLockedRef<CPropertiesOptions> GetPropertiesOptions();
    CLockedRef<CCompareOptions> GetCompareOptions();
    // The file list of the RAW processing pane: the file-list class on its own
    // sub-key "RawProcess".
    CLockedRef<CFileListOptions> GetRawFileListOptions();
    // Also makes the file-list group when it does not exist yet.
    CLockedRef<COnlineFileListOptions> GetOnlineFileListOptions();
    // Also makes the thumbnail group when it does not exist yet.
    CLockedRef<COnlineThumbnailOptions> GetOnlineThumbnailOptions();
    CLockedRef<COnlineOptions> GetOnlineOptions();
    CLockedRef<CMediaOptions> GetMediaOptions();
    CLockedRef<CCrawlerOptions> GetCrawlerOptions();
    CLockedRef<CGlintbarOptions> GetGlintbarOptions();
    CLockedRef<CPhotosOptions> GetPhotosOptions();

    // Saves every group made so far, each under its lock; makes none.
    void SaveAll();
    // Makes (and so loads) and resets every group but the RAW file list and
    // the media group, each under its lock. Writes nothing itself.
    void ResetAll();

    const std::wstring& GetKeyPath() const { return m_keyPath; }
    // Whether the group of a slot has been made.
    bool HasGroup(OptionGroupSlot slot) const;

private:
    struct Slot {
        COptionsTemplate* group = nullptr;
        CLockedRefBase holder;
    };

    // Makes the group with make() when its slot is empty, then shares it.
    template <class Group, class Make>
    CLockedRef<Group> Obtain(OptionGroupSlot slot, Make make);
    void MakeGroup(OptionGroupSlot slot);
    std::wstring SubKeyPath(const wchar_t* subKey) const;

    std::wstring m_keyPath;
    Slot m_slots[kOptionGroupCount];
};
