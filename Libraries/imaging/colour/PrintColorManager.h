#pragma once
// The colour manager of the print preview: it soft-proofs with the print
// dialog's printer profile and settings. The print dialog owns its options;
// the manager only shares them.
#include "imaging/colour/ColorManager.h"
#include "imaging/colour/IPrintColorManagementOptions.h"

#include <memory>

class CPrintColorManager : public CColorManager {
public:
    CPrintColorManager(ColorOptionsRef options, std::wstring deviceName,
                       std::shared_ptr<const IPrintColorManagementOptions> printOptions);
    ~CPrintColorManager() override;

    std::wstring GetProofProfilePath() const override;
    LONG GetProofIntent() const override;
    // Off when EXIF 2.2 output or colour mode 1 is chosen, whatever the
    // soft-proof switch says.
    bool IsProofEnabled() const override;
    bool IsGamutCheckEnabled() const override;

private:
    std::shared_ptr<const IPrintColorManagementOptions> printOptions_;
};
