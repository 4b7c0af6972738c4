#pragma once
// The JPEG options dialog: the quality, typed or set with a slider, edited
// in the caller's option block. The block changes only when the user
// accepts; bit 0 of its flags then tells the caller so.
#include "framework/win/WinDefs.h"
#include "plugins/interface/EncoderInterface.h"

inline constexpr std::uint32_t kOptionsAccepted = 0x1;

class JpegOptionsDialog {
public:
    static constexpr std::uint32_t kMinQuality = 1;
    static constexpr std::uint32_t kMaxQuality = 100;

    // Runs the dialog from the module's resources over `parent`; the value
    // it ended with (IDOK, IDCANCEL), or -1 when it could not be shown.
    static INT_PTR Run(HINSTANCE resources, HWND parent, IEP_JpegOptionBlock& block);

private:
    JpegOptionsDialog(HINSTANCE resources, IEP_JpegOptionBlock& block) : resources_(resources), block_(block) {}

    static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Initialise(HWND dialog);
    void SliderMoved(HWND dialog);
    void TextChanged(HWND dialog);
    void Accept(HWND dialog);

    HINSTANCE resources_;
    IEP_JpegOptionBlock& block_;
    bool updating_ = false; // the text and the slider follow each other, once
};
