#include "app/globals/GlobalFolderNames.h"

#include "common/containers/OnceOnly.h"

#include <atomic>

namespace {

std::atomic<ResourceTextLoader> g_textLoader{nullptr};

std::wstring* LoadName(UINT id, const wchar_t* fallback)
{
    std::wstring text;
    if (ResourceTextLoader loader = g_textLoader.load()) {
        text = loader(id);
    }
    return new std::wstring(text.empty() ? fallback : text);
}

OnceOnly<std::wstring>& OriginalsName()
{
    static OnceOnly<std::wstring> name;
    return name;
}

OnceOnly<std::wstring>& DevelopedName()
{
    static OnceOnly<std::wstring> name;
    return name;
}

}  // namespace

void SetFolderNameTextLoader(ResourceTextLoader loader)
{
    g_textLoader.store(loader);
}

const std::wstring& GetOriginalsFolderName()
{
    return *OriginalsName().Get([] { return LoadName(IDS_ORIGINALS_FOLDER_NAME, L"[Originals]"); });
}

const std::wstring& GetDevelopedFolderName()
{
    return *DevelopedName().Get([] { return LoadName(IDS_DEVELOPED_FOLDER_NAME, L"[Developed]"); });
}
