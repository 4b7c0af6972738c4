#include "common/diagnostics/DebugTrace.h"
#include "common/product/ProductIdentity.h"
#include "common/threads/ThreadLib.h"
#include "platform/registry/RegistryRecovery.h"

#include <cstdio>

namespace {

constexpr DWORD kThreadTableBuckets = 31;
constexpr LANGID kDefaultResourceLanguage = 1033;

}  // namespace

// Start-up so far: the thread library opens before anything else and closes
// as the very last step; the windows and the rest of start-up come later.
// A clean exit keeps a backup of the registry hives, from which a damaged
// hive is restored at the next start.
int main(int, char**)
{
    const DWORD mainThreadId = ThreadLib::Initialize(kThreadTableBuckets, kDefaultResourceLanguage);
    if (mainThreadId == 0) {
        std::fprintf(stderr, "PixoryKeystone10: the thread library could not be initialised\n");
        return 1;
    }
    DebugTrace(L"%s %s: start-up on thread %u\n", product::kProductName, product::kProductVersion, mainThreadId);
    std::printf("%ls %ls: thread library initialised (main thread %u); start-up complete.\n",
                product::kProductName, product::kProductVersion, static_cast<unsigned>(mainThreadId));
    BackUpRegistryHives();
    ThreadLib::Shutdown();
    return 0;
}
