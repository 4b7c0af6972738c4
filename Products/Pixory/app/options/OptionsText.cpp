#include "app/options/OptionsText.h"

#include <atomic>

namespace {

struct EnglishText {
    UINT id;
    const wchar_t* text;
};

// Must match Resources/Options.rc.
constexpr EnglishText kEnglishTexts[] = {
    {IDS_PROPERTY_PANE_TITLE, L"Properties"},
    {IDS_GROUP_FILE, L"File"},
    {IDS_GROUP_CATALOG, L"Catalog"},
    {IDS_GROUP_EXIF, L"EXIF"},
    {IDS_GROUP_IPTC, L"IPTC"},
};

std::atomic<OptionsTextLoader> g_loader{nullptr};

}  // namespace

void SetOptionsTextLoader(OptionsTextLoader loader) { g_loader = loader; }

std::wstring LoadOptionsText(UINT id)
{
    if (OptionsTextLoader loader = g_loader.load()) {
        std::wstring text = loader(id);
        if (!text.empty())
            return text;
    }
    for (const EnglishText& entry : kEnglishTexts) {
        if (entry.id == id)
            return entry.text;
    }
    return {};
}
