#pragma once
// Turns image buffers into the colours of one monitor just before they are
// drawn, optionally soft-proofing a proof or printer profile on the way.
// The transform is built on demand from the option group's settings and the
// source profile the viewer last set, and kept until a parameter changes.
//
// Several threads may draw through one manager: one lock guards the
// transforms, their recorded parameters, the dirty flag, the source profile
// and the pixel format, and is held over each whole row loop, so one image
// is transformed at a time. Lock order: this lock, then the option group's.
#include "imaging/buffer/DIBPtr.h"
#include "imaging/colour/IColorOptionsAccess.h"
#include "imaging/colour/SystemColorTransform.h"
#include "platform/WinTypes.h"

#include <lcms2.h>

#include <mutex>
#include <string>

// Library pixel formats of the managers: TYPE_BGR_8 and TYPE_BGRA_8.
constexpr DWORD kColorManagerBGR8 = 263193;
constexpr DWORD kColorManagerBGRA8 = 279705;

class CColorManager {
public:
    // Sets the library's gamut alarm to mid grey (process-wide) and starts
    // dirty. `options` may be empty; `deviceName` empty for no device.
    CColorManager(ColorOptionsRef options, std::wstring deviceName);
    virtual ~CColorManager();
    CColorManager(const CColorManager&) = delete;
    CColorManager& operator=(const CColorManager&) = delete;

    virtual bool IsEnabled() const;
    // The device's profile, else the sRGB profile (empty when that is
    // missing too).
    virtual std::wstring GetMonitorProfilePath() const;
    virtual std::wstring GetProofProfilePath() const;
    virtual LONG GetProofIntent() const;
    virtual bool IsProofEnabled() const;
    virtual bool IsGamutCheckEnabled() const;

    // The profile of the shown image (empty: the option group's input
    // profile) and the library pixel format; marks the manager dirty.
    bool SetSourceProfile(const std::wstring& path, DWORD pixelFormat);
    void SetPixelFormat(DWORD pixelFormat);
    std::wstring GetSourceProfilePath() const;
    bool UsesSystemEngine() const;
    const std::wstring& GetDeviceName() const { return deviceName_; }
    bool IsPreviewEnabled() const;

    // Rebuilds the transform when a parameter changed; false when the
    // manager was not dirty.
    bool UpdateTransform();
    // Whether a transform exists for the engine in use (after an update).
    bool IsReady();
    // The input itself (colour management off, a grey image, no transform),
    // the input transformed in place, or a transformed copy. A copy of a
    // format no rule takes comes back unchanged.
    CDIBPtr TransformDIB(const CDIBPtr& dib, bool inPlace);
    // 24-bit rows, `count` of `width` pixels `stride` bytes apart; false when
    // nothing was done.
    bool TransformRows(const BYTE* source, BYTE* target, LONG count, LONG width, LONG stride);
    bool TransformRowsInPlace(BYTE* pixels, LONG count, LONG width, LONG stride);

protected:
    // Runs `use` on the option group; false without one.
    bool UseOptions(const std::function<void(const IColorManagementOptions&)>& use) const;

private:
    struct Recorded {
        std::wstring source;
        std::wstring monitor;
        std::wstring proof;
        LONG proofIntent = 1;
        DWORD flags = 0;
        bool proofEnabled = false;
        DWORD pixelFormat = kColorManagerBGR8;
        LONG engine = 0;
    };

    void UpdateSystemTransform(const Recorded& wanted, bool sourceUnchanged);
    void UpdateLibraryTransform(const Recorded& wanted, bool sourceUnchanged);
    void DeleteTransforms();
    bool TransformWithSystem(const CDIBPtr& input, const CDIBPtr& target);
    bool TransformWithLibrary(const CDIBPtr& input, const CDIBPtr& target);

    ColorOptionsRef options_;
    std::wstring deviceName_;
    mutable std::recursive_mutex lock_;
    std::wstring sourceOverride_;
    DWORD pixelFormat_ = kColorManagerBGR8;
    bool dirty_ = true;
    cmsHTRANSFORM libraryTransform_ = nullptr;
    HTRANSFORM systemTransform_ = nullptr;
    Recorded recorded_;
};
