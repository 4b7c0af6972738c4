#include "app/application/ProductQueries.h"

#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"

#include <atomic>

namespace {

constexpr wchar_t kNotInstalledValue[] = L"Pingwell2_NOT_installed";
constexpr wchar_t kCodecKey[] = L"Software\\Zvk Systems\\PlugIns\\IDE_ZvkStd";
constexpr wchar_t kExifRotateValue[] = L"ExifRotate";
constexpr int kUnknown = -1;

std::atomic<int> g_pingwellAnswer{kUnknown};

}  // namespace

int IsPingwellInstalled()
{
    const int known = g_pingwellAnswer.load();
    if (known != kUnknown)
        return known;
    CRegistryKey key;
    // The per-user key alone: no machine-wide fallback.
    if (key.SetReadKey(HKEY_CURRENT_USER, product::kProductKey) != 0)
        return kUnknown;
    const int answer = key.ReadDword(kNotInstalledValue, 0) == 0 ? 1 : 0;
    g_pingwellAnswer = answer;
    return answer;
}

void ResetPingwellAnswer() { g_pingwellAnswer = kUnknown; }

DWORD IsExifAutoRotateEnabled()
{
    CRegistryKey key;
    key.Open(HKEY_CURRENT_USER, kCodecKey);
    return key.ReadDword(kExifRotateValue, 1);
}
