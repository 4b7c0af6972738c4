#pragma once
// Two switches of the develop mode. The group does not save when deleted:
// changes made since the last Save (normally the store's SaveAll) are lost.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

class CDevelopModeOptions : public COptionsTemplate {
public:
    explicit CDevelopModeOptions(const wchar_t* keyPath);
    ~CDevelopModeOptions() override;

    void Load() override;
    void Save() override;
    // Both switches off, although a missing "AlwaysGenerateRIPs" loads as on.
    void Reset() override;

    // Also the don't-ask-again answer of the question before leaving the
    // develop mode: when set, pending develop changes are kept without asking.
    LONG AutoSaveDevelopSettings = 0;
    // Also whether thumbnails are rendered with the develop flags.
    LONG AlwaysGenerateRIPs = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
