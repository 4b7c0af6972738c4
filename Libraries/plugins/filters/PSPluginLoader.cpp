#include "plugins/filters/PSPluginLoader.h"

#include "platform/CodePages.h"

namespace {

template <class Fn>
Fn Bound(HMODULE module, const char* name)
{
    return module != nullptr ? reinterpret_cast<Fn>(GetProcAddress(module, name)) : nullptr;
}

// The library stays loaded for the life of the program, as its filters may
// still be referred to.
FilterHostEntries LoadEntries(const std::wstring& libraryPath)
{
    const HMODULE module = libraryPath.empty() ? nullptr : LoadLibraryW(libraryPath.c_str());
    FilterHostEntries entries;
    entries.initializeKelvane = Bound<void (*)()>(module, "InitializeKelvane");
    entries.initializeSimd = Bound<void (*)()>(module, "InitializeSIMDAPI");
    entries.uninitializeKelvane = Bound<void (*)()>(module, "UninitializeKelvane");
    entries.uninitializeSimd = Bound<void (*)()>(module, "UninitializeSIMDAPI");
    entries.getInstance = Bound<PSHostInstance* (*)()>(module, "GetInstance");
    entries.getInstructionSet = Bound<std::intptr_t (*)()>(module, "GetInstructionSet");
    entries.getPropertyFactory = Bound<void* (*)()>(module, "GetPropertyFactory");
    return entries;
}

}  // namespace

CPSPluginLoader::CPSPluginLoader(const std::wstring& libraryPath, std::vector<std::wstring> folders)
    : CPSPluginLoader(LoadEntries(libraryPath), std::move(folders))
{
}

CPSPluginLoader::CPSPluginLoader(const FilterHostEntries& entries, std::vector<std::wstring> folders)
    : entries_(entries)
    , folders_(std::move(folders))
{
    Bind(entries);
}

CPSPluginLoader::~CPSPluginLoader()
{
    if (entries_.uninitializeKelvane)
        entries_.uninitializeKelvane();
    if (entries_.uninitializeSimd)
        entries_.uninitializeSimd();
}

void CPSPluginLoader::Bind(const FilterHostEntries& entries)
{
    if (!entries.initializeSimd || !entries.initializeKelvane)
        return;
    entries.initializeSimd();
    entries.initializeKelvane();
    if (entries.getPropertyFactory)
        propertyFactory_ = entries.getPropertyFactory();
    if (entries.getInstance) {
        host_ = entries.getInstance();
        if (host_ != nullptr) {
            host_->SetOptionA(0);
            host_->SetOptionB(1);
        }
    }
    if (entries.getInstructionSet)
        instructionSet_ = entries.getInstructionSet();
}

void CPSPluginLoader::ListFilters()
{
    for (const std::wstring& folder : folders_)
        host_->AddPlugInFolder(folder, 0);
    PSCategory* const* categories = host_->GetCategories();
    const int categoryCount = categories != nullptr ? host_->GetCategoryCount() : 0;
    std::uint32_t next = kFirstFilterCommand + static_cast<std::uint32_t>(commands_.size());
    for (int c = 0; c < categoryCount; ++c) {
        PSCategory* category = categories[c];
        PSFilter* const* filters = category != nullptr ? category->GetFilters() : nullptr;
        const int filterCount = filters != nullptr ? category->GetFilterCount() : 0;
        for (int f = 0; f < filterCount; ++f) {
            if (filters[f] == nullptr || ids_.count(filters[f]) != 0)
                continue;
            commands_[next] = filters[f];
            ids_[filters[f]] = next++;
        }
    }
}

bool CPSPluginLoader::BuildFilterMenu(FilterMenu& menu)
{
    menu.clear();
    if (host_ == nullptr)
        return false;
    if (host_->GetCategoryCount() < 1)
        ListFilters();
    if (host_->GetCategoryCount() < 1)
        return false;
    std::map<std::wstring, std::map<std::wstring, std::uint32_t>> grouped;
    for (const auto& [id, filter] : commands_) {
        const std::wstring category = AnsiToWide(filter->GetCategory());
        if (category.empty() || category == L"**Hidden**")
            continue;
        grouped[category][AnsiToWide(filter->GetName())] = id;
    }
    for (const auto& [category, filters] : grouped) {
        FilterMenuCategory entry{category, {}};
        for (const auto& [name, id] : filters)
            entry.items.push_back(FilterMenuItem{id, name});
        menu.push_back(std::move(entry));
    }
    return true;
}

PSFilter* CPSPluginLoader::Find(std::uint32_t commandId) const
{
    const auto it = commands_.find(commandId);
    return it != commands_.end() ? it->second : nullptr;
}

bool CPSPluginLoader::IsFilterEnabled(std::uint32_t commandId, const std::shared_ptr<void>&)
{
    PSFilter* filter = Find(commandId);
    PSPlugInObject* plugIn = filter != nullptr ? filter->GetPlugIn() : nullptr;
    if (plugIn == nullptr || host_ == nullptr)
        return false;
    const std::int32_t support = plugIn->GetSupportValue();
    return host_->IsModeB() ? support <= 0 : support <= 1;
}

std::wstring CPSPluginLoader::GetFilterName(std::uint32_t commandId) const
{
    PSFilter* filter = Find(commandId);
    if (filter == nullptr || filter->GetPlugIn() == nullptr)
        return std::wstring();
    return AnsiToWide(filter->GetName());
}

std::future<std::uint16_t> CPSPluginLoader::StartFilter(std::uint32_t commandId,
                                                        const PSFilterRunParameters& parameters,
                                                        std::shared_ptr<CPSFilterTask>& holder)
{
    PSFilter* filter = Find(commandId);
    PSPlugInObject* plugIn = filter != nullptr ? filter->GetPlugIn() : nullptr;
    if (plugIn == nullptr || host_ == nullptr)
        return {};
    auto task = std::make_shared<CPSFilterTask>(instructionSet_, host_, plugIn, filter, parameters);
    holder = task;
    return std::async(std::launch::async, [task] { return task->Run(); });
}
