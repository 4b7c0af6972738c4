#include "app/cmdline/CommandLineFromArguments.h"
#include "app/crash/CrashReportHandler.h"
#include "app/instance/InstanceMailbox.h"
#include "common/diagnostics/DebugTrace.h"
#include "common/product/ProductIdentity.h"
#include "common/threads/ThreadLib.h"
#include "platform/registry/RegistryRecovery.h"

#include <cstdio>
#include <cwctype>

namespace {

constexpr DWORD kThreadTableBuckets = 31;
constexpr LANGID kDefaultResourceLanguage = 1033;

bool IsKillOnly(const std::wstring& line)
{
    const std::wstring kill = L"/kill";
    if (line.size() != kill.size())
        return false;
    for (std::size_t i = 0; i < kill.size(); ++i) {
        if (std::towlower(line[i]) != static_cast<wint_t>(kill[i]))
            return false;
    }
    return true;
}

// The windows that would tell the user come later; until then the notice goes
// to the terminal, once, as the recovery itself is reported only once.
void TellOfRegistryRecoveries()
{
    for (const RegistryRecoveryNotice& notice : TakeRegistryRecoveryNotices()) {
        const char* what = notice.kind == RegistryRecovery::RestoredFromBackup
                               ? "was restored from its last backup"
                               : "could not be restored and starts empty";
        std::fprintf(stderr, "%ls: the settings file %s was damaged and %s; the damaged file was kept as %s\n",
                     product::kProductName, notice.hivePath.c_str(), what, notice.setAsidePath.c_str());
    }
}

}  // namespace

// Start-up so far: crash reports first, so that nothing later can fail
// unreported; the thread library; the single-instance test, after which a
// later start has handed its command line to the running one and ends. The
// windows and the rest of start-up come later. A clean exit keeps a backup of
// the registry hives, from which a damaged hive is restored at the next start.
int main(int argc, char** argv)
{
    SetCrashFilter(CrashFilter::WriteCrashDump);
    const DWORD mainThreadId = ThreadLib::Initialize(kThreadTableBuckets, kDefaultResourceLanguage);
    if (mainThreadId == 0) {
        std::fprintf(stderr, "PixoryKeystone10: the thread library could not be initialised\n");
        return 1;
    }
    DebugTrace(L"%s %s: start-up on thread %u\n", product::kProductName, product::kProductVersion, mainThreadId);
    if (TakePendingCrashNotice())
        std::fprintf(stderr, "%ls ended unexpectedly last time; a crash report is in %s\n", product::kProductName,
                     CrashReportFolder().c_str());

    const CommandLineFromArguments commandLine = BuildCommandLine(argc, argv);
    if (!commandLine.ok) {
        std::fprintf(stderr, "%ls: %ls\n", product::kProductName, commandLine.error.c_str());
        ThreadLib::Shutdown();
        return 1;
    }
    InstanceMailbox& mailbox = TheInstanceMailbox();
    mailbox.CheckSingleInstance(product::kProductKey, commandLine.line);
    if (!mailbox.isFirstInstance) {
        int result = 0;
        if (!mailbox.lineDelivered) {
            std::fprintf(stderr, "%ls is already running but did not take this command line; please try again.\n",
                         product::kProductName);
            result = 1;
        }
        mailbox.CloseInstanceMailbox();
        ThreadLib::Shutdown();
        return result;
    }
    TellOfRegistryRecoveries();
    if (!IsKillOnly(commandLine.line)) {
        std::printf("%ls %ls: thread library initialised (main thread %u); start-up complete.\n",
                    product::kProductName, product::kProductVersion, static_cast<unsigned>(mainThreadId));
    }
    BackUpRegistryHives();
    mailbox.CloseInstanceMailbox();
    ThreadLib::Shutdown();
    return 0;
}
