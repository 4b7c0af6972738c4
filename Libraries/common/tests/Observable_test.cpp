#include "common/observers/CrossModeUpdate.h"
#include "common/observers/Observable.h"
#include "common/observers/Observer.h"
#include "common/observers/UpdateType.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct FolderChangedUT : UpdateType {
    FolderChangedUT() : UpdateType(11) {}
};

// Records who was called, with what, in one shared log.
class RecordingObserver : public Observer {
public:
    RecordingObserver(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    BOOL update(Observable* subject, UpdateType* argument) override
    {
        lastSubject = subject;
        lastKind = argument != nullptr ? argument->GetKind() : -1;
        m_log->push_back(m_name);
        return FALSE;  // the answer is ignored
    }

    Observable* lastSubject = nullptr;
    LONG lastKind = 0;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

TEST(Observable, NotifiesInOrderOfAttachment)
{
    std::vector<std::string> log;
    RecordingObserver a("A", &log);
    RecordingObserver b("B", &log);
    RecordingObserver c("C", &log);
    Observable subject;
    EXPECT_EQ(subject.NotifyObservers(nullptr), 1);  // nobody attached
    EXPECT_TRUE(log.empty());

    EXPECT_EQ(subject.Attach(&a), 1);
    EXPECT_EQ(subject.Attach(&b), 1);
    EXPECT_EQ(subject.Attach(&c), 1);
    FolderChangedUT update;
    EXPECT_EQ(subject.NotifyObservers(&update), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(b.lastSubject, &subject);
    EXPECT_EQ(b.lastKind, 11);
}

TEST(Observable, AttachTwiceNotifiesTwiceAndDetachRemovesTheFirstEntry)
{
    std::vector<std::string> log;
    RecordingObserver a("A", &log);
    RecordingObserver b("B", &log);
    Observable subject;
    subject.Attach(&a);
    subject.Attach(&b);
    subject.Attach(&a);
    subject.NotifyObservers(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A"}));

    log.clear();
    EXPECT_EQ(subject.Detach(&a), 1);
    subject.NotifyObservers(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));

    RecordingObserver stranger("X", &log);
    EXPECT_EQ(subject.Detach(&stranger), 0);
    EXPECT_EQ(subject.Attach(nullptr), 0);

    log.clear();
    EXPECT_EQ(subject.DetachAll(), 1);
    subject.NotifyObservers(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(subject.Attach(&b), 1);
    subject.NotifyObservers(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
}

// An observer that blocks inside its update until released.
class BlockingObserver : public Observer {
public:
    BOOL update(Observable*, UpdateType*) override
    {
        thread = std::this_thread::get_id();
        entered = true;
        while (!release.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return TRUE;
    }
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::thread::id thread;
};

TEST(Observable, ObserversRunOnTheNotifyingThreadUnderTheLock)
{
    Observable subject;
    BlockingObserver blocking;
    subject.Attach(&blocking);

    std::atomic<bool> notified{false};
    std::thread::id notifier;
    std::thread notifying([&] {
        notifier = std::this_thread::get_id();
        subject.NotifyObservers(nullptr);
        notified = true;
    });
    while (!blocking.entered.load()) {
        std::this_thread::yield();
    }

    // An attach from another thread waits until the notification is over.
    std::vector<std::string> log;
    RecordingObserver late("late", &log);
    std::atomic<bool> attached{false};
    std::thread attaching([&] {
        subject.Attach(&late);
        attached = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(attached.load());
    EXPECT_FALSE(notified.load());

    blocking.release = true;
    notifying.join();
    attaching.join();
    EXPECT_TRUE(attached.load());
    EXPECT_EQ(blocking.thread, notifier);
    EXPECT_TRUE(log.empty());  // the notification kept the list it started with
}

// Calling back into the same observable from an update would wait for ever;
// it fails instead.
class ReentrantObserver : public Observer {
public:
    BOOL update(Observable* subject, UpdateType*) override
    {
        attachResult = subject->Attach(this);
        detachResult = subject->Detach(this);
        notifyResult = subject->NotifyObservers(nullptr);
        return TRUE;
    }
    INT attachResult = -1;
    INT detachResult = -1;
    INT notifyResult = -1;
};

TEST(Observable, CallsFromInsideAnUpdateFailInsteadOfDeadlocking)
{
    Observable subject;
    ReentrantObserver observer;
    subject.Attach(&observer);
    EXPECT_EQ(subject.NotifyObservers(nullptr), 1);
    EXPECT_EQ(observer.attachResult, 0);
    EXPECT_EQ(observer.detachResult, 0);
    EXPECT_EQ(observer.notifyResult, 0);
    EXPECT_EQ(subject.Detach(&observer), 1);  // usable again afterwards
}

// An exception out of an update passes to the notifier and leaves the
// observable usable: its lock is not left held.
class ThrowingObserver : public Observer {
public:
    BOOL update(Observable*, UpdateType*) override { throw std::runtime_error("update failed"); }
};

TEST(Observable, AnUpdateThatThrowsLeavesTheObservableUsable)
{
    // On the heap: should the lock stay held, the blocked thread below is
    // left behind and must not find the observable destroyed.
    auto* subject = new Observable;
    ThrowingObserver throwing;
    subject->Attach(&throwing);
    EXPECT_THROW(subject->NotifyObservers(nullptr), std::runtime_error);

    // Another thread is not shut out for ever...
    static std::atomic<bool> attached{false};
    static std::vector<std::string> log;
    static RecordingObserver other("other", &log);
    attached = false;
    log.clear();
    std::thread attaching([subject] {
        subject->Attach(&other);
        attached = true;
    });
    for (int waited = 0; waited < 2000 && !attached.load(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!attached.load()) {
        attaching.detach();
        FAIL() << "the lock stayed held after the exception";
    }
    attaching.join();
    // ...and the thread that notified is not taken as still notifying.
    EXPECT_EQ(subject->Detach(&throwing), 1);
    EXPECT_EQ(subject->NotifyObservers(nullptr), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
    delete subject;
}

struct FileListSyncUT : CrossModeUpdate {
    explicit FileListSyncUT(std::wstring path) : CrossModeUpdate(76), path(std::move(path)) {}
    CrossModeUpdate* Clone() const override { return new FileListSyncUT(*this); }
    std::wstring path;
};

TEST(CrossModeUpdate, CloneCopiesKindDataAndForwardedFlag)
{
    FileListSyncUT original(L"/photos");
    EXPECT_FALSE(original.IsForwarded());
    original.SetForwarded(TRUE);
    std::unique_ptr<CrossModeUpdate> copy(original.Clone());
    EXPECT_EQ(copy->GetKind(), 76);
    EXPECT_TRUE(copy->IsForwarded());
    EXPECT_EQ(static_cast<FileListSyncUT*>(copy.get())->path, L"/photos");
}

}  // namespace
