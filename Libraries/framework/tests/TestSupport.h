#pragma once
// Helpers of the framework tests: a watchdog that ends a hanging test run,
// the one QApplication of the test process, and a recorder of messages.
#include "framework/res/Resources.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/MessageQueue.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "framework/user/WindowEntry.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Ends the process when the scope is not left in time: a hang fails the
// test instead of stalling the run.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit = std::chrono::seconds(20))
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "watchdog: test hung\n");
                  std::_Exit(3);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread thread_;
};

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "framework_tests";
    static char* argv[] = {name, nullptr};
    // Tests never need a display; the program scales itself.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Saves what a window shows as a PNG named `name` in `folder` (screenshot
// tests); nothing for a window without a Qt host.
inline void SaveWindowGrab(HWND hwnd, const QString& folder, const char* name)
{
    auto entry = WindowTable::Find(hwnd);
    if (entry && entry->host)
        entry->host->grab().save(QDir(folder).filePath(name));
}

// A compiled resource file searched for resources while the object lives.
struct ScopedResourceModule {
    HMODULE module;
    explicit ScopedResourceModule(const char* path) : module(LoadResourceModule(path)) { RegisterResourceModule(module); }
    ~ScopedResourceModule()
    {
        UnregisterResourceModule(module);
        FreeResourceModule(module);
    }
    ScopedResourceModule(const ScopedResourceModule&) = delete;
    ScopedResourceModule& operator=(const ScopedResourceModule&) = delete;
};

// A window's rectangle in its parent's client coordinates.
inline RECT RectInParent(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(GetParent(hwnd), &topLeft);
    return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
}

// Registers a class once per name and process.
inline void RegisterTestClass(LPCWSTR name, WNDPROC proc, int windowExtra = 0)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wc.cbWndExtra = windowExtra;
    RegisterClassExW(&wc);
}

// Runs work on a worker thread while this thread, the owner of the windows
// the worker drives, keeps its messages flowing as a real user-interface
// thread would; eachRound runs on this thread between rounds. Returns when
// the work has ended.
inline void RunOnWorkerWhilePumping(const std::function<void()>& work,
                                    const std::function<void()>& eachRound = nullptr)
{
    const DWORD self = CurrentThreadIdForWindows();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
        PostThreadMessageW(self, WM_NULL, 0, 0);
    });
    while (!done) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (eachRound)
            eachRound();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    worker.join();
}

// Runs the thread's messages and Qt's events until the condition holds or
// about `ms` milliseconds pass; answers the condition.
template <typename Condition>
bool PumpMessagesUntil(Condition condition, int ms = 1000)
{
    for (int waited = 0; waited < ms && !condition(); waited += 5) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// A base for a test class of which one object at a time lives in fixed
// storage that is wiped when the object is deleted, so that any later use
// of the object fails at once instead of reading what happens to be left.
template <class T, std::size_t Bytes = 4096>
struct WipedWhenDeleted {
    static void* operator new(std::size_t size)
    {
        if (size > Bytes)
            throw std::bad_alloc();
        return Storage();
    }
    static void operator delete(void* object, std::size_t size) { std::memset(object, 0, size); }

private:
    static void* Storage()
    {
        alignas(std::max_align_t) static unsigned char storage[Bytes];
        return storage;
    }
};
