#pragma once
// The host services a command context hands to a module. Image and page
// information come from a source the program installs (it opens images);
// without one, or for a file it cannot describe, the services fail. Every
// pointer a module passes is checked. Services no one supplies stay null.
#include "plugins/interface/ExtensionInterfaces.h"

#include <functional>
#include <optional>
#include <string>

struct CommandImageFacts {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t formatCode = 0;
    std::int32_t bitsPerPixel = 0;
    std::int32_t bitsPerChannel = 0;    // of the first page
    std::int32_t pageCount = 0;
};

class CommandHostServices {
public:
    static constexpr std::int32_t kNoImageInfo = -7;
    static constexpr std::int32_t kNoPageInfo = -8;

    // Facts of a file's page; page -1 asks for the current (first) page.
    using FactsSource = std::function<std::optional<CommandImageFacts>(const std::wstring& path, std::int32_t page)>;
    static void SetFactsSource(FactsSource source);

    // The window whose command runs; read by the services while it runs.
    static void SetCallingBrowser(void* browser);
    static void* CallingBrowser();

    static void FillServices(void* (&slots)[CXP_SERVICE_COUNT]);

    static std::int32_t GetImageInfo(const char* path, CXP_ImageInfo* info);
    static std::int32_t GetPageInfo(const char* path, std::int32_t page, CXP_PageInfo* info);
    static std::int32_t GetItemImageInfo(const CXP_CommandItem* item, CXP_ImageInfo* info);
    static std::int32_t GetItemPageInfo(const CXP_CommandItem* item, std::int32_t page, CXP_PageInfo* info);
};
