// Scanning the plug-in folders, registering module files from the info
// cache or by loading them once, and saving the modules' states.
#include "plugins/manager/PlugInManager.h"

#include "common/files/FileInfo.h"
#include "common/text/ResourceStrings.h"
#include "platform/CodePages.h"
#include "plugins/manager/GeneralInfoRecord.h"
#include "plugins/manager/ModuleNames.h"
#include "plugins/version/FileVersionInfo.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr UINT kUnknownPublisherText = 6741;

bool ReadFileVersion(const std::wstring& path, DWORD (&parts)[4])
{
    FileVersionInfo info(path);
    return info.GetFileVersion(&parts[0], &parts[1], &parts[2], &parts[3]) == 0;
}

bool IsModuleFileName(const std::wstring& lowerName)
{
    constexpr std::size_t kSuffix = 4;  // ".zpm"
    return lowerName.size() > kSuffix && lowerName.compare(lowerName.size() - kSuffix, kSuffix, L".zpm") == 0;
}

}  // namespace

int CompareModuleVersions(const std::wstring& newPath, const std::wstring& oldPath)
{
    DWORD newer[4] = {};
    DWORD older[4] = {};
    const bool hasNew = ReadFileVersion(newPath, newer);
    const bool hasOld = ReadFileVersion(oldPath, older);
    if (!hasNew)
        return hasOld ? -1 : 0;
    if (!hasOld)
        return 1;
    for (int i = 0; i < 4; ++i)
        if (newer[i] != older[i])
            return static_cast<int>(newer[i]) - static_cast<int>(older[i]);
    return 0;
}

bool IsOutdatedArchiveModule(const std::wstring& path)
{
    if (!EqualNoCase(FileNamePart(path), kCabinetArchiveModule))
        return false;
    DWORD parts[4] = {};
    return ReadFileVersion(path, parts) && parts[0] == 1 && parts[1] == 1 && parts[2] == 0;
}

std::map<std::wstring, std::wstring> PlugInManager::FindModuleFiles(const std::wstring* onlyName) const
{
    std::map<std::wstring, std::wstring> files;
    const std::wstring wanted = onlyName ? LowerCase(*onlyName) : std::wstring();
    for (const std::wstring& folder : Folders()) {
        std::error_code error;
        std::filesystem::directory_iterator entries(folder, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
            const std::wstring name = entries->path().filename().wstring();
            const std::wstring key = LowerCase(name);
            if (!IsModuleFileName(key) || (onlyName && key != wanted))
                continue;
            std::error_code kindError;
            if (!entries->is_regular_file(kindError))
                continue;
            const std::wstring path = folder + L"/" + name;
            const auto [found, inserted] = files.emplace(key, path);
            if (!inserted && CompareModuleVersions(path, found->second) > 0)
                found->second = path;
        }
    }
    return files;
}

bool PlugInManager::IsInFolderSet(const std::wstring& path) const
{
    if (!IsModuleFileName(LowerCase(FileNamePart(path))))
        return false;
    std::error_code error;
    const std::wstring folder =
        std::filesystem::absolute(std::filesystem::path(path), error).lexically_normal().parent_path().wstring();
    if (error)
        return false;
    for (const std::wstring& known : Folders())
        if (known == folder)
            return true;
    return false;
}

int PlugInManager::Scan(std::int32_t familyMask)
{
    int before = 0;
    {
        std::lock_guard<std::mutex> guard(allLock_);
        before = all_.GetCount();
    }
    for (const auto& [key, path] : FindModuleFiles(nullptr))
        RegisterFile(familyMask, path);
    RenumberModuleOrder();
    std::lock_guard<std::mutex> guard(allLock_);
    return all_.GetCount() - before;
}

template <class Module>
bool PlugInManager::IsRegistered(const Family<Module>& family, const std::wstring& fileName) const
{
    std::lock_guard<std::mutex> guard(family.lock);
    for (int i = 0; i < family.table.GetCount(); ++i)
        if (EqualNoCase(family.table.GetAt(i)->FileName(), fileName))
            return true;
    return false;
}

int PlugInManager::RegisterFile(std::int32_t familyMask, const std::wstring& text)
{
    if (IsOutdatedArchiveModule(text))
        return 0;
    const std::wstring fileName = FileNamePart(text);
    if (filter_ && !filter_(fileName.c_str()))
        return 0;

    std::wstring path;
    std::error_code error;
    if (text.find(L'/') != std::wstring::npos && std::filesystem::is_regular_file(text, error)) {
        // Code is loaded only from the plug-in folders, never from wherever
        // a path happens to point.
        if (!IsInFolderSet(text))
            return 0;
        path = text;
    } else {
        const auto files = FindModuleFiles(&fileName);
        const auto found = files.find(LowerCase(fileName));
        if (found != files.end())
            path = found->second;
    }
    if (path.empty())
        return 0;

    wchar_t unknown[200] = {};
    LoadResourceString(resourceModule_, kUnknownPublisherText, unknown, 200);
    std::string publisher = WideToAnsi(unknown);
    FILETIME time{};
    ULONGLONG size = 0;
    if (!GetFileTimeAndSize(path.c_str(), &time, &size))
        time = FILETIME{}, size = 0;
    const std::uint64_t fileTime = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;

    bool fresh = true;
    GeneralInfoRecord general;
    bool generalRead = false;
    {
        std::lock_guard<std::mutex> guard(keyLock_);
        generalRead = general.Read(generalKey_, path);
    }
    if (generalRead && general.fileTime == fileTime && general.fileSize == size) {
        publisher = general.companyName;
        fresh = false;
    }

    // One object per family, in the registration order of the families.
    struct Made {
        std::unique_ptr<PlugIn> module;
        std::int32_t familyBit;
    };
    std::vector<Made> made;
    auto make = [&](std::int32_t bit, bool registered, auto create) {
        if (registered || !(familyMask & bit))
            return;
        std::unique_ptr<PlugIn> module = create();
        module->SetFileStamp(static_cast<std::uint32_t>(size), fileTime);
        if (bit == kFamilyCommand && LowerCase(path).find(LowerCase(kPictureSendingModule)) != std::wstring::npos)
            module->SetEnabled(false);
        CRegistryKey* key = InfoCacheKey(bit);
        bool cached = false;
        if (key) {
            std::lock_guard<std::mutex> guard(keyLock_);
            cached = module->ReadInfoCache(*key);
        }
        if (!cached) {
            ShowLoadProgress(*module);
            const PlugIn::LoadResult result = module->Load();
            if (!readOnlyInfoCache_ && key && (result == PlugIn::kLoaded || result == PlugIn::kEntriesMissing)) {
                std::lock_guard<std::mutex> guard(keyLock_);
                module->WriteInfoCache(*key);
            }
            fresh = true;
        }
        made.push_back({std::move(module), bit});
    };
    make(kFamilyArchive, IsRegistered(archives_, fileName), [&] { return std::make_unique<AM_PlugIn>(path); });
    make(kFamilyCommand, IsRegistered(commands_, fileName), [&] { return std::make_unique<CX_PlugIn>(path); });
    make(kFamilyDevice, IsRegistered(devices_, fileName), [&] { return std::make_unique<DC_PlugIn>(path); });
    make(kFamilyDecoder, IsRegistered(decoders_, fileName), [&] { return std::make_unique<ID_PlugIn>(path); });
    make(kFamilyEncoder, IsRegistered(encoders_, fileName),
         [&] { return std::make_unique<IE_PlugIn>(path, layeredFormat_); });
    make(kFamilyPane, IsRegistered(panes_, fileName), [&] { return std::make_unique<PX_PlugIn>(path); });

    if (fresh) {
        std::lock_guard<std::mutex> guard(keyLock_);
        CRegistryKey moduleKey;
        const std::wstring stem = fileName.substr(0, fileName.find_last_of(L'.'));
        moduleKey.OpenSubKey(settingsKey_, stem.c_str());
        FileVersionInfo version(path);
        DWORD parts[4] = {};
        if (version.GetFileVersion(&parts[0], &parts[1], &parts[2], &parts[3]) == 0) {
            char text[64];
            std::snprintf(text, sizeof(text), "%d.%d.%d.%.4d", static_cast<int>(parts[0]), static_cast<int>(parts[1]),
                          static_cast<int>(parts[2]), static_cast<int>(parts[3]));
            moduleKey.WriteStringA(L"version", text);
            GeneralInfoRecord record;
            record.fileTime = fileTime;
            record.fileSize = size;
            record.familyMask = familyMask;
            char company[GeneralInfoRecord::kCompanyBytes] = {};
            version.GetCompanyName(company, sizeof(company));
            record.companyName = company;
            record.Write(generalKey_, path);
            publisher = record.companyName;
        }
        moduleKey.Close();
    }

    bool added = false;
    for (Made& entry : made) {
        entry.module->SetPublisher(publisher);
        if (!(entry.module->Flags() & PlugIn::kInfoValid))
            continue;  // destroyed with the list
        PlugIn* module = entry.module.release();
        switch (entry.familyBit) {
        case kFamilyArchive: AddArchiveModule(static_cast<AM_PlugIn*>(module)); break;
        case kFamilyCommand: AddCommandModule(static_cast<CX_PlugIn*>(module)); break;
        case kFamilyDevice: AddDeviceModule(static_cast<DC_PlugIn*>(module)); break;
        case kFamilyDecoder: AddDecoderModule(static_cast<ID_PlugIn*>(module)); break;
        case kFamilyEncoder: AddEncoderModule(static_cast<IE_PlugIn*>(module)); break;
        default: AddPaneModule(static_cast<PX_PlugIn*>(module)); break;
        }
        module->Unload();
        added = true;
    }
    return added ? 1 : 0;
}

void PlugInManager::RenumberModuleOrder()
{
    auto renumber = [](const auto& family, bool byPosition) {
        std::vector<PlugIn*> copy;
        {
            std::lock_guard<std::mutex> guard(family.lock);
            for (int i = 0; i < family.table.GetCount(); ++i)
                copy.push_back(family.table.GetAt(i));
        }
        for (std::size_t i = 0; i < copy.size(); ++i)
            copy[i]->SetOrderWord(byPosition ? static_cast<std::uint16_t>(i) : 0x8000);
    };
    renumber(archives_, true);
    renumber(decoders_, true);
    renumber(encoders_, true);
    renumber(commands_, false);
    renumber(devices_, false);
    renumber(panes_, false);
}

template <class Module>
void PlugInManager::SaveFamily(const Family<Module>& family, std::int32_t familyBit)
{
    Table<Module> copy(32);
    CopyFamily(family, copy);
    std::lock_guard<std::mutex> guard(keyLock_);
    CRegistryKey* key = InfoCacheKey(familyBit);
    if (!key)
        return;
    for (int i = 0; i < copy.GetCount(); ++i)
        copy.GetAt(i)->WriteInfoCache(*key);
}

void PlugInManager::SaveModuleStates(std::int32_t familyMask)
{
    if (familyMask & kFamilyArchive)
        SaveFamily(archives_, kFamilyArchive);
    if (familyMask & kFamilyCommand)
        SaveFamily(commands_, kFamilyCommand);
    if (familyMask & kFamilyDevice)
        SaveFamily(devices_, kFamilyDevice);
    if (familyMask & kFamilyDecoder)
        SaveFamily(decoders_, kFamilyDecoder);
    if (familyMask & kFamilyEncoder)
        SaveFamily(encoders_, kFamilyEncoder);
}

void PlugInManager::DisableSupersededModules(const std::pair<const wchar_t*, const wchar_t*>* pairs)
{
    Table<PlugIn> modules(32);
    CopyAllModules(modules);
    for (; pairs && pairs->first && pairs->first[0] != 0; ++pairs) {
        bool superseded = false;
        for (int i = 0; i < modules.GetCount() && !superseded; ++i)
            superseded = pairs->second && EqualNoCase(modules.GetAt(i)->FileName(), pairs->second);
        if (!superseded)
            continue;
        for (int i = 0; i < modules.GetCount(); ++i)
            if (EqualNoCase(modules.GetAt(i)->FileName(), pairs->first))
                modules.GetAt(i)->SetEnabled(false);
    }
    SaveModuleStates(kFamilyAll);
}
