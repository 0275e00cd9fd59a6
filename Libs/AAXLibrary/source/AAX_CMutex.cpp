#include "AAX_CMutex.h"

#if defined(_WIN32)
// The framework compiles the library's sources as one translation unit, this one
// among the first: <windows.h> must not define min and max as macros (which would
// break std::min and numeric_limits<>::max in the sources after it), nor pull in
// the rest of the Windows headers.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

std::unique_ptr<AAX_COwnerMutex> AAX_COwnerMutex::Create()
{
    auto* handle = CreateMutexA (nullptr, FALSE, nullptr);

    if (handle == nullptr)
        return nullptr;

    return std::unique_ptr<AAX_COwnerMutex> (new AAX_COwnerMutex (handle));
}

AAX_COwnerMutex::AAX_COwnerMutex (void* handle) noexcept
    : mMutex (handle)
{
}

AAX_COwnerMutex::~AAX_COwnerMutex()
{
    CloseHandle (static_cast<HANDLE> (mMutex));
}

bool AAX_COwnerMutex::Lock()
{
    const auto caller = static_cast<uint32_t> (GetCurrentThreadId());

    if (mOwner.load() == caller)
        return false;

    WaitForSingleObject (static_cast<HANDLE> (mMutex), INFINITE);
    mOwner.store (caller);
    return true;
}

void AAX_COwnerMutex::Unlock()
{
    if (mOwner.load() != static_cast<uint32_t> (GetCurrentThreadId()))
        return;

    mOwner.store (0);
    ReleaseMutex (static_cast<HANDLE> (mMutex));
}

#else

std::unique_ptr<AAX_COwnerMutex> AAX_COwnerMutex::Create()
{
    return std::unique_ptr<AAX_COwnerMutex> (new AAX_COwnerMutex());
}

AAX_COwnerMutex::~AAX_COwnerMutex() = default;

bool AAX_COwnerMutex::Lock()
{
    const auto caller = std::this_thread::get_id();

    if (mOwner.load() == caller)
        return false;

    mMutex.lock();
    mOwner.store (caller);
    return true;
}

void AAX_COwnerMutex::Unlock()
{
    if (mOwner.load() != std::this_thread::get_id())
        return;

    mOwner.store (std::thread::id());
    mMutex.unlock();
}

#endif
