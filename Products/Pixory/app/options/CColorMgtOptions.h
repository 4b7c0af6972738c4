#pragma once
// Colour management: on or off, for previews, the colour engine, the input
// profile and soft-proofing. The colour code reaches it through
// IColorManagementOptions; each load also hands it to the catalogue data
// manager, and its deletion withdraws it there.
#include "app/options/COptionsTemplate.h"
#include "imaging/colour/IColorManagementOptions.h"
#include "platform/WinTypes.h"

#include <string>

class CColorMgtOptions : public IColorManagementOptions, public COptionsTemplate {
public:
    explicit CColorMgtOptions(const wchar_t* keyPath);
    ~CColorMgtOptions() override;

    void Load() override;
    void Save() override;
    // Sets the defaults and writes them at once.
    void Reset() override;

    void SetInputProfile(const std::wstring& path) override { InputProfile = path; }
    void SetProofProfile(const std::wstring& path) override { ProofProfile = path; }
    void SetEngine(LONG engine) override { Engine = engine; }
    void SetProofIntent(LONG intent) override { ProofIntent = intent; }
    void SetEnabled(LONG enabled) override { Enabled = enabled; }
    void SetProofEnabled(LONG enabled) override { ProofEnabled = enabled; }
    void SetPreviewEnabled(LONG enabled) override { PreviewEnabled = enabled; }
    std::wstring GetInputProfile() const override { return InputProfile; }
    std::wstring GetProofProfile() const override { return ProofProfile; }
    LONG GetEngine() const override { return Engine; }
    LONG GetProofIntent() const override { return ProofIntent; }
    LONG IsEnabled() const override { return Enabled; }
    LONG IsProofEnabled() const override { return ProofEnabled; }
    bool IsPreviewActive() const override { return Enabled != 0 && PreviewEnabled != 0; }
    LONG IsPreviewEnabled() const override { return PreviewEnabled; }

    // The full path of the default sRGB profile; empty when there is none.
    static std::wstring DefaultProfilePath();

    std::wstring InputProfile;
    std::wstring ProofProfile;
    LONG ProofIntent = 1;
    LONG Enabled = 1;
    LONG ProofEnabled = 0;
    LONG PreviewEnabled = 1;
    LONG Engine = 0;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
