#pragma once
// The colour-management settings as the colour code sees them, without the
// option-group machinery. Callers hold the group's lock around each call.
#include "platform/WinTypes.h"

#include <string>

class IColorManagementOptions {
public:
    virtual ~IColorManagementOptions() = default;

    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void Reset() = 0;
    // The setters change the value in memory only.
    virtual void SetInputProfile(const std::wstring& path) = 0;
    virtual void SetProofProfile(const std::wstring& path) = 0;
    virtual void SetEngine(LONG engine) = 0;
    virtual void SetProofIntent(LONG intent) = 0;
    virtual void SetEnabled(LONG enabled) = 0;
    virtual void SetProofEnabled(LONG enabled) = 0;
    virtual void SetPreviewEnabled(LONG enabled) = 0;
    virtual std::wstring GetInputProfile() const = 0;
    virtual std::wstring GetProofProfile() const = 0;
    // 0 the built-in engine, 1 the system's.
    virtual LONG GetEngine() const = 0;
    // 0 perceptual, 1 relative colorimetric, 2 saturation, 3 absolute.
    virtual LONG GetProofIntent() const = 0;
    virtual LONG IsEnabled() const = 0;
    virtual LONG IsProofEnabled() const = 0;
    // Colour management and its preview both on.
    virtual bool IsPreviewActive() const = 0;
    virtual LONG IsPreviewEnabled() const = 0;
};
