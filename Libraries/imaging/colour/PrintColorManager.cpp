#include "imaging/colour/PrintColorManager.h"

CPrintColorManager::CPrintColorManager(ColorOptionsRef options, std::wstring deviceName,
                                       std::shared_ptr<const IPrintColorManagementOptions> printOptions)
    : CColorManager(std::move(options), std::move(deviceName)), printOptions_(std::move(printOptions))
{
}

CPrintColorManager::~CPrintColorManager() { printOptions_.reset(); }

std::wstring CPrintColorManager::GetProofProfilePath() const
{
    return printOptions_ ? printOptions_->GetPrinterProfile() : std::wstring();
}

LONG CPrintColorManager::GetProofIntent() const { return printOptions_ ? printOptions_->GetIntent() : 0; }

bool CPrintColorManager::IsProofEnabled() const
{
    return printOptions_ && printOptions_->IsSoftProofEnabled() && !printOptions_->UsesExif22() &&
           printOptions_->GetMode() != 1;
}

bool CPrintColorManager::IsGamutCheckEnabled() const
{
    return printOptions_ && printOptions_->IsGamutWarningEnabled();
}
