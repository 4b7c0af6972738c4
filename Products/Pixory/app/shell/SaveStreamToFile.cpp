#include "app/shell/SaveStreamToFile.h"

#include "common/paths/DirectoryTree.h"
#include "framework/win/OleRecords.h"
#include "platform/CodePages.h"

#include <cstdio>
#include <filesystem>
#include <vector>

bool SaveStreamToFile(IStream* stream, const std::wstring& path)
{
    if (!stream || path.empty())
        return false;
    const std::filesystem::path file(WideToUtf8(path));
    const std::wstring folder = path.substr(0, path.find_last_of(L'/') == std::wstring::npos ? 0 : path.find_last_of(L'/'));
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(WideToUtf8(folder), error) && !CreatePathFolders(folder.c_str()))
        return false;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    constexpr ULONG kChunk = 64 * 1024;
    std::vector<char> buffer(kChunk);
    bool written = false, failed = false;
    for (;;) {
        ULONG read = 0;
        const HRESULT result = stream->Read(buffer.data(), kChunk, &read);
        if (FAILED(result)) {
            failed = true;
            break;
        }
        if (read == 0)
            break;
        if (std::fwrite(buffer.data(), 1, read, out) != read) {
            failed = true;
            break;
        }
        written = true;
    }
    if (std::fclose(out) != 0)
        failed = true;
    if (failed || !written) {
        std::filesystem::remove(file, error);
        return false;
    }
    return true;
}
