#include "platform/detail/NamedObjects.h"

#include "platform/LastError.h"

#include <map>
#include <mutex>
#include <new>
#include <string>

namespace zvk::platform::detail {

namespace {

struct Names {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<KernelObject>> objects;
};

Names& TheNames()
{
    static Names* names = new Names;
    return *names;
}

}  // namespace

NamedLookup FindOrCreateNamed(const std::string& stem, ObjectKind kind, NamedObjectFile::Mode mode,
                              const SharedState& initial, const NamedObjectFactory& make,
                              const NewObjectHook& takeNew)
{
    NamedLookup lookup;
    Names& names = TheNames();
    std::lock_guard<std::mutex> guard(names.lock);
    try {
        auto found = names.objects.find(stem);
        if (found != names.objects.end()) {
            if (std::shared_ptr<KernelObject> object = found->second.lock()) {
                if (object->Kind() != kind) {
                    lookup.error = ERROR_INVALID_HANDLE;
                    return lookup;
                }
                lookup.object = std::move(object);
                lookup.existed = true;
                return lookup;
            }
            names.objects.erase(found);
        }
        NamedObjectFile::Result opened = NamedObjectFile::Open(stem, kind, mode, initial, takeNew != nullptr);
        if (!opened.file) {
            lookup.error = opened.error;
            return lookup;
        }
        lookup.existed = opened.existed;
        lookup.object = make(std::move(opened.file));
        if (takeNew && !lookup.existed)
            takeNew(*lookup.object);
        names.objects[stem] = lookup.object;
    } catch (const std::bad_alloc&) {
        lookup.object.reset();
        lookup.error = ERROR_NOT_ENOUGH_MEMORY;
    }
    return lookup;
}

}  // namespace zvk::platform::detail
