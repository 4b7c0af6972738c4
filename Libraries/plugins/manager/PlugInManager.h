#pragma once
// The one object of a host program that knows every plug-in module: a table
// per family, the table of all modules, the per-user settings key
// "Software\Zvk Systems\PlugIns\V2" with its info cache, the folders a scan
// searches, and every lookup that chooses a module. Free of Qt; the windows
// (loading window, settings sheet, crash prompt) reach it through hooks.
//
// Each table has its own lock, held only while the table is copied or
// changed and never two at once; lookups work on copies, so no lock is held
// while a module is called.
#include "common/containers/STable.h"
#include "common/registry/RegistryKey.h"
#include "plugins/host/AM_PlugIn.h"
#include "plugins/host/CX_PlugIn.h"
#include "plugins/host/DC_PlugIn.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/host/IE_PlugIn.h"
#include "plugins/host/PX_PlugIn.h"
#include "plugins/manager/PlugInHostInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

inline constexpr wchar_t kPlugInSettingsKey[] = L"Software\\Zvk Systems\\PlugIns\\V2";

// Family bits of scans, registrations and saves.
enum PlugInFamilyBit : std::int32_t {
    kFamilyArchive = 1,
    kFamilyDevice = 2,
    kFamilyDecoder = 4,
    kFamilyEncoder = 8,
    kFamilyCommand = 16,
    kFamilyPane = 32,
    kFamilyAll = -1,
};

// Options of PlugInManager::BuildSaveFilter.
enum SaveFilterOption : std::uint32_t {
    kSaveFilterDng = 2,
    kSaveFilterRawModule = 4,
    kSaveFilterLayered = 16,
};

class PlugInManager {
public:
    using FileFilter = bool (*)(const wchar_t* fileName);

    // `programPlugInFolder` is the only folder Init adds to the folder set:
    // "PlugIns" beside the running executable unless a test names another.
    PlugInManager();
    explicit PlugInManager(std::wstring programPlugInFolder);
    ~PlugInManager();
    PlugInManager(const PlugInManager&) = delete;
    PlugInManager& operator=(const PlugInManager&) = delete;

    // --- settings, folders and start-up ---
    // Opens the settings key and the info-cache keys, reads the switches,
    // fills the host block every module receives, reads the configured
    // plug-in folder and adds the program's plug-in folder. It also points
    // crash handling's "save the module states" at this manager.
    void Init(const PlugInHostInfo& info);
    // Adds an existing folder (full path under 260 characters) to the set a
    // scan searches. The path keeps its case; its lower-case form only keys
    // the set.
    void AddFolder(const std::wstring& folder);
    std::vector<std::wstring> Folders() const;
    void SetFileFilter(FileFilter filter) { filter_ = filter; }
    void SetHandleExceptions(bool handle);
    void EnableSilentQuarantine();
    void DisableSilentQuarantine();
    bool IsSilentQuarantine() const;
    bool IsIgnoreFileExtension() const;
    void SetIgnoreFileExtension(bool ignore);
    // Writes the switch (one byte); the settings sheet calls it when it was
    // confirmed with a changed value.
    void WriteIgnoreFileExtension();
    // Encoders registered after this list the layered format ("ZVKC").
    void SetLayeredFormatAllowed(bool allowed) { layeredFormat_ = allowed; }
    // The folder named by "PIFolderV2", always with a trailing "/"; shown and
    // edited by the settings pages, never searched.
    std::wstring ConfiguredFolder() const;
    // Stores the folder and writes "PIFolderV2".
    void SetConfiguredFolder(const std::wstring& folder);
    HINSTANCE ResourceModule() const { return resourceModule_; }

    // The loading window: shown through the hook (not while quiet) before a
    // module is loaded for registration; closed once a scan is over.
    void SetLoadProgressHooks(std::function<void(const PlugIn&)> show, std::function<void()> close);
    void ShowLoadProgress(const PlugIn& module);
    void CloseLoadProgress();

    // Releases keys, locks and every module object; safe to call twice.
    void Shutdown();

    // --- scan, registration and the info cache ---
    // Registers every "*.zpm" file (any case) of the folder set; the number
    // of module objects added.
    int Scan(std::int32_t familyMask);
    // 1 when at least one module object was added, else 0. A path must name
    // a "*.zpm" file in a folder of the folder set; a bare file name is
    // looked for there.
    int RegisterFile(std::int32_t familyMask, const std::wstring& pathOrFileName);
    void RenumberModuleOrder();
    void SaveModuleStates(std::int32_t familyMask);
    // Pairs (superseded, superseding), ended by a pair whose first name is
    // empty.
    void DisableSupersededModules(const std::pair<const wchar_t*, const wchar_t*>* pairs);

    void AddArchiveModule(AM_PlugIn* module);
    void AddCommandModule(CX_PlugIn* module);
    void AddDeviceModule(DC_PlugIn* module);
    void AddDecoderModule(ID_PlugIn* module);
    void AddEncoderModule(IE_PlugIn* module);
    void AddPaneModule(PX_PlugIn* module);

    // Working copies in module order (the all-modules copy in registration
    // order); each empties its target first and never owns the modules.
    void CopyArchiveModules(Table<AM_PlugIn>& target) const;
    void CopyCommandModules(Table<CX_PlugIn>& target) const;
    void CopyDeviceModules(Table<DC_PlugIn>& target) const;
    void CopyDecoderModules(Table<ID_PlugIn>& target) const;
    void CopyEncoderModules(Table<IE_PlugIn>& target) const;
    void CopyPaneModules(Table<PX_PlugIn>& target) const;
    void CopyAllModules(Table<PlugIn>& target) const;
    // Re-sorts the archive, device, decoder and encoder tables by module
    // order (after the settings pages moved modules).
    void SortFamilyTables();

    // --- choosing decoders and encoders ---
    // The decoder that opened the image, or null. A named file is one of its
    // own on disk; an image in memory is probed by every loaded decoder.
    ID_PlugIn* FindDecoder(const IDP_OpenInfo& request, ID_PlugIn* preferred, void** handle, bool namedFile);
    ID_PlugIn* FindDecoderByFormatCode(std::uint32_t formatCode, int* row = nullptr) const;
    ID_PlugIn* FindDecoderByExtension(const std::wstring& extension, int* row = nullptr) const;
    std::uint32_t GetFormatCodeForPath(const std::wstring& path) const;
    std::uint32_t GetFormatCodeForExtension(const std::wstring& extension) const;
    bool GetDecoderFormatName(std::wstring& text, std::uint32_t formatCode, bool description) const;
    std::int32_t GetDecoderFormatColor(std::uint32_t formatCode) const;
    bool IsDecodableFile(const std::wstring& path) const;
    bool IsDecodableExtension(const std::wstring& extension) const;
    IE_PlugIn* FindEncoderByFormatCode(std::uint32_t formatCode, int* row = nullptr);
    IE_PlugIn* FindEncoder(const std::wstring& nameOrExtension, int* row = nullptr);
    bool FindEncoderExtension(std::uint32_t formatCode, std::wstring& extension) const;
    void ListEncoders(Table<IE_PlugIn>& target, bool includeAll) const;
    int LoadModulesByName(const std::wstring& fileName);
    bool GetRawDecoderFolder(std::wstring& folder) const;

    // A decoder's viewing window: -14 when none of the module's format rows
    // offers one, else the module's answer (-4 without the entry).
    std::int32_t CreateView(ID_PlugIn* module, IDP_ViewRecord* view);
    // The same rule; 1 when the module took the message.
    std::int32_t PreTranslateMessage(ID_PlugIn* module, void* window, void* message);

    // --- archive and command lookups, filters and error texts ---
    AM_PlugIn* FindArchiveHandler(const std::wstring& extension, int* row = nullptr) const;
    // The archive open request and the ANSI path it holds (null: none).
    AM_PlugIn* FindArchiveHandlerForFile(void* request, const char* path);
    bool IsArchiveFile(const std::wstring& path) const;
    bool IsArchiveExtension(const std::wstring& extension) const;
    CX_PlugIn* FindCommandPlugIn(const std::wstring& fileName) const;
    // The number of characters written before the final zero.
    int BuildOpenFilter(HINSTANCE resourceModule, wchar_t* buffer, int capacity, bool perFormat) const;
    // The index of the entry to preselect.
    int BuildSaveFilter(wchar_t* buffer, int capacity, std::uint32_t formatCode, std::uint32_t options) const;
    // 0 with the text; -1 (decoder, encoder), -10 (archive) or -3 (command)
    // when the resource module lacks it.
    int GetDecoderErrorText(HINSTANCE resourceModule, ID_PlugIn* module, std::int32_t code, wchar_t* buffer,
                            int capacity) const;
    int GetEncoderErrorText(HINSTANCE resourceModule, IE_PlugIn* module, std::int32_t code, wchar_t* buffer,
                            int capacity) const;
    int GetArchiveErrorText(HINSTANCE resourceModule, AM_PlugIn* module, std::int32_t code, wchar_t* buffer,
                            int capacity) const;
    int GetCommandModuleErrorText(HINSTANCE resourceModule, std::int32_t code, wchar_t* buffer, int capacity) const;

    // The settings key and a family's info-cache key (by family bit).
    CRegistryKey& SettingsKey() { return settingsKey_; }
    CRegistryKey* InfoCacheKey(std::int32_t familyBit);

private:
    template <class Module>
    struct Family {
        STable<Module, Module*> table{32};
        mutable std::mutex lock;
        Family() { table.SetOwnsElements(TRUE); }
    };

    template <class Module>
    void AddToFamily(Family<Module>& family, Module* module);
    template <class Module>
    static void CopyFamily(const Family<Module>& family, Table<Module>& target)
    {
        target.SetOwnsElements(FALSE);
        target.RemoveAll();
        std::lock_guard<std::mutex> guard(family.lock);
        for (int i = 0; i < family.table.GetCount(); ++i)
            target.Add(family.table.GetAt(i));
    }
    template <class Module>
    void SaveFamily(const Family<Module>& family, std::int32_t familyBit);

    // The scan's map from lower-case file name to full path, over the folder
    // set (or over one folder with one name when `onlyName` is given).
    std::map<std::wstring, std::wstring> FindModuleFiles(const std::wstring* onlyName) const;
    // A "*.zpm" file directly inside a folder of the folder set.
    bool IsInFolderSet(const std::wstring& path) const;
    template <class Module>
    bool IsRegistered(const Family<Module>& family, const std::wstring& fileName) const;
    bool TryDecoder(ID_PlugIn* decoder, const IDP_OpenInfo& request, void** handle);
    void SetConfiguredFolderText(const std::wstring& folder);
    int ErrorText(HINSTANCE resourceModule, PlugIn* module, std::int32_t code, const UINT* ids, int failure,
                  wchar_t* buffer, int capacity) const;

    std::wstring programPlugInFolder_;
    Family<AM_PlugIn> archives_;
    Family<CX_PlugIn> commands_;
    Family<DC_PlugIn> devices_;
    Family<ID_PlugIn> decoders_;
    Family<IE_PlugIn> encoders_;
    Family<PX_PlugIn> panes_;
    Table<PlugIn> all_{32};
    mutable std::mutex allLock_;

    CRegistryKey settingsKey_;
    std::unique_ptr<CRegistryKey> cacheKeys_[6];  // AMP, CXP, DCP, IDP, IEP, PXP
    CRegistryKey generalKey_;
    // The keys serve one thread at a time, and crash handling saves the
    // module states from whichever thread a module failed on. Never held
    // while a module is loaded or called.
    std::mutex keyLock_;
    bool keysOpen_ = false;
    HINSTANCE resourceModule_ = nullptr;
    std::uint32_t readOnlyInfoCache_ = 0;
    bool layeredFormat_ = false;
    FileFilter filter_ = nullptr;
    // Lower-case full path -> the path as given.
    std::map<std::wstring, std::wstring> folders_;
    mutable std::mutex folderLock_;
    std::wstring configuredFolder_;
    std::function<void(const PlugIn&)> showLoadProgress_;
    std::function<void()> closeLoadProgress_;
};

// Positive when the first module file's version is newer, negative when
// older; a file without version information is older than one with.
int CompareModuleVersions(const std::wstring& newPath, const std::wstring& oldPath);
// The archive module in the version that must not be used.
bool IsOutdatedArchiveModule(const std::wstring& path);
// The RAW decoder and DNG encoder modules, by file name.
bool IsRawDecoderPlugIn(const PlugIn* module);
bool IsDngEncoderPlugIn(const PlugIn* module);
bool IsMediaDecoderPlugIn(const PlugIn* module);
