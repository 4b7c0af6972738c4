#include "plugins/components/ComponentManager.h"

#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kLibraryExtension = ".so";

// The folder's libraries sorted by name, so that which library takes over a
// shared identifier does not depend on the file system's order.
std::vector<std::filesystem::path> LibrariesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == kLibraryExtension && it->is_regular_file(error))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

CComponentManager::CComponentManager()
    : CComponentManager(zvk::platform::ExecutableFolder() / "Components")
{
}

CComponentManager::CComponentManager(std::filesystem::path folder)
    : folder_(std::move(folder))
{
}

CComponentManager::~CComponentManager()
{
    FreeComponents();
}

void CComponentManager::ScanComponentFolder()
{
    for (const std::filesystem::path& path : LibrariesIn(folder_)) {
        auto* component = new CExternalComponentInfo(Utf8ToWide(path.string()));
        components_.Add(component);
        EnterComponent(component);
    }
}

void CComponentManager::EnterComponent(IComponentInfo* component)
{
    GuidTable ids;
    ids.SetOwnsElements(TRUE);
    component->GetInterfaceGUIDs(&ids);
    for (const GUID* id : ids)
        directory_[*id] = component;
}

// The directory forgets the freed libraries' identifiers, so no look-up
// answers a component that is gone; registered ones stay.
void CComponentManager::FreeComponents()
{
    for (CExternalComponentInfo* component : components_) {
        std::erase_if(directory_, [component](const auto& entry) { return entry.second == component; });
        delete component;
    }
    components_.RemoveAll();
}

IComponentInfo* CComponentManager::FindComponent(const GUID& id) const
{
    const auto it = directory_.find(id);
    return it != directory_.end() ? it->second : nullptr;
}

void CComponentManager::RegisterConsumer(IComponentConsumer* consumer)
{
    if (consumer != nullptr)
        consumers_[consumer] = std::make_unique<ConsumerData>();
}

void CComponentManager::UnregisterConsumer(IComponentConsumer* consumer)
{
    consumers_.erase(consumer);
}

CComponentManager::ConsumerData* CComponentManager::Find(IComponentConsumer* consumer)
{
    const auto it = consumers_.find(consumer);
    return it != consumers_.end() ? it->second.get() : nullptr;
}

IComponentConsumer* CComponentManager::Aliased(const void* alias) const
{
    const auto it = aliases_.find(alias);
    return it != aliases_.end() ? it->second : nullptr;
}

void CComponentManager::SetComponent(IComponentConsumer* consumer, const GUID& id, IComponentInfo* component)
{
    if (ConsumerData* data = Find(consumer))
        data->interfaces[id] = component;
}

void CComponentManager::RemoveComponent(IComponentConsumer* consumer, const GUID& id)
{
    if (ConsumerData* data = Find(consumer))
        data->interfaces.erase(id);
}

void* CComponentManager::GetInterface(IComponentConsumer* consumer, const GUID& id)
{
    ConsumerData* data = Find(consumer);
    if (data == nullptr)
        return nullptr;
    const auto it = data->interfaces.find(id);
    if (it == data->interfaces.end() || it->second == nullptr)
        return nullptr;
    return it->second->QueryInterface(id);
}

void CComponentManager::AddListener(IComponentConsumer* consumer, const GUID& id, IComponentListener* listener)
{
    if (ConsumerData* data = Find(consumer))
        data->listeners[id].push_front(listener);
}

void CComponentManager::RemoveListener(IComponentConsumer* consumer, const GUID& id, IComponentListener* listener)
{
    ConsumerData* data = Find(consumer);
    if (data == nullptr)
        return;
    const auto list = data->listeners.find(id);
    if (list == data->listeners.end())
        return;
    auto before = list->second.before_begin();
    for (auto it = list->second.begin(); it != list->second.end(); before = it++) {
        if (*it == listener) {
            list->second.erase_after(before);
            return;
        }
    }
}

std::int32_t CComponentManager::NotifyListeners(IComponentConsumer* consumer, const GUID& id, std::int64_t value)
{
    ConsumerData* data = Find(consumer);
    if (data == nullptr)
        return 0;
    const auto list = data->listeners.find(id);
    if (list == data->listeners.end())
        return 0;
    // A copy: a listener may remove itself while it is told.
    const std::vector<IComponentListener*> listeners(list->second.begin(), list->second.end());
    for (IComponentListener* listener : listeners) {
        if (listener != nullptr)
            listener->OnNotify(id, value);
    }
    return 0;
}

void CComponentManager::SetComponentByAlias(const void* alias, const GUID& id, IComponentInfo* component)
{
    SetComponent(Aliased(alias), id, component);
}

void CComponentManager::RemoveComponentByAlias(const void* alias, const GUID& id)
{
    RemoveComponent(Aliased(alias), id);
}

void* CComponentManager::GetInterfaceByAlias(const void* alias, const GUID& id)
{
    return GetInterface(Aliased(alias), id);
}

void CComponentManager::AddListenerByAlias(const void* alias, const GUID& id, IComponentListener* listener)
{
    AddListener(Aliased(alias), id, listener);
}

void CComponentManager::RemoveListenerByAlias(const void* alias, const GUID& id, IComponentListener* listener)
{
    RemoveListener(Aliased(alias), id, listener);
}

std::int32_t CComponentManager::NotifyListenersByAlias(const void* alias, const GUID& id, std::int64_t value)
{
    return NotifyListeners(Aliased(alias), id, value);
}

void CComponentManager::RegisterComponent(IComponentInfo* component)
{
    if (component != nullptr)
        EnterComponent(component);
}

void* CComponentManager::GetDataManager()
{
    return adapter_ ? adapter_->GetDataManager() : nullptr;
}

IImage* CComponentManager::CreateImage(const std::wstring& path)
{
    return adapter_ ? adapter_->CreateImage(path) : nullptr;
}

void* CComponentManager::CreateImageView(void* instance, void* parent)
{
    return adapter_ ? adapter_->CreateImageView(instance, parent) : nullptr;
}

void* CComponentManager::CreatePlugInView(void* ignored, void* parent)
{
    return adapter_ ? adapter_->CreatePlugInView(ignored, parent) : nullptr;
}

void* CComponentManager::CreateHistogramView(void* ignored, void* parent)
{
    return adapter_ ? adapter_->CreateHistogramView(ignored, parent) : nullptr;
}

void* CComponentManager::CreateThumbnailView(void* ignored, void* parent)
{
    return adapter_ ? adapter_->CreateThumbnailView(ignored, parent) : nullptr;
}
