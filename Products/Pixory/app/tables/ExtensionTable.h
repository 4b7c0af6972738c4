#pragma once
// Decides whether an item's display name hides its file extension, as the
// desktop shell would: not at all when extensions are shown, never for "exe"
// and "dll", otherwise when the extension is registered. Each extension is
// probed once per run. Safe from any thread.
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

class ExtensionTable
{
public:
    // `isRegistered` probes whether a key named "." plus the extension exists
    // under the classes root; it runs under the table's lock.
    ExtensionTable(bool extensionsShown, std::function<bool(const std::wstring& extension)> isRegistered);

    // `extension` without the dot, any letter case.
    bool ShouldHideExtension(const std::wstring& extension);

    static constexpr std::size_t kMaxExtensionLength = 255;

private:
    bool extensionsShown_;
    std::function<bool(const std::wstring&)> isRegistered_;
    std::mutex lock_;
    std::unordered_map<std::wstring, bool> registered_;
};
