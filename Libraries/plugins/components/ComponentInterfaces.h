#pragma once
// The interfaces through which component libraries, the windows that host
// them and the component manager meet. Components are built with the
// program's compiler, so these abstract classes are the boundary; their
// operation order is fixed because components depend on it.
#include "common/containers/Table.h"
#include "platform/Guid.h"

#include <cstdint>
#include <cstring>
#include <string>

class IImage;

// The identifiers a component reports; the table owns its elements and frees
// them with `delete`, so components allocate each GUID with `new`.
using GuidTable = Table<GUID>;
static_assert(sizeof(GuidTable) == 48);

// Orders identifiers by their bytes, for maps keyed by identifier.
struct GuidLess {
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

class IComponentInfo {
public:
    virtual void* QueryInterface(const GUID& id) = 0;
    virtual void FreeInterface(void* iface) = 0;
    virtual void GetInterfaceGUIDs(GuidTable* table) = 0;

protected:
    ~IComponentInfo() = default;
};

class IComponentListener {
public:
    virtual void OnNotify(const GUID& id, std::int64_t value) = 0;

protected:
    ~IComponentListener() = default;
};

class IComponentConsumer {
public:
    virtual void SetComponent(const GUID& id, IComponentInfo* component) = 0;
    virtual void RemoveComponent(const GUID& id) = 0;
    virtual void* GetComponentInterface(const GUID& id) = 0;
    virtual void AddListener(const GUID& id, IComponentListener* listener) = 0;
    virtual void RemoveListener(const GUID& id, IComponentListener* listener) = 0;
    virtual std::int32_t NotifyListeners(const GUID& id, std::int64_t value) = 0;

protected:
    ~IComponentConsumer() = default;
};

// The host services, supplied by the application once the catalogue exists.
// Windows are opaque here: the window side makes them.
class IComponentManagerHostAdapter {
public:
    virtual ~IComponentManagerHostAdapter() = default;
    virtual void* GetDataManager() = 0;
    virtual IImage* CreateImage(const std::wstring& path) = 0;
    virtual void* CreateImageView(void* instance, void* parent) = 0;
    virtual void* CreatePlugInView(void* ignored, void* parent) = 0;
    virtual void* CreateHistogramView(void* ignored, void* parent) = 0;
    virtual void* CreateThumbnailView(void* ignored, void* parent) = 0;
};

class IComponentManager {
public:
    virtual void SetComponentByAlias(const void* alias, const GUID& id, IComponentInfo* component) = 0;
    virtual void SetComponent(IComponentConsumer* consumer, const GUID& id, IComponentInfo* component) = 0;
    virtual void RemoveComponentByAlias(const void* alias, const GUID& id) = 0;
    virtual void RemoveComponent(IComponentConsumer* consumer, const GUID& id) = 0;
    virtual void* GetInterfaceByAlias(const void* alias, const GUID& id) = 0;
    virtual void* GetInterface(IComponentConsumer* consumer, const GUID& id) = 0;
    virtual void AddListenerByAlias(const void* alias, const GUID& id, IComponentListener* listener) = 0;
    virtual void AddListener(IComponentConsumer* consumer, const GUID& id, IComponentListener* listener) = 0;
    virtual void RemoveListenerByAlias(const void* alias, const GUID& id, IComponentListener* listener) = 0;
    virtual void RemoveListener(IComponentConsumer* consumer, const GUID& id, IComponentListener* listener) = 0;
    virtual std::int32_t NotifyListenersByAlias(const void* alias, const GUID& id, std::int64_t value) = 0;
    virtual std::int32_t NotifyListeners(IComponentConsumer* consumer, const GUID& id, std::int64_t value) = 0;
    virtual void RegisterComponent(IComponentInfo* component) = 0;
    virtual void* GetDataManager() = 0;
    virtual IImage* CreateImage(const std::wstring& path) = 0;
    virtual void* CreateImageView(void* instance, void* parent) = 0;
    virtual void* CreatePlugInView(void* ignored, void* parent) = 0;
    virtual void* CreateHistogramView(void* ignored, void* parent) = 0;
    virtual void* CreateThumbnailView(void* ignored, void* parent) = 0;

protected:
    ~IComponentManager() = default;
};

// The entries a component library exports; none is required.
using GetAllComponentInterfaceGUIDsFn = void (*)(GuidTable* table);
using QueryComponentInterfaceFn = void* (*)(const GUID& id);
using FreeComponentInterfaceFn = void (*)(void* iface);

// Raised on a consumer after the Manage window's current folder changed.
constexpr GUID kFolderChangedEvent = {0x83EF1BE8, 0xF622, 0x4EB1, {0x9C, 0x36, 0x2B, 0x1D, 0xB4, 0x10, 0xD9, 0xB7}};
