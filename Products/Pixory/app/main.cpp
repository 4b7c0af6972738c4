#include "app/application/CPixoryApp.h"
#include "app/cmdline/CommandLineFromArguments.h"
#include "app/crash/CrashReportHandler.h"
#include "common/diagnostics/DebugTrace.h"
#include "common/product/ProductIdentity.h"
#include "common/threads/ThreadLib.h"
#include "platform/UserFolders.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr DWORD kThreadTableBuckets = 31;
constexpr LANGID kDefaultResourceLanguage = 1033;
}  // namespace

// Crash reports first, so that nothing later can fail unreported; the thread
// library, which the single-instance mailbox already needs; the command line
// as Windows would pass it. Then the toolkit (the program scales itself, so
// Qt's own scaling is off), the application object and its start-up, the
// message loop and shut-down.
int main(int argc, char** argv)
{
    SetCrashFilter(CrashFilter::WriteCrashDump);
    const DWORD mainThreadId = ThreadLib::Initialize(kThreadTableBuckets, kDefaultResourceLanguage);
    if (mainThreadId == 0) {
        std::fprintf(stderr, "PixoryKeystone10: the thread library could not be initialised\n");
        return 1;
    }
    DebugTrace(L"%s %s: start-up on thread %u\n", product::kProductName, product::kProductVersion, mainThreadId);

    const CommandLineFromArguments commandLine = BuildCommandLine(argc, argv);
    if (!commandLine.ok) {
        std::fprintf(stderr, "%ls: %ls\n", product::kProductName, commandLine.error.c_str());
        ThreadLib::Shutdown();
        return 1;
    }
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    QApplication qtApplication(argc, argv);
    CPixoryApp app;
    // Taken now: a restart launches this file, whatever happens to the
    // path later.
    app.SetStartInfo(commandLine.line, zvk::platform::ExecutablePath());
    return AfxWinMain();
}
