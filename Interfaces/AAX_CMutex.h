#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#if !defined(_WIN32)
#include <mutex>
#include <thread>
#endif

/** A mutex that the thread holding it may enter again without waiting: a nested
    Lock on the owning thread takes nothing and reports false, so only the
    outermost scope unlocks. On Windows a Win32 mutex, elsewhere a standard mutex;
    the owner is an atomic, read before waiting (it can only equal the caller's id
    when that same thread wrote it).
*/
class AAX_COwnerMutex final
{
public:
    /** A new mutex, or null when the system cannot make one. */
    static std::unique_ptr<AAX_COwnerMutex> Create();
    ~AAX_COwnerMutex();

    /** True when this call took the mutex; false when the caller already held it.
        Waits without a time-out. */
    bool Lock();
    /** Releases the mutex when the caller holds it; otherwise does nothing. */
    void Unlock();

    AAX_COwnerMutex (const AAX_COwnerMutex&) = delete;
    AAX_COwnerMutex& operator= (const AAX_COwnerMutex&) = delete;

private:
#if defined(_WIN32)
    explicit AAX_COwnerMutex (void* handle) noexcept;
    std::atomic<uint32_t> mOwner{0};
    void* mMutex;
#else
    AAX_COwnerMutex() = default;
    std::atomic<std::thread::id> mOwner{};
    std::mutex mMutex;
#endif
};

/** Holds the mutex for one scope (the mutex may be null: then nothing is held)
    and releases it on leaving, exceptions included, only if its own Lock took it. */
class AAX_COwnerMutexLock final
{
public:
    explicit AAX_COwnerMutexLock (AAX_COwnerMutex* mutex)
        : mMutex (mutex)
        , mLocked (mutex != nullptr && mutex->Lock())
    {
    }

    ~AAX_COwnerMutexLock()
    {
        if (mLocked)
            mMutex->Unlock();
    }

    AAX_COwnerMutexLock (const AAX_COwnerMutexLock&) = delete;
    AAX_COwnerMutexLock& operator= (const AAX_COwnerMutexLock&) = delete;

private:
    AAX_COwnerMutex* mMutex;
    bool mLocked;
};
