#include "app/globals/ImportControllerHolder.h"

#include "common/containers/OnceOnly.h"

#include <mutex>

namespace {

// The device-controller lock guards the holder, its fields and the factory.
OnceOnly<ImportControllerHolder>& Holder()
{
    static OnceOnly<ImportControllerHolder> holder;
    return holder;
}

ImportControllerFactory g_factory{nullptr, nullptr};

}  // namespace

IImportController* ImportControllerHolder::GetController() const
{
    std::lock_guard<std::recursive_mutex> guard(Holder().Lock());
    return m_controller;
}

void* ImportControllerHolder::GetOwner() const
{
    std::lock_guard<std::recursive_mutex> guard(Holder().Lock());
    return m_owner;
}

void SetImportControllerFactory(const ImportControllerFactory& factory)
{
    std::lock_guard<std::recursive_mutex> guard(Holder().Lock());
    g_factory = factory;
}

ImportControllerHolder* GetImportControllerHolder(void* owner)
{
    ImportControllerHolder* holder = Holder().Get([] { return new ImportControllerHolder(); });
    if (holder != nullptr && owner != nullptr) {
        std::lock_guard<std::recursive_mutex> guard(Holder().Lock());
        holder->m_owner = owner;
    }
    return holder;
}

IImportController* GetImportController(void* owner)
{
    ImportControllerHolder* holder = GetImportControllerHolder(nullptr);
    if (holder == nullptr) {
        return nullptr;
    }
    // The controller field is written only under the lock, so it is read there too.
    std::lock_guard<std::recursive_mutex> guard(Holder().Lock());
    if (holder->m_controller == nullptr && g_factory.create != nullptr) {
        holder->m_controller = g_factory.create(owner != nullptr ? owner : holder->m_owner);
    }
    return holder->m_controller;
}

void ReleaseImportControllerHolder()
{
    ImportControllerHolder* holder = Holder().Take();
    if (holder == nullptr) {
        return;
    }
    if (holder->m_controller != nullptr) {
        void (*destroy)(IImportController*) = nullptr;
        {
            std::lock_guard<std::recursive_mutex> guard(Holder().Lock());
            destroy = g_factory.destroy;
        }
        if (destroy != nullptr) {
            destroy(holder->m_controller);
        }
    }
    delete holder;
}
