#include "plugins/manager/PlugInManager.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"
#include "plugins/manager/ModuleNames.h"
#include "plugins/quarantine/PlugInQuarantineListHolder.h"
#include "plugins/tables/PlugInTables.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace {

constexpr std::size_t kMaxFolderChars = 260;
constexpr const wchar_t* kCacheKeyNames[6] = {
    L"InfoCache\\AMP", L"InfoCache\\CXP", L"InfoCache\\DCP", L"InfoCache\\IDP", L"InfoCache\\IEP", L"InfoCache\\PXP",
};

void CopyAnsi(char (&field)[40], const std::wstring& text)
{
    const std::string ansi = WideToAnsi(text);
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, ansi.data(), std::min(ansi.size(), sizeof(field) - 1));
}

// A one-byte binary value; any other length counts as missing.
bool ReadByteValue(const CRegistryKey& key, const wchar_t* name, std::uint8_t& value)
{
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(key.ReadData(name, &size));
    if (!data || size != 1)
        return false;
    value = data[0] != 0 ? 1 : 0;
    return true;
}

// The folder of the shared object that holds the manager, with its "/".
std::wstring ManagerModuleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ManagerModuleFolder), &info) == 0 || !info.dli_fname)
        return zvk::platform::ExecutableFolder().wstring() + L"/";
    const std::filesystem::path file = std::filesystem::absolute(info.dli_fname);
    return file.parent_path().wstring() + L"/";
}

}  // namespace

PlugInManager::PlugInManager()
    : PlugInManager((zvk::platform::ExecutableFolder() / "PlugIns").wstring())
{
}

PlugInManager::PlugInManager(std::wstring programPlugInFolder)
    : programPlugInFolder_(std::move(programPlugInFolder))
{
}

PlugInManager::~PlugInManager()
{
    Shutdown();
}

void PlugInManager::Init(const PlugInHostInfo& info)
{
    readOnlyInfoCache_ = info.readOnlyInfoCache;
    settingsKey_.Open(HKEY_CURRENT_USER, kPlugInSettingsKey);
    for (std::size_t i = 0; i < std::size(cacheKeys_); ++i) {
        cacheKeys_[i] = std::make_unique<CRegistryKey>();
        cacheKeys_[i]->OpenSubKey(settingsKey_, kCacheKeyNames[i]);
    }
    generalKey_.OpenSubKey(settingsKey_, L"InfoCache\\General");
    keysOpen_ = true;

    PlugInHostContext& host = HostContext();
    PlugInInitBlock& block = host.initBlock;
    block = PlugInInitBlock{};
    if (!ReadByteValue(settingsKey_, L"HandleExceptions", block.handleExceptions))
        block.handleExceptions = 1;
    if (!ReadByteValue(settingsKey_, L"IgnoreFileExtension", block.ignoreFileExtension))
        block.ignoreFileExtension = 0;
    CopyAnsi(block.companyName, info.companyName);
    CopyAnsi(block.applicationName, info.applicationName);
    block.blockFlag = info.blockFlag != 0 ? 1 : 0;
    block.quiet = info.quiet;
    resourceModule_ = info.resourceModule;
    host.saveModuleStates = [this] { SaveModuleStates(kFamilyAll); };

    configuredFolder_ = ManagerModuleFolder();
    DWORD size = 0;
    std::unique_ptr<wchar_t[]> stored(settingsKey_.ReadString(L"PIFolderV2", &size));
    if (stored && stored[0] != 0)
        SetConfiguredFolderText(stored.get());  // cut to 260 characters

    AddFolder(programPlugInFolder_);
}

void PlugInManager::SetConfiguredFolderText(const std::wstring& folder)
{
    std::lock_guard<std::mutex> guard(folderLock_);
    configuredFolder_ = folder.substr(0, kMaxFolderChars);
    if (configuredFolder_.empty() || configuredFolder_.back() != L'/')
        configuredFolder_ += L'/';
}

std::wstring PlugInManager::ConfiguredFolder() const
{
    std::lock_guard<std::mutex> guard(folderLock_);
    return configuredFolder_;
}

void PlugInManager::SetConfiguredFolder(const std::wstring& folder)
{
    SetConfiguredFolderText(folder);
    const std::wstring stored = ConfiguredFolder();
    std::lock_guard<std::mutex> guard(keyLock_);
    settingsKey_.WriteString(L"PIFolderV2", stored.c_str());
}

void PlugInManager::AddFolder(const std::wstring& folder)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(folder, error).lexically_normal();
    if (error)
        return;
    std::wstring text = full.wstring();
    while (text.size() > 1 && text.back() == L'/')
        text.pop_back();
    if (text.size() >= kMaxFolderChars || !std::filesystem::is_directory(full, error))
        return;
    std::lock_guard<std::mutex> guard(folderLock_);
    folders_.emplace(LowerCase(text), text);
}

std::vector<std::wstring> PlugInManager::Folders() const
{
    std::lock_guard<std::mutex> guard(folderLock_);
    std::vector<std::wstring> folders;
    for (const auto& [key, folder] : folders_)
        folders.push_back(folder);
    return folders;
}

void PlugInManager::SetHandleExceptions(bool handle)
{
    HostContext().initBlock.handleExceptions = handle ? 1 : 0;
}

void PlugInManager::EnableSilentQuarantine()
{
    HostContext().silentQuarantine = true;
}

void PlugInManager::DisableSilentQuarantine()
{
    HostContext().silentQuarantine = false;
}

bool PlugInManager::IsSilentQuarantine() const
{
    return HostContext().silentQuarantine;
}

bool PlugInManager::IsIgnoreFileExtension() const
{
    return HostContext().initBlock.ignoreFileExtension != 0;
}

void PlugInManager::SetIgnoreFileExtension(bool ignore)
{
    HostContext().initBlock.ignoreFileExtension = ignore ? 1 : 0;
}

void PlugInManager::WriteIgnoreFileExtension()
{
    const BYTE value = HostContext().initBlock.ignoreFileExtension;
    std::lock_guard<std::mutex> guard(keyLock_);
    settingsKey_.WriteBinary(L"IgnoreFileExtension", &value, 1);
}

void PlugInManager::SetLoadProgressHooks(std::function<void(const PlugIn&)> show, std::function<void()> close)
{
    showLoadProgress_ = std::move(show);
    closeLoadProgress_ = std::move(close);
}

void PlugInManager::ShowLoadProgress(const PlugIn& module)
{
    if (HostContext().initBlock.quiet || !showLoadProgress_)
        return;
    showLoadProgress_(module);
}

void PlugInManager::CloseLoadProgress()
{
    if (closeLoadProgress_)
        closeLoadProgress_();
}

void PlugInManager::Shutdown()
{
    CloseLoadProgress();
    std::unique_lock<std::mutex> keyGuard(keyLock_);
    if (keysOpen_) {
        for (auto& key : cacheKeys_) {
            if (key)
                key->Close();
            key.reset();
        }
        generalKey_.Close();
        settingsKey_.Close();
        keysOpen_ = false;
    }
    keyGuard.unlock();
    // Crash handling must not reach a manager that is going away.
    HostContext().saveModuleStates = nullptr;
    {
        std::lock_guard<std::mutex> guard(allLock_);
        all_.RemoveAll();
    }
    auto clear = [](auto& family) {
        std::lock_guard<std::mutex> guard(family.lock);
        family.table.RemoveAll();
    };
    clear(archives_);
    clear(commands_);
    clear(devices_);
    clear(encoders_);
    clear(decoders_);
    clear(panes_);
}

CRegistryKey* PlugInManager::InfoCacheKey(std::int32_t familyBit)
{
    int index = -1;
    switch (familyBit) {
    case kFamilyArchive: index = 0; break;
    case kFamilyCommand: index = 1; break;
    case kFamilyDevice: index = 2; break;
    case kFamilyDecoder: index = 3; break;
    case kFamilyEncoder: index = 4; break;
    case kFamilyPane: index = 5; break;
    default: return nullptr;
    }
    return cacheKeys_[index].get();
}

template <class Module>
void PlugInManager::AddToFamily(Family<Module>& family, Module* module)
{
    {
        std::lock_guard<std::mutex> guard(allLock_);
        all_.Add(module);
    }
    std::lock_guard<std::mutex> guard(family.lock);
    AddInModuleOrder(family.table, module);
}

void PlugInManager::AddArchiveModule(AM_PlugIn* module) { AddToFamily(archives_, module); }
void PlugInManager::AddCommandModule(CX_PlugIn* module) { AddToFamily(commands_, module); }
void PlugInManager::AddDeviceModule(DC_PlugIn* module) { AddToFamily(devices_, module); }
void PlugInManager::AddDecoderModule(ID_PlugIn* module) { AddToFamily(decoders_, module); }
void PlugInManager::AddEncoderModule(IE_PlugIn* module) { AddToFamily(encoders_, module); }
void PlugInManager::AddPaneModule(PX_PlugIn* module) { AddToFamily(panes_, module); }

void PlugInManager::CopyArchiveModules(Table<AM_PlugIn>& target) const { CopyFamily(archives_, target); }
void PlugInManager::CopyCommandModules(Table<CX_PlugIn>& target) const { CopyFamily(commands_, target); }
void PlugInManager::CopyDeviceModules(Table<DC_PlugIn>& target) const { CopyFamily(devices_, target); }
void PlugInManager::CopyDecoderModules(Table<ID_PlugIn>& target) const { CopyFamily(decoders_, target); }
void PlugInManager::CopyEncoderModules(Table<IE_PlugIn>& target) const { CopyFamily(encoders_, target); }
void PlugInManager::CopyPaneModules(Table<PX_PlugIn>& target) const { CopyFamily(panes_, target); }

void PlugInManager::CopyAllModules(Table<PlugIn>& target) const
{
    target.SetOwnsElements(FALSE);
    target.RemoveAll();
    std::lock_guard<std::mutex> guard(allLock_);
    for (int i = 0; i < all_.GetCount(); ++i)
        target.Add(all_.GetAt(i));
}

void PlugInManager::SortFamilyTables()
{
    auto sort = [](auto& family) {
        std::lock_guard<std::mutex> guard(family.lock);
        family.table.Sort([](auto* const& a, auto* const& b) {
            return ComparePlugInsForSort(a, b);
        });
    };
    sort(archives_);
    sort(devices_);
    sort(decoders_);
    sort(encoders_);
}
