#pragma once
// The switchboard between component libraries and the windows that host
// them (consumers). It lists the libraries of the program's components folder
// at start-up, keeps which component offers each interface, and for each
// consumer which component answers for which identifier and who listens.
// Used from the user-interface thread only.
#include "plugins/components/ComponentInterfaces.h"
#include "plugins/components/ExternalComponentInfo.h"

#include <filesystem>
#include <forward_list>
#include <map>
#include <memory>

class CComponentManager : public IComponentManager {
public:
    // The folder is the program's own "Components" folder unless given: code
    // is loaded only from where the program was installed.
    CComponentManager();
    explicit CComponentManager(std::filesystem::path folder);
    virtual ~CComponentManager();
    CComponentManager(const CComponentManager&) = delete;
    CComponentManager& operator=(const CComponentManager&) = delete;

    // Lists the folder's component libraries (".so", by name) and enters each
    // under the identifiers it offers; a later library takes an identifier
    // over from an earlier one.
    void ScanComponentFolder();
    void RegisterConsumer(IComponentConsumer* consumer);
    void UnregisterConsumer(IComponentConsumer* consumer);
    void SetHostAdapter(IComponentManagerHostAdapter* adapter) { adapter_ = adapter; }
    // Frees every library, in scan order.
    void FreeComponents();

    // The component that offers the identifier, or null.
    IComponentInfo* FindComponent(const GUID& id) const;
    const Table<CExternalComponentInfo>& Components() const { return components_; }

    void SetComponentByAlias(const void* alias, const GUID& id, IComponentInfo* component) override;
    void SetComponent(IComponentConsumer* consumer, const GUID& id, IComponentInfo* component) override;
    void RemoveComponentByAlias(const void* alias, const GUID& id) override;
    void RemoveComponent(IComponentConsumer* consumer, const GUID& id) override;
    void* GetInterfaceByAlias(const void* alias, const GUID& id) override;
    void* GetInterface(IComponentConsumer* consumer, const GUID& id) override;
    void AddListenerByAlias(const void* alias, const GUID& id, IComponentListener* listener) override;
    void AddListener(IComponentConsumer* consumer, const GUID& id, IComponentListener* listener) override;
    void RemoveListenerByAlias(const void* alias, const GUID& id, IComponentListener* listener) override;
    void RemoveListener(IComponentConsumer* consumer, const GUID& id, IComponentListener* listener) override;
    std::int32_t NotifyListenersByAlias(const void* alias, const GUID& id, std::int64_t value) override;
    std::int32_t NotifyListeners(IComponentConsumer* consumer, const GUID& id, std::int64_t value) override;
    void RegisterComponent(IComponentInfo* component) override;
    void* GetDataManager() override;
    IImage* CreateImage(const std::wstring& path) override;
    void* CreateImageView(void* instance, void* parent) override;
    void* CreatePlugInView(void* ignored, void* parent) override;
    void* CreateHistogramView(void* ignored, void* parent) override;
    void* CreateThumbnailView(void* ignored, void* parent) override;

private:
    // One consumer's answers and listeners; the most recently added listener
    // stands first.
    struct ConsumerData {
        std::map<GUID, IComponentInfo*, GuidLess> interfaces;
        std::map<GUID, std::forward_list<IComponentListener*>, GuidLess> listeners;
    };

    ConsumerData* Find(IComponentConsumer* consumer);
    IComponentConsumer* Aliased(const void* alias) const;
    void EnterComponent(IComponentInfo* component);

    std::map<GUID, IComponentInfo*, GuidLess> directory_;
    std::map<const void*, IComponentConsumer*> aliases_;
    std::map<IComponentConsumer*, std::unique_ptr<ConsumerData>> consumers_;
    Table<CExternalComponentInfo> components_{32};
    IComponentManagerHostAdapter* adapter_ = nullptr;
    std::filesystem::path folder_;
};
