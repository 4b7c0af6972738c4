#include "app/application/PrintFileList.h"

#include "common/paths/PathHelpers.h"
#include "common/text/CaseFold.h"
#include "platform/CodePages.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = FoldCase(c);
    return text;
}

void AddMatchingFiles(const std::wstring& path, std::vector<std::wstring>& files)
{
    const fs::path full = fs::absolute(fs::path(WideToUtf8(path)));
    const std::wstring pattern = Lower(Utf8ToWide(full.filename().string()));
    std::vector<std::wstring> found;
    std::error_code error;
    for (fs::directory_iterator it(full.parent_path(), error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::wstring name = Utf8ToWide(it->path().filename().string());
        if (MatchWildcard(Lower(name).c_str(), pattern.c_str()))
            found.push_back(Utf8ToWide(it->path().string()));
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
}

}  // namespace

std::vector<std::wstring> ExpandPrintPaths(const std::vector<std::wstring>& paths)
{
    std::vector<std::wstring> files;
    for (const std::wstring& path : paths) {
        if (path.find_first_of(L"*?") == std::wstring::npos)
            files.push_back(path);
        else
            AddMatchingFiles(path, files);
    }
    return files;
}
