#pragma once

#include <utility>

#include "ACF/acfunknown.h"

/** Holds one reference on a host interface and releases it when reset or
    destroyed. Wrappers keep their version pointers in these, oldest first, so
    that destruction releases the newest first and a constructor that throws
    half-way gives back what it already took.
*/
template <typename Interface>
class AAX_ACFInterfacePtr final
{
public:
    AAX_ACFInterfacePtr() = default;
    ~AAX_ACFInterfacePtr() { reset(); }

    AAX_ACFInterfacePtr (AAX_ACFInterfacePtr&& other) noexcept
        : ptr (std::exchange (other.ptr, nullptr))
    {
    }
    AAX_ACFInterfacePtr& operator= (AAX_ACFInterfacePtr&& other) noexcept
    {
        if (&other != this)
        {
            reset();
            ptr = std::exchange (other.ptr, nullptr);
        }
        return *this;
    }

    AAX_ACFInterfacePtr (const AAX_ACFInterfacePtr&) = delete;
    AAX_ACFInterfacePtr& operator= (const AAX_ACFInterfacePtr&) = delete;

    Interface* get() const noexcept { return ptr; }
    Interface* operator->() const noexcept { return ptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }

    /** Releases what is held. */
    void reset() noexcept
    {
        if (auto* old = std::exchange (ptr, nullptr))
            old->Release();
    }

    /** Releases what is held and gives the out location for a call that hands
        back an interface with one reference (QueryInterface, CreateComponent). */
    void** put() noexcept
    {
        reset();
        return reinterpret_cast<void**> (&ptr);
    }

    /** Takes a reference of its own on iface (which may be null). */
    void share (Interface* iface) noexcept
    {
        if (iface != nullptr)
            iface->AddRef();

        reset();
        ptr = iface;
    }

    /** Forgets the pointer without releasing it. */
    Interface* drop() noexcept { return std::exchange (ptr, nullptr); }

    /** Queries iid from host into this pointer; a failed query leaves it null. */
    ACFRESULT queryFrom (IACFUnknown* host, const acfIID& iid) noexcept
    {
        reset();

        if (host == nullptr)
            return ACF_E_INVALIDARG;

        const auto result = host->QueryInterface (iid, put());

        if (ACFFAILED (result))
            reset();

        return result;
    }

private:
    Interface* ptr = nullptr;
};
