#include "app/globals/GlobalFolderNames.h"

#include "common/containers/OnceOnly.h"
#include "common/text/ResourceStrings.h"

namespace {

// A folder name, with room to spare.
constexpr int kMaxNameChars = 256;

std::wstring* LoadName(UINT id, const wchar_t* fallback)
{
    wchar_t buffer[kMaxNameChars];
    const int length = LoadResourceString(nullptr, id, buffer, kMaxNameChars);
    return new std::wstring(length > 0 ? std::wstring(buffer, static_cast<size_t>(length)) : fallback);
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

const std::wstring& GetOriginalsFolderName()
{
    return *OriginalsName().Get([] { return LoadName(IDS_ORIGINALS_FOLDER_NAME, L"[Originals]"); });
}

const std::wstring& GetDevelopedFolderName()
{
    return *DevelopedName().Get([] { return LoadName(IDS_DEVELOPED_FOLDER_NAME, L"[Developed]"); });
}
