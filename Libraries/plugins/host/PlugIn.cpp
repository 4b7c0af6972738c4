#include "plugins/host/PlugIn.h"

#include "common/diagnostics/DebugTrace.h"
#include "common/paths/PathHelpers.h"
#include "common/registry/RegistryKey.h"
#include "platform/CodePages.h"
#include "plugins/quarantine/PlugInQuarantineList.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

int CompareNoCase(const std::wstring& a, const std::wstring& b)
{
    const std::size_t count = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        const wint_t x = std::towlower(a[i]);
        const wint_t y = std::towlower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

PlugIn::LoadedModule::~LoadedModule()
{
    if (handle)
        FreeLibrary(handle);
}

PlugIn::PlugIn(std::wstring path)
    : path_(std::move(path))
{
}

PlugIn::~PlugIn()
{
    // Families call Unload in their own destructors, while their Free entry
    // is still known; here only the hold is dropped.
    LetGo();
}

std::wstring PlugIn::FileName() const
{
    return path_.substr(path_.find_last_of(L'/') + 1);
}

void PlugIn::SetEnabled(bool enabled)
{
    if (enabled)
        flags_ |= kEnabled;
    else
        flags_ &= static_cast<std::uint16_t>(~kEnabled);
}

bool PlugIn::IsLoaded() const
{
    return Hold() != nullptr;
}

HMODULE PlugIn::ModuleHandle() const
{
    const ModuleHold module = Hold();
    return module ? module->handle : nullptr;
}

PlugIn::ModuleHold PlugIn::Hold() const
{
    std::lock_guard<std::mutex> guard(holdLock_);
    return module_;
}

bool PlugIn::HasEntry(std::size_t entry)
{
    ModuleHold module = Hold();
    if (!module && IsEnabled() && Load() == kLoaded)
        module = Hold();
    return module && module->entries[entry] != nullptr;
}

PlugIn::LoadResult PlugIn::Load()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (const ModuleHold held = Hold()) {
        if (HasPlugInInfo())
            return kLoaded;
        // Loaded, but the description was let go: read it again.
        if (ReadPlugInInfo(held))
            return kLoaded;
        FreePlugInInfo();
        LetGo();
        return kInfoFailed;
    }

    const std::wstring fileName = FileName();
    DebugTrace(L"PIM: Loading %ls\n", fileName.c_str());
    auto module = std::make_shared<LoadedModule>();
    // Loading runs the module's static constructors, which may fault too.
    bool faulted = false;
    if (HostContext().initBlock.handleExceptions) {
        auto load = [&] { module->handle = LoadLibraryW(path_.c_str()); };
        faulted = PlugInGuard::Run(load) != PlugInFault::None;
    } else {
        module->handle = LoadLibraryW(path_.c_str());
    }
    if (faulted) {
        OnCrash(nullptr);
        return kNotLoadable;
    }
    if (!module->handle) {
        DebugTraceLastError(L"PIM: LoadLibrary failed on %ls", fileName.c_str());
        return kNotLoadable;
    }

    const PlugInFamilyTraits& traits = Traits();
    module->entries.resize(traits.entryCount);
    for (std::size_t i = 0; i < traits.entryCount; ++i)
        module->entries[i] = GetProcAddress(module->handle, traits.entryNames[i]);
    if (!HasRequiredEntries(module->entries))
        return kEntriesMissing;  // the hold releases the module

    loading_ = module;
    struct ClearLoading {
        ModuleHold& slot;
        ~ClearLoading() { slot.reset(); }
    } clearLoading{loading_};

    if (CallHeld<PI_InitFn>(module, kEntryInit, CrashBlame{}, &HostContext().initBlock) != 0)
        return kInitFailed;
    std::uint16_t flags = kInfoValid;
    if (module->entries[DialogEntry()])
        flags |= kHasDialog;
    if (module->entries[HelpEntry()])
        flags |= kHasHelp;
    flags_ |= flags;
    FreePlugInInfo();
    if (!ReadPlugInInfo(module)) {
        FreePlugInInfo();
        return kInfoFailed;
    }
    std::lock_guard<std::mutex> holdGuard(holdLock_);
    module_ = module;
    return kLoaded;
}

bool PlugIn::HasRequiredEntries(const std::vector<FARPROC>& entries) const
{
    const PlugInFamilyTraits& traits = Traits();
    for (std::size_t i = 0; i < traits.requiredCount; ++i)
        if (!entries[traits.required[i]])
            return false;
    return true;
}

void PlugIn::GetText(int column, wchar_t* buffer, int length) const
{
    if (!buffer || length <= 0)
        return;
    std::wstring text;
    if (column == 0) {
        text = FileName();
    } else if (column == 2) {
        text = AnsiToWide(DisplayName());
    } else if (column == 3) {
        for (std::string name : FormatNames()) {
            for (char& letter : name)
                letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            const std::wstring wide = (text.empty() ? L"" : L" ") + AnsiToWide(name);
            if (text.size() + wide.size() >= static_cast<std::size_t>(length))
                break;
            text += wide;
        }
    } else if (column == 4) {
        std::vector<wchar_t> folder(path_.size() + 2, 0);
        GetParentPath(path_.c_str(), folder.data());
        text = folder.data();
    }
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(length) - 1);
    std::wmemcpy(buffer, text.c_str(), copied);
    buffer[copied] = 0;
}

std::int32_t PlugIn::ShowPlugInDialog(void* parentWindow)
{
    return Call<PI_ShowPlugInDialogFn>(DialogEntry(), CrashBlame{}, parentWindow);
}

std::int32_t PlugIn::CallGetError(std::int32_t code, char* text, std::int32_t size)
{
    if (GetErrorEntry() == kNoEntry)
        return Traits().missingCode;
    return Call<PI_GetErrorFn>(GetErrorEntry(), CrashBlame{}, code, text, size);
}

std::int32_t PlugIn::ShowHelp(void* parentWindow, std::int32_t kind, std::uint32_t index)
{
    return Call<PI_HelpFn>(HelpEntry(), CrashBlame{}, parentWindow, kind, index);
}

bool PlugIn::ReloadInfo()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (Load() != kLoaded)
        return false;
    FreePlugInInfo();
    return Load() == kLoaded;
}

void PlugIn::Unload()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    const ModuleHold module = Hold();
    if (!module)
        return;
    // Let go first: a fault inside Free runs crash handling, which unloads
    // again and must find nothing left to free.
    LetGo();
    CallHeld<PI_FreeFn>(module, kEntryFree, CrashBlame{});
}

void PlugIn::LetGo()
{
    std::lock_guard<std::mutex> guard(holdLock_);
    if (module_)
        DebugTrace(L"PIM: Unloading %ls\n", FileName().c_str());
    module_.reset();
}

void PlugIn::OnCrash(const void* handle)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!IsEnabled())
        return;
    std::uint32_t actions = CallErrorHandler();
    PlugInQuarantineList* quarantine = HostContext().quarantine.load();
    if (handle && quarantine &&
        quarantine->QuarantineByHandle(this, reinterpret_cast<std::uintptr_t>(handle), HostContext().silentQuarantine))
        actions = 0;  // the file is blamed, not the module
    ApplyErrorActions(actions);
}

void PlugIn::OnCrashWithPath(const std::wstring& path)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!IsEnabled())
        return;
    std::uint32_t actions = CallErrorHandler();
    PlugInQuarantineList* quarantine = HostContext().quarantine.load();
    if (!path.empty() && quarantine && quarantine->Quarantine(path, HostContext().silentQuarantine))
        actions = 0;
    ApplyErrorActions(actions);
}

std::uint32_t PlugIn::CallErrorHandler()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    ModuleHold module = Hold();
    if (!module)
        module = loading_;
    const auto handler = module ? reinterpret_cast<PI_ErrorHandlerFn>(module->entries[ErrorHandlerEntry()]) : nullptr;
    if (!handler)
        return PI_ACTION_REPORT;
    std::uint32_t quiet = HostContext().initBlock.quiet;
    std::uint32_t actions = PI_ACTION_REPORT;
    auto invoke = [&] { actions = handler(&quiet); };
    if (PlugInGuard::Run(invoke) != PlugInFault::None)
        return PI_ACTION_REPORT;
    return actions;
}

void PlugIn::ApplyErrorActions(std::uint32_t actions)
{
    PlugInHostContext& host = HostContext();
    if (actions & PI_ACTION_REPORT) {
        const std::wstring fileName = FileName();
        if (host.initBlock.quiet || host.silentQuarantine || fileName == L"IDE_ZvkStd.zpm" || !host.showCrashPrompt)
            DebugTrace(L"%hs: the plug-in %ls failed and was stopped\n", host.initBlock.applicationName,
                       fileName.c_str());
        else
            host.showCrashPrompt(*this);
    }
    if (actions & PI_ACTION_DISABLE) {
        SetEnabled(false);
        Unload();
    }
    if (actions & PI_ACTION_DISABLE_FOR_GOOD) {
        SetEnabled(false);
        Unload();
        if (host.saveModuleStates)
            host.saveModuleStates();
    }
}

void PlugIn::SetFileStamp(std::uint32_t size, std::uint64_t time)
{
    fileSize_ = size;
    fileTime_ = time;
}

namespace {

constexpr std::size_t kCacheHeaderSize = 18;

}  // namespace

bool PlugIn::WriteInfoCache(CRegistryKey& familyKey) const
{
    std::vector<std::uint8_t> header;
    const std::uint16_t flags = flags_.load();
    const std::uint16_t version = RecordVersion();
    AppendBytes(header, &orderWord_, 2);
    AppendBytes(header, &flags, 2);
    AppendUint32(header, fileSize_);
    AppendUint32(header, static_cast<std::uint32_t>(fileTime_));
    AppendUint32(header, static_cast<std::uint32_t>(fileTime_ >> 32));
    AppendBytes(header, &version, 2);
    InfoCacheWriter writer;
    writer.AddBlock(header);
    if ((flags & kInfoValid) && (!HasPlugInInfo() || !WriteInfoBlocks(writer)))
        return false;
    const std::vector<std::uint8_t>& bytes = writer.Bytes();
    return familyKey.WriteBinary(path_.c_str(), bytes.data(), static_cast<DWORD>(bytes.size())) == 0;
}

bool PlugIn::ReadInfoCache(const CRegistryKey& familyKey)
{
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(familyKey.ReadData(path_.c_str(), &size));
    if (!data)
        return false;
    InfoCacheReader reader(data.get(), size);
    std::vector<std::uint8_t> block;
    if (!reader.NextBlock(block))
        return false;
    InfoCacheFields header(block);
    std::uint16_t order = 0;
    std::uint16_t flags = 0;
    std::uint16_t version = 0;
    header.Read(&order, 2);
    header.Read(&flags, 2);
    const std::uint32_t fileSize = header.ReadUint32();
    std::uint64_t fileTime = header.ReadUint32();
    fileTime |= static_cast<std::uint64_t>(header.ReadUint32()) << 32;
    header.Read(&version, 2);
    orderWord_ = order;
    if (block.size() < kCacheHeaderSize || fileSize != fileSize_ || fileTime != fileTime_ || version < RecordVersion())
        return false;
    FreePlugInInfo();
    flags_ = flags;
    if (!(flags & kInfoValid))
        return true;  // known not to be a member of the family
    if (!ReadInfoBlocks(reader)) {
        FreePlugInInfo();
        return false;
    }
    return true;
}

bool PlugIn::Precedes(const PlugIn& other) const
{
    if (orderWord_ != other.orderWord_)
        return orderWord_ < other.orderWord_;
    return CompareNoCase(FileName(), other.FileName()) < 0;
}

bool PlugIn::IsSameModule(const PlugIn& other) const
{
    return orderWord_ == other.orderWord_ && CompareNoCase(FileName(), other.FileName()) == 0;
}
