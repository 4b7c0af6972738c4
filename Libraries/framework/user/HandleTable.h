#pragma once
// A process-wide table of objects named by handles. A handle is a slot
// index plus the slot's generation, so a handle that outlived its object is
// recognised and refused instead of reaching whatever took its slot.
// Safe to use from any thread; entries are shared so that a lookup on one
// thread stays valid while another thread removes the handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

template <typename T>
class HandleTable {
public:
    // Returns the new handle value (never 0, never a small or negative value).
    std::uint64_t Add(std::shared_ptr<T> object)
    {
        std::lock_guard lock(mutex_);
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(Slot{});
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        return Encode(index, slot.generation);
    }

    std::shared_ptr<T> Find(std::uint64_t handle) const
    {
        std::lock_guard lock(mutex_);
        const Slot* slot = SlotOf(handle);
        return slot ? slot->object : nullptr;
    }

    bool Contains(std::uint64_t handle) const { return Find(handle) != nullptr; }

    // Retires the handle: later lookups of it fail, and its slot's next
    // handle differs from it.
    std::shared_ptr<T> Remove(std::uint64_t handle)
    {
        std::lock_guard lock(mutex_);
        Slot* slot = const_cast<Slot*>(SlotOf(handle));
        if (!slot)
            return nullptr;
        std::shared_ptr<T> object = std::move(slot->object);
        slot->object.reset();
        // Generations wrap within 31 bits so that handles stay positive.
        slot->generation = (slot->generation % 0x7FFFFFFFu) + 1;
        free_.push_back(Index(handle));
        return object;
    }

    // Handles of every live entry, in slot order.
    std::vector<std::uint64_t> Handles() const
    {
        std::lock_guard lock(mutex_);
        std::vector<std::uint64_t> out;
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object)
                out.push_back(Encode(i, slots_[i].generation));
        return out;
    }

    size_t Count() const
    {
        std::lock_guard lock(mutex_);
        return slots_.size() - free_.size();
    }

private:
    struct Slot {
        std::shared_ptr<T> object;
        std::uint32_t generation = 1;
    };

    static std::uint64_t Encode(std::uint32_t index, std::uint32_t generation)
    {
        return (static_cast<std::uint64_t>(generation) << 32) | (static_cast<std::uint64_t>(index) + 1);
    }
    static std::uint32_t Index(std::uint64_t handle) { return static_cast<std::uint32_t>(handle & 0xFFFFFFFFu) - 1; }

    const Slot* SlotOf(std::uint64_t handle) const
    {
        const auto low = static_cast<std::uint32_t>(handle & 0xFFFFFFFFu);
        const auto generation = static_cast<std::uint32_t>(handle >> 32);
        if (low == 0 || low > slots_.size())
            return nullptr;
        const Slot& slot = slots_[low - 1];
        if (!slot.object || slot.generation != generation)
            return nullptr;
        return &slot;
    }

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};
