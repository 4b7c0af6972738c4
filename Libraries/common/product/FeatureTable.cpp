#include "common/product/FeatureTable.h"

#include "platform/CodePages.h"

#include <array>
#include <atomic>
#include <cwctype>
#include <system_error>

namespace {

constexpr bool StartsOff(int feature)
{
    return feature == 50 || feature == 55 || feature == 63 || feature == 86;
}

constexpr std::array<BYTE, FeatureTable::kSize> InitialValues()
{
    std::array<BYTE, FeatureTable::kSize> values{};
    for (int i = 0; i < FeatureTable::kFeatureCount; ++i)
        values[i] = StartsOff(i) ? 0 : 1;
    for (int i = 0; i < FeatureTable::kExtraFeatureCount; ++i)
        values[FeatureTable::kFeatureCount + i] = i == 4 ? 1 : 0;
    return values;
}

// Constant-initialised: ready before any static constructor runs.
constinit std::array<BYTE, FeatureTable::kSize> g_features = InitialValues();

std::atomic_ref<BYTE> Flag(int index) { return std::atomic_ref<BYTE>(g_features[index]); }

bool SameFileName(const std::wstring& a, const wchar_t* b)
{
    std::wstring other(b);
    if (a.size() != other.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(other[i])))
            return false;
    }
    return true;
}

}  // namespace

BYTE FeatureTable::Byte(int index)
{
    return index >= 0 && index < kSize ? Flag(index).load(std::memory_order_relaxed) : 0;
}

bool FeatureTable::IsFeatureOn(int feature)
{
    return feature >= 0 && feature < kFeatureCount && Byte(feature) != 0;
}

bool FeatureTable::IsExtraFeatureOn(int extraFeature)
{
    return extraFeature >= 0 && extraFeature < kExtraFeatureCount && Byte(kFeatureCount + extraFeature) != 0;
}

void FeatureTable::SetFeature(int feature, bool on)
{
    if (feature >= 0 && feature < kFeatureCount)
        Flag(feature).store(on ? 1 : 0, std::memory_order_relaxed);
}

void FeatureTable::SetExtraFeature(int extraFeature, bool on)
{
    if (extraFeature >= 0 && extraFeature < kExtraFeatureCount)
        Flag(kFeatureCount + extraFeature).store(on ? 1 : 0, std::memory_order_relaxed);
}

const std::vector<FeatureTable::WebServicePlugin>& FeatureTable::WebServicePlugins()
{
    static const std::vector<WebServicePlugin> plugins = {
        {kPictureSending, L"CX_PictureSend.zpm"},
        {kFlickrUpload, L"CX_FlickrUpload.zpm"},
        {kSmugMugUpload, L"CX_SmugMugUpload.zpm"},
        {kZenfolioUpload, L"CX_ZenfolioUpload.zpm"},
        {kFacebookUpload, L"CX_FacebookUpload.zpm"},
    };
    return plugins;
}

void FeatureTable::DisableUnavailableWebServices(const std::vector<LoadedPlugin>& loaded,
                                                 const std::filesystem::path& pluginFolder)
{
    for (const LoadedPlugin& plugin : loaded) {
        for (const WebServicePlugin& service : WebServicePlugins()) {
            if (SameFileName(plugin.fileName, service.fileName) && !(plugin.flags & kPluginCallableFlag))
                SetFeature(service.feature, false);
        }
    }
    for (const WebServicePlugin& service : WebServicePlugins()) {
        if (service.feature == kPictureSending || !IsFeatureOn(service.feature))
            continue;
        std::error_code error;
        if (!std::filesystem::exists(pluginFolder / WideToUtf8(service.fileName), error))
            SetFeature(service.feature, false);
    }
}

void FeatureTable::DisableImageAudio() { SetFeature(kImageAudio, false); }
