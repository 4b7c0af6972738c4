#include "imageview/opendialog/OpenDialogSelection.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace {

constexpr size_t kMaxPath = 260;

std::vector<std::wstring> SplitAtZeros(const std::wstring& buffer)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start < buffer.size()) {
        size_t end = buffer.find(L'\0', start);
        if (end == std::wstring::npos)
            end = buffer.size();
        if (end == start)
            break;  // the empty string that ends the list
        parts.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool IsSequenceFile(const std::wstring& path)
{
    std::wstring extension = std::filesystem::path(path).extension().wstring();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return extension == L".xsq";
}

std::wstring FullPath(const std::wstring& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().wstring();
}

} // namespace

OpenDialogSelection CollectOpenDialogSelection(const std::wstring& buffer, bool offerSequences,
                                               const std::function<bool(const std::wstring&)>& opensAsImage)
{
    OpenDialogSelection selection;
    const std::vector<std::wstring> parts = SplitAtZeros(buffer);
    if (parts.empty())
        return selection;
    const bool single = parts.size() == 1;
    const std::wstring folder = single ? std::wstring() : parts.front();
    for (size_t i = single ? 0 : 1; i < parts.size() && selection.paths.size() < kMaxOpenDialogPaths; ++i) {
        const std::wstring& name = parts[i];
        std::wstring path = name;
        if (!single) {
            if (folder.size() + name.size() >= kMaxPath) {
                selection.skipped = true;
                continue;
            }
            path = (std::filesystem::path(folder) / name).wstring();
            std::error_code error;
            if (!std::filesystem::exists(path, error))
                path = name;
        }
        if ((!offerSequences || IsSequenceFile(path)) && !(opensAsImage && opensAsImage(path))) {
            selection.skipped = true;
            continue;
        }
        const std::wstring full = FullPath(path);
        if (full.size() > kMaxPath) {
            selection.skipped = true;
            continue;
        }
        selection.paths.push_back(full);
    }
    std::reverse(selection.paths.begin(), selection.paths.end());
    return selection;
}
