#pragma once
// Small window sizes scaled for the screen, each with one user, and three
// short texts of single dialogs and operations.
#include "app/tables/ScreenDpiValues.h"

// Sizes computed in the start-up step that reads the screen.
struct InterfaceSizeMetrics
{
    int popUpButtonIcon;          // icon of a pop-up button
    int colorSwatchInset;         // colour swatch and divider inside a "ColorPicker" button
    int colorFocusInset;          // focus rectangle inside a "ColorPicker" button
    int toolBarButton;            // buttons of the edit and develop views' tool bar
    int toolBarIcon;              // their icons
    int pixelTargetingPanelWidth; // "Pixel Targeting Controls" (its height of 300 is not scaled)
    int secondBarButton;          // the square buttons of the second view bar
    int secondBarIconHeight;
    int secondBarIconWidth;
    int presetButtonIcon;         // icons of the filter dialogs' preset buttons

    static InterfaceSizeMetrics Compute(const ScreenDpiValues& dpi);
};

constexpr int kPixelTargetingPanelHeight = 300;

// The batch set-metadata operation splits a category list at either of these.
inline constexpr wchar_t kCategorySeparators[] = L",;";

// Written as "Version" of the batch set-metadata settings when none is stored.
inline constexpr wchar_t kSetMetadataSettingsVersion[] = L"1.0";

// Characters the new-image dialog refuses in a name.
inline constexpr wchar_t kInvalidNameCharacters[] = L"<>:\"/\\|?*";
