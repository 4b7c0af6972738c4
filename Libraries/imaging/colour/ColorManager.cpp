#include "imaging/colour/ColorManager.h"

#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/colour/ColorProfilePath.h"
#include "imaging/colour/LibraryColorProfile.h"
#include "imaging/colour/MonitorColorProfile.h"
#include "imaging/colour/SystemColorProfile.h"
#include "imaging/helpers/ParallelRows.h"

namespace {

constexpr DWORD kSoftProofing = cmsFLAGS_SOFTPROOFING;
constexpr DWORD kGamutCheck = cmsFLAGS_GAMUTCHECK;
// Recorded as the flags of a system-engine build, so that a later library
// build never takes it for one of its own.
constexpr DWORD kSystemBuildFlags = 2;
constexpr LONG kRelativeColorimetric = 1;

void SetMidGreyGamutAlarm()
{
    cmsUInt16Number codes[cmsMAXCHANNELS];
    for (cmsUInt16Number& code : codes)
        code = 0x8000;
    cmsSetAlarmCodes(codes);
}

}  // namespace

CColorManager::CColorManager(ColorOptionsRef options, std::wstring deviceName)
    : options_(std::move(options)), deviceName_(std::move(deviceName))
{
    SetMidGreyGamutAlarm();
}

CColorManager::~CColorManager()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    DeleteTransforms();
}

bool CColorManager::UseOptions(const std::function<void(const IColorManagementOptions&)>& use) const
{
    return options_ && options_->Use(use);
}

bool CColorManager::IsEnabled() const
{
    bool enabled = false;
    UseOptions([&](const IColorManagementOptions& o) { enabled = o.IsEnabled() != 0; });
    return enabled;
}

std::wstring CColorManager::GetMonitorProfilePath() const
{
    std::wstring path = GetDeviceColorProfile(deviceName_);
    if (deviceName_.empty() || path.empty())
        path = GetColorProfilePath(kSrgbProfileName);
    return path;
}

std::wstring CColorManager::GetProofProfilePath() const
{
    std::wstring path;
    UseOptions([&](const IColorManagementOptions& o) { path = o.GetProofProfile(); });
    return path;
}

LONG CColorManager::GetProofIntent() const
{
    LONG intent = 0;
    UseOptions([&](const IColorManagementOptions& o) { intent = o.GetProofIntent(); });
    return intent;
}

bool CColorManager::IsProofEnabled() const
{
    bool enabled = false;
    UseOptions([&](const IColorManagementOptions& o) { enabled = o.IsProofEnabled() != 0; });
    return enabled;
}

bool CColorManager::IsGamutCheckEnabled() const { return false; }

bool CColorManager::SetSourceProfile(const std::wstring& path, DWORD pixelFormat)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    sourceOverride_ = path;
    pixelFormat_ = pixelFormat;
    dirty_ = true;
    return true;
}

void CColorManager::SetPixelFormat(DWORD pixelFormat)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    pixelFormat_ = pixelFormat;
    dirty_ = true;
}

std::wstring CColorManager::GetSourceProfilePath() const
{
    {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (!sourceOverride_.empty())
            return sourceOverride_;
    }
    std::wstring path;
    UseOptions([&](const IColorManagementOptions& o) { path = o.GetInputProfile(); });
    return path;
}

bool CColorManager::UsesSystemEngine() const
{
    bool system = false;
    UseOptions([&](const IColorManagementOptions& o) { system = o.GetEngine() != 0; });
    return system;
}

bool CColorManager::IsPreviewEnabled() const
{
    bool enabled = false;
    UseOptions([&](const IColorManagementOptions& o) { enabled = o.IsPreviewEnabled() != 0; });
    return enabled;
}

void CColorManager::DeleteTransforms()
{
    if (libraryTransform_)
        cmsDeleteTransform(libraryTransform_);
    libraryTransform_ = nullptr;
    if (systemTransform_)
        DeleteColorTransform(systemTransform_);
    systemTransform_ = nullptr;
}

bool CColorManager::UpdateTransform()
{
    // The dirty flag is cleared as the parameters are taken, so that a
    // source profile or pixel format set while the transform is being built
    // marks the manager again and is taken up by the next update.
    Recorded wanted;
    std::wstring recordedSource;
    {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (!dirty_)
            return false;
        dirty_ = false;
        wanted.pixelFormat = pixelFormat_;
        recordedSource = recorded_.source;
    }
    wanted.source = GetSourceProfilePath();
    wanted.monitor = GetMonitorProfilePath();
    wanted.proof = GetProofProfilePath();
    wanted.proofIntent = GetProofIntent();
    wanted.engine = UsesSystemEngine() ? 1 : 0;
    const bool sourceUnchanged =
        wanted.source == recordedSource || HaveSameProfileHeader(wanted.source, recordedSource);

    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (wanted.engine != 0)
        UpdateSystemTransform(wanted, sourceUnchanged);
    else
        UpdateLibraryTransform(wanted, sourceUnchanged);
    return true;
}

void CColorManager::UpdateSystemTransform(const Recorded& wanted, bool sourceUnchanged)
{
    const bool proof = IsProofEnabled();
    if (systemTransform_ && sourceUnchanged && wanted.monitor == recorded_.monitor &&
        wanted.proof == recorded_.proof && proof == recorded_.proofEnabled &&
        wanted.proofIntent == recorded_.proofIntent && recorded_.engine == wanted.engine &&
        recorded_.flags == kSystemBuildFlags)
        return;
    if (systemTransform_)
        DeleteColorTransform(systemTransform_);
    systemTransform_ = nullptr;
    HPROFILE source = OpenSystemColorProfile(wanted.source.c_str());
    HPROFILE monitor = OpenSystemColorProfile(wanted.monitor.c_str());
    HPROFILE proofProfile = proof ? OpenSystemColorProfile(wanted.proof.c_str()) : nullptr;
    if (proof) {
        const HPROFILE chain[3] = {source, proofProfile, monitor};
        const DWORD intents[3] = {DWORD(wanted.proofIntent), DWORD(wanted.proofIntent), DWORD(kRelativeColorimetric)};
        systemTransform_ = CreateMultiProfileTransform(chain, 3, intents, 3, NORMAL_MODE, 0);
    } else {
        const HPROFILE chain[2] = {source, monitor};
        const DWORD intent = kRelativeColorimetric;
        systemTransform_ = CreateMultiProfileTransform(chain, 2, &intent, 1, NORMAL_MODE, 0);
    }
    CloseColorProfile(source);
    CloseColorProfile(monitor);
    CloseColorProfile(proofProfile);
    recorded_ = wanted;
    recorded_.proofEnabled = proof;
    recorded_.flags = kSystemBuildFlags;
}

void CColorManager::UpdateLibraryTransform(const Recorded& wanted, bool sourceUnchanged)
{
    const bool proof = IsProofEnabled();
    DWORD flags = 0;
    if (proof) {
        flags = kSoftProofing;
        if (IsGamutCheckEnabled())
            flags |= kGamutCheck;
    }
    if (libraryTransform_ && sourceUnchanged && wanted.monitor == recorded_.monitor && flags == recorded_.flags &&
        wanted.proof == recorded_.proof && proof == recorded_.proofEnabled &&
        wanted.pixelFormat == recorded_.pixelFormat && wanted.proofIntent == recorded_.proofIntent &&
        recorded_.engine == 0)
        return;
    if (libraryTransform_)
        cmsDeleteTransform(libraryTransform_);
    libraryTransform_ = nullptr;
    LibraryProfileHolder source(OpenLibraryColorProfile(wanted.source));
    LibraryProfileHolder monitor(OpenLibraryColorProfile(wanted.monitor));
    const DWORD format = wanted.pixelFormat;
    if (source.Get() && monitor.Get()) {
        if (proof) {
            LibraryProfileHolder proofProfile(OpenLibraryColorProfile(wanted.proof));
            if (proofProfile.Get())
                libraryTransform_ = cmsCreateProofingTransform(source.Get(), format, monitor.Get(), format,
                                                               proofProfile.Get(), wanted.proofIntent,
                                                               kRelativeColorimetric, flags);
        } else {
            libraryTransform_ =
                cmsCreateTransform(source.Get(), format, monitor.Get(), format, kRelativeColorimetric, flags);
        }
    }
    recorded_ = wanted;
    recorded_.proofEnabled = proof;
    recorded_.flags = flags;
}

bool CColorManager::IsReady()
{
    UpdateTransform();
    const bool system = UsesSystemEngine();
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return system ? systemTransform_ != nullptr : libraryTransform_ != nullptr;
}

bool CColorManager::TransformWithSystem(const CDIBPtr& input, const CDIBPtr& target)
{
    if (!systemTransform_)
        return false;
    const LONG width = input->GetWidth();
    HTRANSFORM transform = systemTransform_;
    auto rows = [&](BMFORMAT format) {
        ParallelRows(input->GetHeight(), [&](LONG first, LONG end) {
            for (LONG i = first; i < end; ++i)
                TranslateBitmapBits(transform, input->GetRow(i), format, width, 1, 0, target->GetRow(i), format, 0);
        });
    };
    switch (input->GetPixelFormat()) {
    case PixelFormatRGB24:
        rows(BM_RGBTRIPLETS);
        break;
    case PixelFormatRGBA32:
        rows(BM_xRGBQUADS);
        break;
    case PixelFormatPalette8: {
        const int count = target->GetColorCount();
        if (count > 0 && input->GetColorTable() && target->GetColorTable())
            TranslateBitmapBits(transform, input->GetColorTable(), BM_xRGBQUADS, count, 1, 0,
                                target->GetColorTable(), BM_xRGBQUADS, 0);
        break;
    }
    default:
        break;
    }
    return true;
}

bool CColorManager::TransformWithLibrary(const CDIBPtr& input, const CDIBPtr& target)
{
    if (!libraryTransform_)
        return false;
    const DWORD format = recorded_.pixelFormat;
    const int bits = input->GetBitCount();
    cmsHTRANSFORM transform = libraryTransform_;
    if ((bits == 24 && format == kColorManagerBGR8) || (bits == 32 && format == kColorManagerBGRA8)) {
        const cmsUInt32Number width = static_cast<cmsUInt32Number>(input->GetWidth());
        ParallelRows(input->GetHeight(), [&](LONG first, LONG end) {
            for (LONG i = first; i < end; ++i)
                cmsDoTransform(transform, input->GetRow(i), target->GetRow(i), width);
        });
    } else if (input->GetPixelFormat() == PixelFormatPalette8 && format == kColorManagerBGRA8) {
        if (input->GetColorTable() && target->GetColorTable())
            cmsDoTransform(transform, input->GetColorTable(), target->GetColorTable(),
                           static_cast<cmsUInt32Number>(target->GetColorCount()));
    }
    return true;
}

CDIBPtr CColorManager::TransformDIB(const CDIBPtr& dib, bool inPlace)
{
    if (!dib || !IsEnabled() || dib->IsGrey())
        return dib;
    if (dib->GetBitCount() >= 8 && !dib->GetPixels() && !dib->IsTiled())
        return dib;
    UpdateTransform();
    const bool system = UsesSystemEngine();
    CDIBPtr target = dib;
    if (!inPlace) {
        auto factory = CDIBFactory::GetInstance();
        target = factory ? factory->CopyDIB(dib) : CDIBPtr();
        if (!target)
            return dib;
    }
    std::lock_guard<std::recursive_mutex> guard(lock_);
    const bool done = system ? TransformWithSystem(dib, target) : TransformWithLibrary(dib, target);
    return done ? target : dib;
}

bool CColorManager::TransformRows(const BYTE* source, BYTE* target, LONG count, LONG width, LONG stride)
{
    if (!source || !target || !IsEnabled())
        return false;
    UpdateTransform();
    const bool system = UsesSystemEngine();
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (system) {
        if (!systemTransform_)
            return false;
        HTRANSFORM transform = systemTransform_;
        ParallelRows(count, [&](LONG first, LONG end) {
            for (LONG i = first; i < end; ++i) {
                const SIZE_T offset = static_cast<SIZE_T>(i) * static_cast<SIZE_T>(stride);
                TranslateBitmapBits(transform, source + offset, BM_RGBTRIPLETS, width, 1, 0, target + offset,
                                    BM_RGBTRIPLETS, 0);
            }
        });
        return true;
    }
    if (!libraryTransform_ || recorded_.pixelFormat != kColorManagerBGR8)
        return false;
    cmsHTRANSFORM transform = libraryTransform_;
    ParallelRows(count, [&](LONG first, LONG end) {
        for (LONG i = first; i < end; ++i) {
            const SIZE_T offset = static_cast<SIZE_T>(i) * static_cast<SIZE_T>(stride);
            cmsDoTransform(transform, source + offset, target + offset, static_cast<cmsUInt32Number>(width));
        }
    });
    return true;
}

bool CColorManager::TransformRowsInPlace(BYTE* pixels, LONG count, LONG width, LONG stride)
{
    return TransformRows(pixels, pixels, count, width, stride);
}
