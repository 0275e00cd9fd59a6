#pragma once

#include <atomic>

#include "ACF/acfunknown.h"

/** Number of live objects built on CACFUnknown in this process; ACFCanUnloadNow
    reports it. Changed only by atomic read-modify-writes. */
extern std::atomic<acfSInt32> ACFActiveObjectCount;

/** The base of every object the plug-in hands to the host.

    A derived class lists its primary interface first and CACFUnknown second, puts
    ACF_DECLARE_STANDARD_UNKNOWN() in its body so that QueryInterface, AddRef and
    Release of the primary interface reach this object's inner operations, and
    overrides InnerQueryInterface to answer its own identifiers.

    A factory returns a new object with count 0; the host's first QueryInterface
    raises it, and the Release that brings it back to 0 deletes the whole object.
    AddRef and Release may come from any host thread.
*/
class CACFUnknown
{
public:
    CACFUnknown();
    virtual ~CACFUnknown();

    /** Returns 0; nothing in this library calls it. */
    virtual ACFRESULT InnerInitialize();
    /** Called once when the count reaches 0, right before deletion. */
    virtual void InnerFinalRelease();
    /** Deletes the whole object of the most derived class. */
    virtual void InnerDelete();
    /** Answers IID_IACFUnknown with the non-delegating unknown; anything else gets
        ACF_E_NOINTERFACE and null, a null ppOut ACF_E_INVALIDARG. */
    virtual ACFRESULT InnerQueryInterface (const acfIID& iid, void** ppOut);
    virtual acfUInt32 InnerAddRef();
    virtual acfUInt32 InnerRelease();

    /** The unknown the primary interface forwards to: this object's own
        non-delegating unknown (objects here are never aggregated). */
    IACFUnknown* GetOuterUnknown() const noexcept { return m_pUnkOuter; }

    CACFUnknown (const CACFUnknown&) = delete;
    CACFUnknown& operator= (const CACFUnknown&) = delete;

protected:
    /** For InnerQueryInterface overrides: writes iface (as the interface type the
        caller asked for) to ppOut and takes one reference on it. */
    template <typename Interface>
    static ACFRESULT AnswerInterface (Interface* iface, void** ppOut)
    {
        *ppOut = static_cast<void*> (iface);
        iface->AddRef();
        return ACF_OK;
    }

private:
    /** The non-delegating unknown: the answer to a query for IID_IACFUnknown. */
    class PrivateUnknown final : public IACFUnknown
    {
    public:
        explicit PrivateUnknown (CACFUnknown& o) noexcept
            : owner (o)
        {
        }
        virtual ~PrivateUnknown() = default;

        ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) override { return owner.InnerQueryInterface (iid, ppOut); }
        acfUInt32 AddRef() override { return owner.InnerAddRef(); }
        acfUInt32 Release() override { return owner.InnerRelease(); }

    private:
        CACFUnknown& owner;
    };

    std::atomic<acfSInt32> m_cRef{0};
    IACFUnknown* m_pUnkOuter;
    PrivateUnknown m_PrivateUnknown;
};

/** Forwards the primary interface's first three operations to the outer unknown. */
#define ACF_DECLARE_STANDARD_UNKNOWN()                                                                                                          \
    ACFRESULT QueryInterface (const acfIID& iid, void** ppOut) override { return CACFUnknown::GetOuterUnknown()->QueryInterface (iid, ppOut); } \
    acfUInt32 AddRef() override { return CACFUnknown::GetOuterUnknown()->AddRef(); }                                                            \
    acfUInt32 Release() override { return CACFUnknown::GetOuterUnknown()->Release(); }
