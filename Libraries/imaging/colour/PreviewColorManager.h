#pragma once
// The colour manager of previews: on only when colour management is on for
// previews too.
#include "imaging/colour/ColorManager.h"

class CPreviewColorManager : public CColorManager {
public:
    using CColorManager::CColorManager;
    bool IsEnabled() const override { return IsPreviewEnabled(); }
};
