#pragma once
// The program's side of the filter-host library: binds its entries, lists
// its filters as menu commands and starts runs on a pool thread. Without the
// library, or without its two initialisation entries, there is no host
// instance and no filter is offered.
#include "platform/Module.h"
#include "plugins/filters/FilterMenu.h"
#include "plugins/filters/PSFilterTask.h"

#include <future>
#include <map>
#include <vector>

class CPSPluginLoader {
public:
    static constexpr std::uint32_t kFirstFilterCommand = 25281;
    static constexpr std::uint32_t kFilterPlaceholder = 25279;

    // Loads the library by its full path and binds it.
    CPSPluginLoader(const std::wstring& libraryPath, std::vector<std::wstring> folders);
    // Binds entries given directly (a binding made by the program).
    CPSPluginLoader(const FilterHostEntries& entries, std::vector<std::wstring> folders);
    ~CPSPluginLoader();
    CPSPluginLoader(const CPSPluginLoader&) = delete;
    CPSPluginLoader& operator=(const CPSPluginLoader&) = delete;

    bool HasHostInstance() const { return host_ != nullptr; }
    // The categories and filters for the menu; false (menu empty) when there
    // are none.
    bool BuildFilterMenu(FilterMenu& menu);
    bool IsFilterEnabled(std::uint32_t commandId, const std::shared_ptr<void>& pageImage);
    std::wstring GetFilterName(std::uint32_t commandId) const;
    // An empty future when the command is unknown, there is no host instance
    // or the filter has no plug-in object.
    std::future<std::uint16_t> StartFilter(std::uint32_t commandId, const PSFilterRunParameters& parameters,
                                           std::shared_ptr<CPSFilterTask>& holder);

private:
    void Bind(const FilterHostEntries& entries);
    void ListFilters();
    PSFilter* Find(std::uint32_t commandId) const;

    FilterHostEntries entries_;
    std::vector<std::wstring> folders_;
    PSHostInstance* host_ = nullptr;
    std::intptr_t instructionSet_ = 0;
    void* propertyFactory_ = nullptr;
    std::map<std::uint32_t, PSFilter*> commands_;
    std::map<PSFilter*, std::uint32_t> ids_;
};
