#pragma once
// The seams through which the view reaches its companions without knowing
// their classes: the display effect worker and the display sharpener share
// one worker interface, and the navigator and magnifier windows are created
// by functions that their modules install. Until a module installs its
// maker the view simply works without that companion.
#include "framework/win/WinDefs.h"
#include "imaging/buffer/DIBPtr.h"
#include "platform/GeometryRecords.h"

#include <functional>
#include <memory>

// Posted by the workers to the window they are bound to.
constexpr UINT IVM_SHARPENING_DONE = 1658;
constexpr UINT IVM_EFFECT_DONE = 1659;

// A worker that filters a picture on its own thread for viewing only.
class IDisplayWorker {
public:
    virtual ~IDisplayWorker() = default;
    // Turning it off also stops it.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    // The window that receives the worker's notification.
    virtual void SetWindow(HWND window) = 0;
    virtual void Start(const CDIBPtr& input, const CDIBPtr& second, const RECT& request1, const RECT& request2,
                       SIZE size, int reducedImage) = 0;
    virtual void Stop() = 0;
    // Empty while the worker's thread still runs.
    virtual CDIBPtr GetResult() = 0;
    // Filters `input` into `output` on the calling thread; true with output.
    virtual bool ApplyNow(const CDIBPtr& input, CDIBPtr& output) = 0;
    // The reduced-image value of the last request (sharpener only).
    virtual int GetReducedImage() const { return 0; }
};

struct ImageViewCompanionMakers {
    // The sharpener of a new view (unsharp mask, disabled).
    std::function<std::unique_ptr<IDisplayWorker>()> makeSharpener;
    // The effect worker for an effect type 0 to 8.
    std::function<std::unique_ptr<IDisplayWorker>(int effectType)> makeEffectWorker;
    // The navigator ("survey") window as a child of `parent`; null on failure.
    std::function<HWND(HWND parent)> createNavigator;
    // The magnifier lens window under `parent`; null on failure.
    std::function<HWND(HWND parent)> createMagnifier;
};

// Installed once at start-up by the modules that provide the companions;
// fields left empty keep what was installed before.
void InstallImageViewCompanions(const ImageViewCompanionMakers& makers);
const ImageViewCompanionMakers& ImageViewCompanions();
