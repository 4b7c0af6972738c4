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
    // The holder itself stays: another thread may still hold the pointer
    // GetImportControllerHolder gave it, so it is emptied, never deleted.
    // The controller goes; whoever asks afterwards gets a new one.
    IImportController* controller = nullptr;
    void (*destroy)(IImportController*) = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(Holder().Lock());
        ImportControllerHolder* holder = Holder().Get([] { return new ImportControllerHolder(); });
        if (holder == nullptr)
            return;
        controller = holder->m_controller;
        holder->m_controller = nullptr;
        holder->m_owner = nullptr;
        destroy = g_factory.destroy;
    }
    if (controller != nullptr && destroy != nullptr)
        destroy(controller);
}
