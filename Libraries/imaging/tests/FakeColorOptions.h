#pragma once
// The colour-management option group of the colour tests: a plain record
// behind a lock of its own, every switch on by default but proofing.
#include "imaging/colour/IColorOptionsAccess.h"

#include <mutex>
#include <string>

namespace colour_test {

class FakeColorOptions : public IColorManagementOptions, public IColorOptionsAccess {
public:
    void Load() override {}
    void Save() override {}
    void Reset() override {}
    void SetInputProfile(const std::wstring& path) override { input = path; }
    void SetProofProfile(const std::wstring& path) override { proof = path; }
    void SetEngine(LONG value) override { engine = value; }
    void SetProofIntent(LONG value) override { intent = value; }
    void SetEnabled(LONG value) override { enabled = value; }
    void SetProofEnabled(LONG value) override { proofEnabled = value; }
    void SetPreviewEnabled(LONG value) override { previewEnabled = value; }
    std::wstring GetInputProfile() const override { return input; }
    std::wstring GetProofProfile() const override { return proof; }
    LONG GetEngine() const override { return engine; }
    LONG GetProofIntent() const override { return intent; }
    LONG IsEnabled() const override { return enabled; }
    LONG IsProofEnabled() const override { return proofEnabled; }
    bool IsPreviewActive() const override { return enabled && previewEnabled; }
    LONG IsPreviewEnabled() const override { return enabled && previewEnabled; }

    bool Use(const std::function<void(const IColorManagementOptions&)>& use) const override
    {
        std::lock_guard<std::mutex> guard(lock);
        use(*this);
        return true;
    }

    std::wstring input, proof;
    LONG engine = 0, intent = 1, enabled = 1, proofEnabled = 0, previewEnabled = 1;
    mutable std::mutex lock;
};

}  // namespace colour_test
