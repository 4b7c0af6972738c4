#include "app/tables/ExtensionTable.h"

#include <cwctype>

namespace {

std::wstring Lowered(const std::wstring& text)
{
    std::wstring lowered(text);
    for (wchar_t& c : lowered)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lowered;
}

} // namespace

ExtensionTable::ExtensionTable(bool extensionsShown, std::function<bool(const std::wstring&)> isRegistered)
    : extensionsShown_(extensionsShown), isRegistered_(std::move(isRegistered))
{
    registered_.reserve(199);
}

bool ExtensionTable::ShouldHideExtension(const std::wstring& extension)
{
    if (extensionsShown_)
        return false;
    const std::wstring key = Lowered(extension);
    if (key == L"exe" || key == L"dll")
        return false;
    // No registered extension is that long; such a name is neither probed nor kept.
    if (key.empty() || key.size() > kMaxExtensionLength)
        return false;

    std::lock_guard<std::mutex> guard(lock_);
    auto found = registered_.find(key);
    if (found == registered_.end())
        found = registered_.emplace(key, isRegistered_ && isRegistered_(key)).first;
    return found->second;
}
