#include "app/options/OptionsText.h"

#include "common/text/ResourceStrings.h"

#include <vector>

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
    {IDS_METADATA_GROUP_EXIF, L"EXIF"},
    {IDS_FIELD_EXPOSURE_TIME, L"Exposure Time"},
    {IDS_FIELD_F_NUMBER, L"F-Number"},
    {IDS_FIELD_ISO_SPEED, L"ISO Speed Ratings"},
    {IDS_FIELD_DATE_TAKEN, L"Date Picture Taken"},
    {IDS_RENAME_TEMPLATES, L"Date taken and original name;<Date Taken>_<Original Name>;"
                           L"Date taken and counter;<Date Taken>_<Counter>;"
                           L"Original name;<Original Name>;"},
};

// Room for the longest text, the rename templates of any language.
constexpr int kMaxTextChars = 4096;

}  // namespace

std::wstring LoadOptionsText(UINT id)
{
    std::vector<wchar_t> buffer(kMaxTextChars);
    const int length = LoadResourceString(nullptr, id, buffer.data(), kMaxTextChars);
    if (length > 0)
        return std::wstring(buffer.data(), static_cast<size_t>(length));
    for (const EnglishText& entry : kEnglishTexts) {
        if (entry.id == id)
            return entry.text;
    }
    return {};
}
