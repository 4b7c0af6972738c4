#pragma once
// The print dialog's colour options as the print colour manager reads them.
// The print dialog owns them; each query takes the options' own lock.
#include "platform/WinTypes.h"

#include <string>

class IPrintColorManagementOptions {
public:
    virtual ~IPrintColorManagementOptions() = default;
    virtual std::wstring GetPrinterProfile() const = 0;
    virtual LONG GetIntent() const = 0;
    virtual bool IsSoftProofEnabled() const = 0;
    virtual bool UsesExif22() const = 0;
    virtual LONG GetMode() const = 0;
    virtual bool IsGamutWarningEnabled() const = 0;
};
