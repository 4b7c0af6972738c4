#pragma once
// The option group of display rendering: dithering per view, gamma,
// resampling, animation, the selection and mask overlays, the backup
// reminder and embedded RAW previews. It saves itself when deleted.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

#include <string>

class CDisplayOptions : public COptionsTemplate {
public:
    explicit CDisplayOptions(const wchar_t* keyPath);
    ~CDisplayOptions() override;

    void Load() override;
    void Save() override;
    void Reset() override;

    // "GammaVal" is stored as text in the C locale with six decimals; text
    // that does not start with a number reads as 0.
    static double ParseGamma(const std::wstring& text);
    static std::wstring FormatGamma(double gamma);

    LONG Dither8 = 1;
    LONG Dither16 = 1;
    LONG Dither8PV = 1;
    LONG Dither16PV = 1;
    LONG Dither8TN = 1;
    LONG Dither16TN = 1;
    LONG UseGamma = 0;
    double GammaVal = 1.0;
    LONG ViewingResampleLevel = 0;
    LONG UseImageAnimation = 1;
    LONG SelectionOverlayColor = 255;
    LONG MaskOverlayColor = 255;
    LONG SelectionOverlayType = 0;
    LONG MaskOverlayType = 2;
    LONG SelectionOverlayAlpha = 75;
    LONG MaskOverlayAlpha = 75;
    LONG ShowBackupReminder = 1;
    LONG BackupTimeInterval = 2;
    LONG UseRAWEmbeddedPreview = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
