#pragma once

#include <atomic>
#include <memory>

/** A box of one place through which the audio thread hands an object it no
    longer needs to another thread, which releases it there, so that the audio
    thread never frees memory. One thread puts, one other thread releases;
    neither locks nor waits. While the box is full the audio thread keeps what
    it would put in it. */
template <typename T>
class HandBackBox final
{
public:
    /** The putting thread: whether put may be called now. */
    bool isEmpty() const noexcept { return ! full.load (std::memory_order_acquire); }

    /** The putting thread, only while isEmpty: moves the object into the box.
        No reference count changes, so nothing is freed here. */
    void put (std::shared_ptr<T>&& object) noexcept
    {
        held = std::move (object);
        full.store (true, std::memory_order_release);
    }

    /** The releasing thread: drops what the box holds, freeing it on this
        thread. Returns whether the box held something. */
    bool release() noexcept
    {
        if (isEmpty())
            return false;
        held.reset();
        full.store (false, std::memory_order_release);
        return true;
    }

private:
    std::shared_ptr<T> held;
    std::atomic<bool> full { false };
};
