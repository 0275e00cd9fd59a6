#include "AAX_CACFUnknown.h"

std::atomic<acfSInt32> ACFActiveObjectCount{0};

CACFUnknown::CACFUnknown()
    : m_pUnkOuter (&m_PrivateUnknown)
    , m_PrivateUnknown (*this)
{
    ACFActiveObjectCount.fetch_add (1);
}

CACFUnknown::~CACFUnknown()
{
    ACFActiveObjectCount.fetch_sub (1);
}

ACFRESULT CACFUnknown::InnerInitialize()
{
    return ACF_OK;
}

void CACFUnknown::InnerFinalRelease()
{
}

void CACFUnknown::InnerDelete()
{
    delete this;
}

ACFRESULT CACFUnknown::InnerQueryInterface (const acfIID& iid, void** ppOut)
{
    if (ppOut == nullptr)
        return ACF_E_INVALIDARG;

    *ppOut = nullptr;

    if (iid == IID_IACFUnknown)
        return AnswerInterface (&m_PrivateUnknown, ppOut);

    return ACF_E_NOINTERFACE;
}

acfUInt32 CACFUnknown::InnerAddRef()
{
    return static_cast<acfUInt32> (m_cRef.fetch_add (1) + 1);
}

acfUInt32 CACFUnknown::InnerRelease()
{
    // The value returned is the one this decrement computed: after the last
    // release the object is gone and nothing of it may be read.
    const auto count = m_cRef.fetch_sub (1) - 1;

    if (count == 0)
    {
        InnerFinalRelease();
        InnerDelete();
    }

    return static_cast<acfUInt32> (count);
}
