#include "common/containers/OnceOnly.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Expensive {
    explicit Expensive(std::atomic<int>* made) : text(L"loaded")
    {
        made->fetch_add(1);
        // Give other threads time to arrive while the object is being made.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        complete = true;
    }
    std::wstring text;
    bool complete = false;
};

TEST(OnceOnly, CreatedExactlyOnceUnderContention)
{
    std::atomic<int> made{0};
    OnceOnly<Expensive> holder;
    std::atomic<bool> go{false};
    std::vector<Expensive*> seen(16, nullptr);
    // One char per thread: a vector<bool> would pack the flags into shared words.
    std::vector<char> complete(16, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            Expensive* value = holder.Get([&] { return new Expensive(&made); });
            seen[t] = value;
            complete[t] = value->complete && value->text == L"loaded";
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(made.load(), 1);
    for (int t = 0; t < 16; ++t) {
        EXPECT_EQ(seen[t], seen[0]);
        EXPECT_TRUE(complete[t]);  // nobody saw a half-made object
    }
}

TEST(OnceOnly, TakeStartsAfresh)
{
    std::atomic<int> made{0};
    OnceOnly<Expensive> holder;
    EXPECT_EQ(holder.Peek(), nullptr);
    Expensive* first = holder.Get([&] { return new Expensive(&made); });
    EXPECT_EQ(holder.Get([&] { return new Expensive(&made); }), first);
    EXPECT_EQ(holder.Take(), first);
    delete first;
    EXPECT_EQ(holder.Peek(), nullptr);
    holder.Get([&] { return new Expensive(&made); });
    EXPECT_EQ(made.load(), 2);
}

TEST(OnceOnly, FailedCreationIsRetriedLater)
{
    OnceOnly<int> holder;
    EXPECT_EQ(holder.Get([] { return static_cast<int*>(nullptr); }), nullptr);
    int* value = holder.Get([] { return new int(7); });
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 7);
}

}  // namespace
