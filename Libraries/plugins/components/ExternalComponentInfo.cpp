#include "plugins/components/ExternalComponentInfo.h"

#include "platform/CodePages.h"
#include "platform/Module.h"
#include "plugins/host/PlugInGuard.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr const wchar_t* kCacheKey = L"Software\\Zvk Systems\\Components\\V1\\InfoCache";
constexpr std::size_t kTimeBytes = sizeof(ULONGLONG);
// A library reporting more than this is not believed; it also bounds the
// cache value read back.
constexpr int kMaxIdentifiers = 4096;

std::string Utf8Path(const std::wstring& path)
{
    return WideToUtf8(path);
}

// What a component left in the table, checked before anything is read: the
// count must fit the array it was given or grew.
bool TableIsSound(const GuidTable& table)
{
    const int count = table.GetCount();
    return count >= 0 && count <= table.GetLastIndex() + 1 && count <= kMaxIdentifiers &&
           (count == 0 || table.begin() != nullptr);
}

}  // namespace

FILETIME ComponentFileTime(const std::wstring& path)
{
    struct stat info {};
    if (::stat(Utf8Path(path).c_str(), &info) != 0)
        return FILETIME{};
    return TimespecToFileTime(info.st_mtim);
}

CExternalComponentInfo::CExternalComponentInfo(std::wstring path)
    : path_(std::move(path))
    , lastWrite_(ComponentFileTime(path_))
{
    cache_.OpenOnRoots(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, kCacheKey);
}

CExternalComponentInfo::~CExternalComponentInfo()
{
    if (module_ != nullptr)
        FreeLibrary(module_);
    cache_.Close();
}

bool CExternalComponentInfo::Load()
{
    if (module_ == nullptr)
        module_ = LoadLibraryW(path_.c_str());
    return module_ != nullptr;
}

FARPROC CExternalComponentInfo::Entry(const char* name) const
{
    return module_ != nullptr ? GetProcAddress(module_, name) : nullptr;
}

void* CExternalComponentInfo::QueryInterface(const GUID& id)
{
    if (!Load())
        return nullptr;
    auto query = reinterpret_cast<QueryComponentInterfaceFn>(Entry("QueryComponentInterface"));
    if (query == nullptr)
        return nullptr;
    void* result = nullptr;
    auto call = [&] { result = query(id); };
    return PlugInGuard::Run(call) == PlugInFault::None ? result : nullptr;
}

void CExternalComponentInfo::FreeInterface(void* iface)
{
    auto release = reinterpret_cast<FreeComponentInterfaceFn>(Entry("FreeComponentInterface"));
    if (release == nullptr)
        return;
    auto call = [&] { release(iface); };
    PlugInGuard::Run(call);
}

void CExternalComponentInfo::GetInterfaceGUIDs(GuidTable* table)
{
    if (table == nullptr || ReadCache(table))
        return;
    const std::vector<GUID> ids = AskLibrary();
    for (const GUID& id : ids)
        table->Add(new GUID(id));
    WriteCache(ids);
}

// Appends the cached identifiers when the cache names this file as it is
// now; a stale value is deleted.
bool CExternalComponentInfo::ReadCache(GuidTable* table)
{
    DWORD size = 0;
    std::unique_ptr<BYTE[]> data(cache_.ReadData(path_.c_str(), &size));
    if (!data || size < kTimeBytes)
        return false;
    ULONGLONG stored = 0;
    std::memcpy(&stored, data.get(), kTimeBytes);
    if (stored != FileTimeToUInt64(lastWrite_)) {
        cache_.DeleteValue(path_.c_str());
        return false;
    }
    const std::size_t count = std::min<std::size_t>((size - kTimeBytes) / sizeof(GUID), kMaxIdentifiers);
    for (std::size_t i = 0; i < count; ++i) {
        auto* id = new GUID;
        std::memcpy(id, data.get() + kTimeBytes + i * sizeof(GUID), sizeof(GUID));
        table->Add(id);
    }
    return true;
}

// The library fills a table of its own; a table it left unsound, or a fault,
// yields no identifiers.
std::vector<GUID> CExternalComponentInfo::AskLibrary()
{
    std::vector<GUID> ids;
    if (!Load())
        return ids;
    auto report = reinterpret_cast<GetAllComponentInterfaceGUIDsFn>(Entry("GetAllComponentInterfaceGUIDs"));
    if (report == nullptr)
        return ids;
    auto* table = new GuidTable;
    table->SetOwnsElements(TRUE);
    GUID* const* const array = table->begin();
    auto call = [&] { report(table); };
    if (PlugInGuard::Run(call) != PlugInFault::None || !TableIsSound(*table)) {
        // Nothing it left is read. The array is freed only when it is still
        // the one we made; whatever else it holds is the library's.
        if (table->begin() == array) {
            table->SetOwnsElements(FALSE);
            delete table;
        }
        return ids;
    }
    for (const GUID* id : *table) {
        if (id != nullptr)
            ids.push_back(*id);
    }
    delete table;
    return ids;
}

// Written also when the library gave nothing, so that it is not tried again
// until the file changes.
void CExternalComponentInfo::WriteCache(const std::vector<GUID>& ids)
{
    std::vector<BYTE> value(kTimeBytes + ids.size() * sizeof(GUID));
    const ULONGLONG time = FileTimeToUInt64(lastWrite_);
    std::memcpy(value.data(), &time, kTimeBytes);
    if (!ids.empty())
        std::memcpy(value.data() + kTimeBytes, ids.data(), ids.size() * sizeof(GUID));
    cache_.WriteBinary(path_.c_str(), value.data(), static_cast<DWORD>(value.size()));
}
