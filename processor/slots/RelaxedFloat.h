#pragma once

#include <atomic>

/** A float that one thread writes while others read it without a lock. Every
    access is a single relaxed atomic load or store, so a reader sees either the
    old or the new value and never a torn one; it orders nothing else. Copies
    copy the value, so arrays of it can be filled and assigned like floats. */
class RelaxedFloat final
{
public:
    RelaxedFloat (float initialValue = 0.0f) noexcept : value (initialValue) {}
    RelaxedFloat (const RelaxedFloat& other) noexcept : value (other.load()) {}

    RelaxedFloat& operator= (const RelaxedFloat& other) noexcept
    {
        store (other.load());
        return *this;
    }

    RelaxedFloat& operator= (float newValue) noexcept
    {
        store (newValue);
        return *this;
    }

    operator float() const noexcept { return load(); }

private:
    float load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (float newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

    std::atomic<float> value;
};
