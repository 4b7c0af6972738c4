#pragma once
// The kit's slider: a trackbar in owner-painted mode whose background,
// channel and thumb the visual manager paints (the thumb hot, pressed or
// disabled as the trackbar reports).
#include "framework/afx/CDC.h"
#include "framework/afx/ControlWrappers.h"

class CBCGPSliderCtrl : public CSliderCtrl {
    DECLARE_DYNAMIC(CBCGPSliderCtrl)
    DECLARE_MESSAGE_MAP()
public:
    CBCGPSliderCtrl() = default;

    // Paints the slider into `dc` (client coordinates) in the given
    // custom-draw item state.
    virtual void Render(CDC* dc, const RECT& client, UINT itemState);

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    LRESULT OnChangeVisualManager(WPARAM, LPARAM);
};
