#pragma once
// The image-compare window: exposure warnings and thresholds, histogram
// channels, zoom and pan locking, the magnifying glass, the properties panel,
// which facts and metadata fields show over the images, on the thumbnails and
// in the panel, and the window's last position.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

#include <string>

class CCompareOptions : public COptionsTemplate {
public:
    explicit CCompareOptions(const wchar_t* keyPath);
    ~CCompareOptions() override;

    void Load() override;
    void Save() override;
    // Leaves every value as it is.
    void Reset() override;

    // Four "<group:field>" placeholders from the language texts.
    static std::wstring DefaultMetaDataFields();

    LONG CompareUEWarning = 0;
    LONG CompareOEWarning = 0;
    LONG CompareUEThreshold = 0;
    LONG CompareOEThreshold = 255;
    LONG CompareHistogram = 0;
    LONG CompareHistRed = 0;
    LONG CompareHistGreen = 0;
    LONG CompareHistBlue = 0;
    LONG CompareHistGrey = 1;
    LONG CompareZoomMode = 3;
    LONG CompareZoomLock = 1;
    LONG ComparePanLock = 1;
    LONG CompareMaximized = 1;
    LONG CompareText = 0;
    LONG PrevNextButtons = 1;
    LONG PropertiesPanel = 0;
    LONG MagnifyingGlassPower = 4;
    LONG MagnifyingGlassSmoothing = 1;
    std::wstring ImageMetaDataFields;
    LONG ImageShowFileName = 1;
    LONG ImageShowFileSize = 1;
    LONG ImageShowDims = 1;
    LONG ImageShowType = 1;
    LONG ImageShowDate = 1;
    LONG ImageFieldNames = 1;
    LONG ImageShowMetaData = 1;
    std::wstring ThumbMetaDataFields;
    LONG ThumbShowFileName = 1;
    LONG ThumbShowFileSize = 0;
    LONG ThumbShowDims = 0;
    LONG ThumbShowType = 0;
    LONG ThumbShowDate = 0;
    LONG ThumbFieldNames = 0;
    LONG ThumbShowMetaData = 1;
    std::wstring PropPanelMetaDataFields;
    LONG PropPanelShowFileName = 1;
    LONG PropPanelShowFileSize = 1;
    LONG PropPanelShowDims = 1;
    LONG PropPanelShowType = 1;
    LONG PropPanelShowDate = 1;
    LONG PropPanelFieldNames = 1;
    LONG PropPanelShowMetaData = 1;
    // Device pixels in memory, 96-DPI units in the registry.
    LONG WindowLeft = 0;
    LONG WindowTop = 0;
    LONG WindowRight = 0;
    LONG WindowBottom = 0;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
