#include "app/crash/CrashReportHandler.h"

#include "common/product/ProductIdentity.h"
#include "platform/CodePages.h"
#include "platform/UserFolders.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <system_error>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr std::size_t kAlternateStackBytes = 64 * 1024;
constexpr char kNoticeName[] = "crash-notice";

// Everything the handler needs, prepared before any crash.
char g_folder[PATH_MAX];
char g_noticePath[PATH_MAX];
char g_namePrefix[128];  // "Pixory Keystone_<version>_"
long g_utcOffsetSeconds = 0;
std::atomic<int> g_filter{static_cast<int>(CrashFilter::None)};
std::atomic<FaultGuardHook> g_guardHook{nullptr};
// 0 idle, 1 a thread is writing its report, 2 written.
std::atomic<int> g_reportState{0};

// A fixed buffer filled without allocation or locale: safe in a handler.
class SafeText {
public:
    void Add(const char* text)
    {
        while (*text && m_length + 1 < sizeof m_buffer)
            m_buffer[m_length++] = *text++;
        m_buffer[m_length] = '\0';
    }
    void AddNumber(unsigned long long value, int width = 0)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value && count < 24);
        while (count < width && count < 24)
            digits[count++] = '0';
        char text[25];
        for (int i = 0; i < count; ++i)
            text[i] = digits[count - 1 - i];
        text[count] = '\0';
        Add(text);
    }
    void AddHex(std::uintptr_t value)
    {
        char text[2 + 2 * sizeof value + 1] = "0x";
        int at = 2;
        bool started = false;
        for (int shift = static_cast<int>(8 * sizeof value) - 4; shift >= 0; shift -= 4) {
            const unsigned digit = (value >> shift) & 0xF;
            if (digit || started || shift == 0) {
                text[at++] = "0123456789abcdef"[digit];
                started = true;
            }
        }
        text[at] = '\0';
        Add(text);
    }
    const char* Text() const { return m_buffer; }
    std::size_t Length() const { return m_length; }

private:
    char m_buffer[PATH_MAX + 256] = {};
    std::size_t m_length = 0;
};

void WriteAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written <= 0)
            return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

struct LocalTime {
    long long year;
    unsigned month, day, hour, minute, second;
};

// The civil date of a day count since 1970-01-01 (proleptic Gregorian), by
// arithmetic alone: localtime_r may take locks and read files.
LocalTime LocalTimeNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + g_utcOffsetSeconds;
    long long days = local / 86400;
    long long secondsOfDay = local % 86400;
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    LocalTime time{};
    time.day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    time.month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    time.year = static_cast<long long>(yearOfEra) + era * 400 + (time.month <= 2 ? 1 : 0);
    time.hour = static_cast<unsigned>(secondsOfDay / 3600);
    time.minute = static_cast<unsigned>(secondsOfDay / 60 % 60);
    time.second = static_cast<unsigned>(secondsOfDay % 60);
    return time;
}

void WriteReport(int signal, const siginfo_t* info)
{
    // The moment of the crash first, so that the name records it.
    const LocalTime time = LocalTimeNow();
    const long threadId = ::syscall(SYS_gettid);

    SafeText path;
    path.Add(g_folder);
    path.Add("/");
    path.Add(g_namePrefix);
    path.AddNumber(static_cast<unsigned long long>(time.year), 4);
    path.Add("-");
    path.AddNumber(time.month, 2);
    path.Add("-");
    path.AddNumber(time.day, 2);
    path.Add("_");
    path.AddNumber(time.hour, 2);
    path.Add("-");
    path.AddNumber(time.minute, 2);
    path.Add("-");
    path.AddNumber(time.second, 2);
    path.Add("_");
    path.AddNumber(static_cast<unsigned long long>(::getpid()));
    path.Add("_");
    path.AddNumber(static_cast<unsigned long long>(threadId));
    path.Add(".dmp");

    const int fd = ::open(path.Text(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char threadName[17] = {};
    ::prctl(PR_GET_NAME, threadName, 0, 0, 0);

    SafeText header;
    header.Add("Pixory Keystone crash report\nSignal: ");
    header.AddNumber(static_cast<unsigned long long>(signal));
    header.Add(" (");
    header.Add(SignalName(signal));
    header.Add(")\nCode: ");
    header.AddNumber(static_cast<unsigned long long>(static_cast<unsigned>(info ? info->si_code : 0)));
    header.Add("\nAddress: ");
    header.AddHex(info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0);
    header.Add("\nProcess: ");
    header.AddNumber(static_cast<unsigned long long>(::getpid()));
    header.Add("\nThread: ");
    header.AddNumber(static_cast<unsigned long long>(threadId));
    header.Add(" \"");
    header.Add(threadName);
    header.Add("\"\nBacktrace:\n");
    WriteAll(fd, header.Text(), header.Length());
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);

    if (g_filter.load() == static_cast<int>(CrashFilter::WriteCrashDumpAfterCleanup)) {
        const int notice = ::open(g_noticePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (notice >= 0) {
            WriteAll(notice, path.Text(), path.Length());
            ::close(notice);
        }
    }
}

void EndWithDefaultAction(int signal)
{
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    // Blocked while this handler runs; delivered with the default action as
    // soon as it returns (a faulting instruction would fault again anyway).
    ::raise(signal);
}

void OnFault(int signal, siginfo_t* info, void* context)
{
    if (FaultGuardHook hook = g_guardHook.load())
        hook(signal, info, context);
    int idle = 0;
    if (g_reportState.compare_exchange_strong(idle, 1)) {
        WriteReport(signal, info);
        g_reportState.store(2);
    } else {
        // Another thread is writing the report; let it finish before the
        // process ends.
        const timespec pause{0, 10 * 1000 * 1000};
        for (int i = 0; i < 500 && g_reportState.load() != 2; ++i)
            ::nanosleep(&pause, nullptr);
    }
    EndWithDefaultAction(signal);
}

void CopyText(char* target, std::size_t size, const std::string& text)
{
    std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// The four version parts from the product version ("10.0" gives 10.0.0.0).
std::string VersionText()
{
    unsigned parts[4] = {0, 0, 0, 0};
    const std::string text = WideToUtf8(product::kProductVersion);
    std::size_t at = 0;
    for (int i = 0; i < 4 && at < text.size(); ++i) {
        parts[i] = static_cast<unsigned>(std::strtoul(text.c_str() + at, nullptr, 10));
        const std::size_t dot = text.find('.', at);
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

bool PrepareHandlerState()
{
    const std::filesystem::path folder = CrashReportFolder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);  // a failure leaves no report, nothing more
    CopyText(g_folder, sizeof g_folder, folder.string());
    CopyText(g_noticePath, sizeof g_noticePath, (folder / kNoticeName).string());
    CopyText(g_namePrefix, sizeof g_namePrefix, WideToUtf8(product::kProductName) + "_" + VersionText() + "_");
    const time_t now = ::time(nullptr);
    tm local{};
    if (::localtime_r(&now, &local))
        g_utcOffsetSeconds = local.tm_gmtoff;
    // The first backtrace loads the unwinder; that must not happen in the handler.
    void* frame[1];
    ::backtrace(frame, 1);
    return true;
}

}  // namespace

std::filesystem::path CrashReportFolder()
{
    return zvk::platform::CacheHome() / "PixoryCrashDumps" / "PixoryKeystone10";
}

bool PrepareCrashReportStack()
{
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return true;
    // Lives as long as the thread may fault, that is, for the process.
    void* memory = std::malloc(kAlternateStackBytes);
    if (!memory)
        return false;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kAlternateStackBytes;
    if (::sigaltstack(&stack, nullptr) != 0) {
        std::free(memory);
        return false;
    }
    return true;
}

bool SetCrashFilter(CrashFilter filter)
{
    if (filter == CrashFilter::None) {
        g_filter.store(static_cast<int>(filter));
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset(&defaultAction.sa_mask);
        for (int signal : kSignals)
            ::sigaction(signal, &defaultAction, nullptr);
        return true;
    }
    if (!PrepareHandlerState())
        return false;
    PrepareCrashReportStack();
    g_filter.store(static_cast<int>(filter));
    struct sigaction action {};
    action.sa_sigaction = &OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    bool installed = true;
    for (int signal : kSignals)
        installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}

CrashFilter GetCrashFilter() { return static_cast<CrashFilter>(g_filter.load()); }

void SetFaultGuardHook(FaultGuardHook hook) { g_guardHook.store(hook); }

bool TakePendingCrashNotice()
{
    std::error_code error;
    return std::filesystem::remove(CrashReportFolder() / kNoticeName, error);
}
