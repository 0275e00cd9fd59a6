#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>

/** A box of a few places through which the audio thread hands objects it no
    longer needs to another thread, which releases them there, so that the
    audio thread never frees memory. One thread puts, one other thread
    releases; neither locks nor waits. While every place is taken the putting
    thread keeps what it would put in the box; the coefficient builder empties
    the box on every wake, before it builds, so between two of its wakes at
    most two bundles come back and a box of two places never fills. */
template <typename T, size_t numPlaces = 2>
class HandBackBox final
{
public:
    /** The putting thread: whether put may be called now. */
    bool hasRoom() const noexcept
    {
        for (const auto& place : places)
            if (!place.full.load (std::memory_order_acquire))
                return true;
        return false;
    }

    /** Whether nothing waits in the box. */
    bool isEmpty() const noexcept
    {
        for (const auto& place : places)
            if (place.full.load (std::memory_order_acquire))
                return false;
        return true;
    }

    /** The putting thread, only while hasRoom: moves the object into a free
        place. No reference count changes, so nothing is freed here. */
    void put (std::shared_ptr<T>&& object) noexcept
    {
        for (auto& place : places)
            if (!place.full.load (std::memory_order_acquire))
            {
                place.held = std::move (object);
                place.full.store (true, std::memory_order_release);
                return;
            }
    }

    /** The releasing thread: drops everything the box holds, freeing it on
        this thread. Returns whether the box held something. */
    bool release() noexcept
    {
        bool released = false;
        for (auto& place : places)
            if (place.full.load (std::memory_order_acquire))
            {
                place.held.reset();
                place.full.store (false, std::memory_order_release);
                released = true;
            }
        return released;
    }

private:
    struct Place
    {
        std::shared_ptr<T> held;
        std::atomic<bool> full{false};
    };
    std::array<Place, numPlaces> places;
};
