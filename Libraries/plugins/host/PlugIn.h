#pragma once
// One plug-in module in one family, as the host sees it: the module file,
// loading and unloading on demand, the module's self-description copied into
// host memory, and one guarded wrapper per entry point; the only way the
// rest of the program calls into a module.
//
// Loading, unloading and crash handling of one object are serialised by its
// lock. Guarded calls do not take it: several threads call one module at
// once. Each call holds the loaded module it started with, so an unload
// (by crash handling, or by another thread) only lets go of the object's
// hold; the module is unmapped when the last call running in it returns.
#include "platform/Module.h"
#include "plugins/host/InfoCacheBlocks.h"
#include "plugins/host/PlugInGuard.h"
#include "plugins/host/PlugInHostContext.h"
#include "plugins/interface/PlugInCommon.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CRegistryKey;

// What differs between the families besides their records.
struct PlugInFamilyTraits {
    const char* const* entryNames;  // in resolution order
    std::size_t entryCount;
    const std::size_t* required;    // indices into entryNames
    std::size_t requiredCount;
    std::int32_t disabledCode;      // disabled or not loadable
    std::int32_t missingCode;       // entry not exported
    std::int32_t faultCode;         // a fault inside the call
};

// What crash handling is told after a fault inside a call, and the result
// of the call then (0: the family's fault code).
struct CrashBlame {
    const void* handle = nullptr;           // a decoder handle
    const std::wstring* path = nullptr;     // the file an open was for
    std::int32_t faultCode = 0;
};

// The common entries' places in every family's resolution order.
enum CommonEntry : std::size_t {
    kEntryInit = 0,
    kEntryFree = 1,
    kEntryGetPlugInInfo = 2,
};

class PlugIn {
public:
    // Flags word.
    static constexpr std::uint16_t kInfoValid = 1;
    static constexpr std::uint16_t kEnabled = 2;
    static constexpr std::uint16_t kHasDialog = 4;
    static constexpr std::uint16_t kHasHelp = 8;

    // PlugIn::Load results.
    enum LoadResult : std::int32_t {
        kLoaded = 0,
        kNotLoadable = 1,
        kEntriesMissing = 2,
        kInitFailed = 3,
        kInfoFailed = 4,
    };

    explicit PlugIn(std::wstring path);
    virtual ~PlugIn();
    PlugIn(const PlugIn&) = delete;
    PlugIn& operator=(const PlugIn&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring FileName() const;
    std::uint16_t OrderWord() const { return orderWord_; }
    void SetOrderWord(std::uint16_t order) { orderWord_ = order; }
    std::uint16_t Flags() const { return flags_.load(); }
    bool IsEnabled() const { return (flags_.load() & kEnabled) != 0; }
    void SetEnabled(bool enabled);
    bool IsLoaded() const;

    LoadResult Load();
    // The loaded module's handle, null while not loaded. It stays valid only
    // while the module stays loaded: callers look an entry up and call it
    // at once, on the thread that keeps the module loaded.
    HMODULE ModuleHandle() const;
    // Calls the family's Free entry when loaded, then lets go of the module.
    virtual void Unload();

    // Fills a list-view display request: column 0 the module's file name,
    // 2 its display name, 3 (families with format rows) the rows' format
    // names upper-cased and joined with one space, each added only while it
    // fits, 4 the module's folder; other columns nothing. The text is always
    // ended within `length`.
    void GetText(int column, wchar_t* buffer, int length) const;

    // The module's text for one of its result codes (ANSI, ended within
    // `size`); the family's missing-entry code when it has no such entry.
    std::int32_t CallGetError(std::int32_t code, char* text, std::int32_t size);

    // The module's about or options dialog and its help (kind 1 general, 2
    // the row `index`), loading the module first when needed.
    virtual std::int32_t ShowPlugInDialog(void* parentWindow);
    std::int32_t ShowHelp(void* parentWindow, std::int32_t kind, std::uint32_t index);
    // Loads, and when that worked reads the description again from the
    // loaded module (after its settings dialog); true when both worked.
    bool ReloadInfo();

    // Crash handling after a fault inside the module, on the faulting
    // thread: the module's error handler decides, unless a file is blamed
    // (the decoder handle's or the path's file was quarantined).
    void OnCrash(const void* handle);
    void OnCrashWithPath(const std::wstring& path);
    std::uint32_t CallErrorHandler();
    void ApplyErrorActions(std::uint32_t actions);

    // The company named by the module file's version resource (ANSI), or
    // the host's text for an unknown publisher; shown by the plug-in lists.
    const std::string& Publisher() const { return publisher_; }
    void SetPublisher(std::string publisher) { publisher_ = std::move(publisher); }

    // The module file's size and last-write time when it was registered.
    void SetFileStamp(std::uint32_t size, std::uint64_t time);

    // The info-cache record, a value named by the module's path under the
    // family's key: a header (order word, flags word, file size, file time,
    // record version), then, for a member of the family, its info copy.
    bool WriteInfoCache(CRegistryKey& familyKey) const;
    // Takes the cached order word whatever follows; takes the rest only when
    // the file's size and time match and the record is new enough. True
    // when the record was taken.
    bool ReadInfoCache(const CRegistryKey& familyKey);

    // Module order: order word, then file name without regard to case.
    bool Precedes(const PlugIn& other) const;
    bool IsSameModule(const PlugIn& other) const;

protected:
    struct LoadedModule {
        HMODULE handle = nullptr;
        std::vector<FARPROC> entries;
        ~LoadedModule();
    };
    using ModuleHold = std::shared_ptr<const LoadedModule>;

    virtual const PlugInFamilyTraits& Traits() const = 0;
    // The indices of the ErrorHandler, ShowPlugInDialog and Help entries in
    // the family's order.
    virtual std::size_t ErrorHandlerEntry() const = 0;
    virtual std::size_t DialogEntry() const = 0;
    virtual std::size_t HelpEntry() const = 0;
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
    virtual std::size_t GetErrorEntry() const { return kNoEntry; }
    // Step 6 of loading: copy the module's self-description; false fails
    // the load. Runs with the module held but not yet published.
    virtual bool ReadPlugInInfo(const ModuleHold& module) = 0;
    virtual void FreePlugInInfo() = 0;
    virtual bool HasPlugInInfo() const = 0;
    virtual std::uint16_t RecordVersion() const { return 100; }
    // From the info copy; empty without one.
    virtual std::string DisplayName() const = 0;
    virtual std::vector<std::string> FormatNames() const { return {}; }
    // The blocks that follow the header.
    virtual bool WriteInfoBlocks(InfoCacheWriter& writer) const = 0;
    virtual bool ReadInfoBlocks(InfoCacheReader& reader) = 0;
    // The family's required set is exported.
    virtual bool HasRequiredEntries(const std::vector<FARPROC>& entries) const;

    ModuleHold Hold() const;
    // Asks the loaded module for its self-description (GetPlugInInfo) and
    // hands the record to `copy` under the guard, since every pointer in it
    // is the module's word only. False when either fails.
    template <class Copy>
    bool CopyDescription(const ModuleHold& module, Copy copy)
    {
        const void* record = nullptr;
        if (CallHeld<PI_GetPlugInInfoFn>(module, kEntryGetPlugInInfo, CrashBlame{}, &record) != 0 || !record)
            return false;
        bool copied = false;
        auto run = [&] { copied = copy(record); };
        return PlugInGuard::Run(run) == PlugInFault::None && copied;
    }
    // Whether the module exports the entry, loading it first when it is
    // enabled and not loaded.
    bool HasEntry(std::size_t entry);

    // The guarded wrapper of every entry: the family's codes for a disabled
    // or unloadable module, a missing entry and a fault.
    template <class Fn, class... Args>
    std::int32_t Call(std::size_t entry, const CrashBlame& blame, Args... args)
    {
        const PlugInFamilyTraits& traits = Traits();
        if (!IsEnabled())
            return traits.disabledCode;
        ModuleHold module = Hold();
        if (!module) {
            if (Load() != kLoaded)
                return traits.disabledCode;
            module = Hold();
            if (!module)
                return traits.disabledCode;
        }
        return CallHeld<Fn>(module, entry, blame, args...);
    }

    // The same without the enabled and loaded checks (the force flag of
    // Init and GetPlugInInfo while loading).
    template <class Fn, class... Args>
    std::int32_t CallHeld(const ModuleHold& module, std::size_t entry, const CrashBlame& blame, Args... args)
    {
        const Fn fn = reinterpret_cast<Fn>(module->entries[entry]);
        if (!fn)
            return Traits().missingCode;
        if (!HostContext().initBlock.handleExceptions)
            return fn(args...);
        std::int32_t result = 0;
        auto invoke = [&] { result = fn(args...); };
        if (PlugInGuard::Run(invoke) != PlugInFault::None) {
            if (blame.path)
                OnCrashWithPath(*blame.path);
            else
                OnCrash(blame.handle);
            return blame.faultCode != 0 ? blame.faultCode : Traits().faultCode;
        }
        return result;
    }


private:
    void LetGo();

    std::wstring path_;
    std::uint16_t orderWord_ = 0x8000;
    std::atomic<std::uint16_t> flags_{kEnabled};
    std::string publisher_;
    std::uint32_t fileSize_ = 0;
    std::uint64_t fileTime_ = 0;
    mutable std::recursive_mutex lock_;       // loading, unloading, crash handling
    mutable std::mutex holdLock_;             // only around copies of module_
    std::shared_ptr<const LoadedModule> module_;
    // The module being loaded, so that crash handling during Init finds its
    // error handler before the module is published.
    ModuleHold loading_;
};
