#include "app/options/CCompareOptions.h"

#include "app/options/DwordOptionTable.h"
#include "app/options/OptionsDpi.h"
#include "app/options/OptionsText.h"

#include <memory>

namespace {

using C = CCompareOptions;

constexpr DwordOption<C> kCompareDwords[] = {
    Kept(L"CompareUEWarning", &C::CompareUEWarning, 0),
    Kept(L"CompareOEWarning", &C::CompareOEWarning, 0),
    Kept(L"CompareUEThreshold", &C::CompareUEThreshold, 0),
    Kept(L"CompareOEThreshold", &C::CompareOEThreshold, 255),
    Kept(L"CompareHistogram", &C::CompareHistogram, 0),
    Kept(L"CompareHistRed", &C::CompareHistRed, 0),
    Kept(L"CompareHistGreen", &C::CompareHistGreen, 0),
    Kept(L"CompareHistBlue", &C::CompareHistBlue, 0),
    Kept(L"CompareHistGrey", &C::CompareHistGrey, 1),
    Kept(L"CompareZoomMode", &C::CompareZoomMode, 3),
    Kept(L"CompareZoomLock", &C::CompareZoomLock, 1),
    Kept(L"ComparePanLock", &C::ComparePanLock, 1),
    Kept(L"CompareMaximized", &C::CompareMaximized, 1),
    Kept(L"CompareText", &C::CompareText, 0),
    Kept(L"PrevNextButtons", &C::PrevNextButtons, 1),
    Kept(L"PropertiesPanel", &C::PropertiesPanel, 0),
    Kept(L"MagnifyingGlassPower", &C::MagnifyingGlassPower, 4),
    Kept(L"MagnifyingGlassSmoothing", &C::MagnifyingGlassSmoothing, 1),
    Kept(L"ImageShowFileName", &C::ImageShowFileName, 1),
    Kept(L"ImageShowFileSize", &C::ImageShowFileSize, 1),
    Kept(L"ImageShowDims", &C::ImageShowDims, 1),
    Kept(L"ImageShowType", &C::ImageShowType, 1),
    Kept(L"ImageShowDate", &C::ImageShowDate, 1),
    Kept(L"ImageFieldNames", &C::ImageFieldNames, 1),
    Kept(L"ImageShowMetaData", &C::ImageShowMetaData, 1),
    Kept(L"ThumbShowFileName", &C::ThumbShowFileName, 1),
    Kept(L"ThumbShowFileSize", &C::ThumbShowFileSize, 0),
    Kept(L"ThumbShowDims", &C::ThumbShowDims, 0),
    Kept(L"ThumbShowType", &C::ThumbShowType, 0),
    Kept(L"ThumbShowDate", &C::ThumbShowDate, 0),
    Kept(L"ThumbFieldNames", &C::ThumbFieldNames, 0),
    Kept(L"ThumbShowMetaData", &C::ThumbShowMetaData, 1),
    Kept(L"PropPanelShowFileName", &C::PropPanelShowFileName, 1),
    Kept(L"PropPanelShowFileSize", &C::PropPanelShowFileSize, 1),
    Kept(L"PropPanelShowDims", &C::PropPanelShowDims, 1),
    Kept(L"PropPanelShowType", &C::PropPanelShowType, 1),
    Kept(L"PropPanelShowDate", &C::PropPanelShowDate, 1),
    Kept(L"PropPanelFieldNames", &C::PropPanelFieldNames, 1),
    Kept(L"PropPanelShowMetaData", &C::PropPanelShowMetaData, 1),
};

struct FieldText {
    const wchar_t* name;
    std::wstring C::*field;
};

constexpr FieldText kFieldTexts[] = {
    {L"ImageMetaDataFields", &C::ImageMetaDataFields},
    {L"ThumbMetaDataFields", &C::ThumbMetaDataFields},
    {L"PropPanelMetaDataFields", &C::PropPanelMetaDataFields},
};

// A stored text, even an empty one, replaces the default.
std::wstring ReadFieldText(const CRegistryKey& key, const wchar_t* name, const std::wstring& fallback)
{
    std::unique_ptr<wchar_t[]> text(key.ReadString(name));
    return text ? std::wstring(text.get()) : fallback;
}

}  // namespace

CCompareOptions::CCompareOptions(const wchar_t* keyPath) : COptionsTemplate(keyPath) { Load(); }

CCompareOptions::~CCompareOptions() { SaveChangedValues(); }

std::wstring CCompareOptions::DefaultMetaDataFields()
{
    const std::wstring group = LoadOptionsText(IDS_METADATA_GROUP_EXIF);
    std::wstring fields;
    for (UINT field : {IDS_FIELD_DATE_TAKEN, IDS_FIELD_EXPOSURE_TIME, IDS_FIELD_F_NUMBER, IDS_FIELD_ISO_SPEED})
        fields += L"<" + group + L":" + LoadOptionsText(field) + L">";
    return fields;
}

void CCompareOptions::Load()
{
    CRegistryKey key;
    OpenKey(key);
    LoadDwordOptions(key, *this, kCompareDwords);
    const std::wstring defaultFields = DefaultMetaDataFields();
    for (const FieldText& text : kFieldTexts)
        this->*text.field = ReadFieldText(key, text.name, defaultFields);
    WindowLeft = OptionsDpi::ScaleX(static_cast<LONG>(key.ReadDword(L"IC_WindowLeft", 0)));
    WindowTop = OptionsDpi::ScaleY(static_cast<LONG>(key.ReadDword(L"IC_WindowTop", 0)));
    WindowRight = OptionsDpi::ScaleX(static_cast<LONG>(key.ReadDword(L"IC_WindowRight", 0)));
    WindowBottom = OptionsDpi::ScaleY(static_cast<LONG>(key.ReadDword(L"IC_WindowBottom", 0)));
    RememberLoadedValues();
}

void CCompareOptions::Save() { SaveAllValues(); }

void CCompareOptions::WriteValues(OptionsValueWriter& writer)
{
    WriteDwordOptions(writer, *this, kCompareDwords);
    for (const FieldText& text : kFieldTexts)
        writer.WriteString(text.name, this->*text.field);
    writer.WriteInt(L"IC_WindowLeft", OptionsDpi::UnscaleX(WindowLeft));
    writer.WriteInt(L"IC_WindowTop", OptionsDpi::UnscaleY(WindowTop));
    writer.WriteInt(L"IC_WindowRight", OptionsDpi::UnscaleX(WindowRight));
    writer.WriteInt(L"IC_WindowBottom", OptionsDpi::UnscaleY(WindowBottom));
}

void CCompareOptions::Reset() {}
