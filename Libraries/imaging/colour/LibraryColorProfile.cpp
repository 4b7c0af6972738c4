#include "imaging/colour/LibraryColorProfile.h"

#include "platform/CodePages.h"

cmsHPROFILE OpenLibraryColorProfile(const std::wstring& path)
{
    if (path.empty() || path.find(L'\0') != std::wstring::npos)
        return nullptr;
    return cmsOpenProfileFromFile(WideToUtf8(path).c_str(), "r");
}
