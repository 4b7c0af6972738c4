#include "platform/Sync.h"
#include "platform/Thread.h"
#include "platform/UserFolders.h"

#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The test executable doubles as the helper process: started with
// PLATFORM_TEST_HELPER set, it does that one job and exits before any test
// runs.
constexpr const char* kHelperVariable = "PLATFORM_TEST_HELPER";
constexpr const char* kNameVariable = "PLATFORM_TEST_HELPER_NAME";
constexpr const char* kReadyVariable = "PLATFORM_TEST_HELPER_READY";

std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

void MarkReady()
{
    if (const char* ready = std::getenv(kReadyVariable))
        std::filesystem::create_directory(ready);
}

int RunHelper(const std::string& job)
{
    const std::wstring name = Widen(std::getenv(kNameVariable) ? std::getenv(kNameVariable) : "");
    if (job == "hold-mutex" || job == "hold-mutex-briefly") {
        HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
        if (!mutex || WaitForSingleObject(mutex, 5000) != WAIT_OBJECT_0)
            return 2;
        MarkReady();
        if (job == "hold-mutex") {
            Sleep(20000);  // the test kills the process long before this ends
            return 3;
        }
        Sleep(150);
        ReleaseMutex(mutex);
        return 0;
    }
    if (job == "set-event") {
        HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
        if (!event)
            return 2;
        return SetEvent(event) ? 0 : 3;
    }
    if (job == "release-semaphore") {
        HANDLE semaphore = OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, name.c_str());
        if (!semaphore)
            return 2;
        LONG previous = 0;
        if (ReleaseSemaphore(semaphore, 1, &previous))
            return 0;
        return GetLastError() == static_cast<DWORD>(ERROR_TOO_MANY_POSTS) ? 4 : 3;
    }
    return 1;
}

const bool g_helperRan = [] {
    if (const char* job = std::getenv(kHelperVariable))
        _exit(RunHelper(job));
    return false;
}();

class Helper {
public:
    Helper(const std::string& job, const std::string& name, const std::filesystem::path& ready = {})
    {
        std::vector<std::string> variables = {std::string(kHelperVariable) + "=" + job,
                                              std::string(kNameVariable) + "=" + name,
                                              std::string(kReadyVariable) + "=" + ready.string()};
        for (char** entry = environ; *entry; ++entry) {
            if (std::strncmp(*entry, "PLATFORM_TEST_HELPER", 20) != 0)
                variables.emplace_back(*entry);
        }
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string exe = "/proc/self/exe";
        char* argv[] = {exe.data(), nullptr};
        if (posix_spawn(&m_pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0)
            m_pid = -1;
    }
    ~Helper()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }
    bool Started() const { return m_pid > 0; }
    void Kill() { kill(m_pid, SIGKILL); }
    // The exit code, or -1 when it did not exit normally within 10 seconds.
    int Wait()
    {
        if (m_pid <= 0)
            return -1;
        int status = 0;
        for (int i = 0; i < 1000; ++i) {
            pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
};

bool WaitForFolder(const std::filesystem::path& path)
{
    for (int i = 0; i < 1000; ++i) {
        if (std::filesystem::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class NamedObjects : public ::testing::Test {
protected:
    testing_support::ScopedUserHome m_home;
};

}  // namespace

TEST_F(NamedObjects, CreatingAnExistingNameOpensItAndSaysSo)
{
    HANDLE first = CreateEventW(nullptr, TRUE, FALSE, L"Global\\pixory_test_event");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // The prefix is not part of the name; the second creator's state is ignored.
    HANDLE second = CreateEventW(nullptr, FALSE, TRUE, L"pixory_test_event");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(WaitForSingleObject(second, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(first);
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);  // manual reset, as created
    HANDLE opened = OpenEventW(EVENT_ALL_ACCESS, FALSE, L"Local\\pixory_test_event");
    EXPECT_NE(opened, nullptr);
    // A name of another kind of object is refused.
    EXPECT_EQ(CreateMutexW(nullptr, FALSE, L"pixory_test_event"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(first);
    CloseHandle(second);
    CloseHandle(opened);
    // Gone with its last handle.
    EXPECT_EQ(OpenEventW(EVENT_ALL_ACCESS, FALSE, L"pixory_test_event"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(NamedObjects, OpeningAMissingNameFails)
{
    EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, L"pixory_no_such_mutex"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(OpenSemaphoreW(SYNCHRONIZE, FALSE, L"pixory/../odd name\\x"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Names with path characters stay inside the runtime folder.
    HANDLE odd = CreateMutexW(nullptr, FALSE, L"../../escape/\x00e9t\x00e9");
    ASSERT_NE(odd, nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(zvk::platform::RuntimeFolder() / "sync"))
        EXPECT_EQ(entry.path().parent_path(), zvk::platform::RuntimeFolder() / "sync");
    EXPECT_FALSE(std::filesystem::exists(m_home.Home() / "escape"));
    CloseHandle(odd);
}

TEST_F(NamedObjects, AMutexHeldByAnotherProcessIsReleasedWhenThatProcessDies)
{
    const std::string name = "pixory_test_mutex_" + std::to_string(getpid());
    const std::filesystem::path ready = m_home.Home() / "ready";
    HANDLE mutex = CreateMutexW(nullptr, FALSE, Widen(name).c_str());
    ASSERT_NE(mutex, nullptr);
    Helper helper("hold-mutex", name, ready);
    ASSERT_TRUE(helper.Started());
    ASSERT_TRUE(WaitForFolder(ready));
    EXPECT_EQ(WaitForSingleObject(mutex, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    helper.Kill();
    EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_ABANDONED_0);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // released properly: no longer abandoned
    EXPECT_TRUE(ReleaseMutex(mutex));
    CloseHandle(mutex);
}

TEST_F(NamedObjects, AMutexReleasedByAnotherProcessCanBeTaken)
{
    const std::string name = "pixory_test_mutex2_" + std::to_string(getpid());
    const std::filesystem::path ready = m_home.Home() / "ready2";
    Helper helper("hold-mutex-briefly", name, ready);
    ASSERT_TRUE(helper.Started());
    ASSERT_TRUE(WaitForFolder(ready));
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, Widen(name).c_str());
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(helper.Wait(), 0);
    EXPECT_TRUE(ReleaseMutex(mutex));
    CloseHandle(mutex);
}

TEST_F(NamedObjects, EventsAndSemaphoresAreSharedWithAnotherProcess)
{
    const std::string eventName = "pixory_test_event_" + std::to_string(getpid());
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, Widen(eventName).c_str());
    ASSERT_NE(event, nullptr);
    Helper setter("set-event", eventName);
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(setter.Wait(), 0);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // auto reset
    CloseHandle(event);

    const std::string semaphoreName = "pixory_test_semaphore_" + std::to_string(getpid());
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, Widen(semaphoreName).c_str());
    ASSERT_NE(semaphore, nullptr);
    Helper first("release-semaphore", semaphoreName);
    EXPECT_EQ(first.Wait(), 0);
    Helper second("release-semaphore", semaphoreName);
    EXPECT_EQ(second.Wait(), 4);  // the maximum holds across processes
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(semaphore);
}

TEST_F(NamedObjects, OneNameIsOneObjectWithinTheProcess)
{
    HANDLE first = CreateMutexW(nullptr, TRUE, L"pixory_same_mutex");
    HANDLE second = CreateMutexW(nullptr, TRUE, L"pixory_same_mutex");  // existing: not taken again
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    DWORD other = 0;
    std::thread([&] { other = WaitForSingleObject(second, 0); }).join();
    EXPECT_EQ(other, static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(second));  // owned once, through either handle
    EXPECT_FALSE(ReleaseMutex(first));
    std::thread([&] {
        other = WaitForSingleObject(first, 0);
        ReleaseMutex(first);
    }).join();
    EXPECT_EQ(other, WAIT_OBJECT_0);
    CloseHandle(first);
    CloseHandle(second);
}

TEST_F(NamedObjects, WithoutAUsableRuntimeFolderNamedObjectsFail)
{
    testing_support::ScopedTempDir elsewhere;
    std::filesystem::create_directory_symlink(elsewhere.Path(), std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "pixory");
    EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, L"pixory_refused"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

TEST_F(NamedObjects, ANamedMutexAbandonedByAThreadIsReportedToTheNextOwnerOnce)
{
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"pixory_abandoned_mutex");
    std::thread([mutex] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); }).join();
    EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED_0);
    EXPECT_TRUE(ReleaseMutex(mutex));
    DWORD next = 0;
    std::thread([&] {
        next = WaitForSingleObject(mutex, 1000);
        ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(next, WAIT_OBJECT_0);
    CloseHandle(mutex);
}

// Another thread that opens the name the moment it appears must never get in
// before the creator that asked to own it.
TEST_F(NamedObjects, AMutexCreatedOwnedIsOwnedBeforeAnyoneCanOpenIt)
{
    const std::string stem = "pixory_test_owned_" + std::to_string(getpid()) + "_";
    constexpr int kRounds = 300;
    std::atomic<int> round{0};
    std::atomic<bool> stop{false};
    std::thread intruder([&] {
        while (!stop) {
            const std::wstring name = Widen(stem + std::to_string(round.load()));
            HANDLE opened = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
            if (!opened)
                continue;
            if (WaitForSingleObject(opened, 0) == WAIT_OBJECT_0)
                ReleaseMutex(opened);
            CloseHandle(opened);
        }
    });
    int ownedByCreator = 0;
    for (int i = 0; i < kRounds; ++i) {
        round = i;
        HANDLE mutex = CreateMutexW(nullptr, TRUE, Widen(stem + std::to_string(i)).c_str());
        ASSERT_NE(mutex, nullptr);
        if (ReleaseMutex(mutex))
            ++ownedByCreator;
        CloseHandle(mutex);
    }
    stop = true;
    intruder.join();
    EXPECT_EQ(ownedByCreator, kRounds);
}
