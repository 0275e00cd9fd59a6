/*
 * Tests the component object layer through a small object that answers one interface under two
 * ids. The tests cover the query table, the one reference count shared by the primary and
 * non-delegating pointers, the live-object count behind ACFCanUnloadNow, and the class factory's
 * refusals and creation path. TestObject bumps a caller-owned counter in its destructor, so each
 * test can tell exactly which Release destroyed it.
 */
#include <gtest/gtest.h>

#include "AAX_CACFUnknown.h"
#include "ACF/CACFClassFactory.h"

// Declared with C linkage to match the library's export. These tests expect 0 while no object
// lives and 1 while one does.
extern "C" ACFRESULT ACFCanUnloadNow();

namespace
{
// An object built on the component layer the way the library's effect objects
// are: a primary interface answered under several version ids.
inline constexpr acfIID testIdV1{0x11111111, 0x1111, 0x1111, {1, 1, 1, 1, 1, 1, 1, 1}};
inline constexpr acfIID testIdV2{0x22222222, 0x2222, 0x2222, {2, 2, 2, 2, 2, 2, 2, 2}};
// No branch of TestObject answers this id, so it falls through to the base query and ends in
// ACF_E_NOINTERFACE.
inline constexpr acfIID otherId{0x33333333, 0x3333, 0x3333, {3, 3, 3, 3, 3, 3, 3, 3}};

// The destructor is protected, so nothing can delete through this interface and lifetime runs
// through Release only.
class ITestPrimary : public IACFUnknown
{
public:
    virtual int answer() = 0;

protected:
    ~ITestPrimary() = default;
};

class TestObject final : public ITestPrimary, public CACFUnknown
{
public:
    // Holds a reference to the counter, so the counter must outlive the object.
    explicit TestObject (int& destructions)
        : destroyed (destructions)
    {
    }
    ~TestObject() override { ++destroyed; }

    ACF_DECLARE_STANDARD_UNKNOWN()

    ACFRESULT InnerQueryInterface (const acfIID& iid, void** ppOut) override
    {
        // A null out pointer is refused before any id lookup, so even an unknown id gives
        // ACF_E_INVALIDARG.
        if (ppOut == nullptr)
            return ACF_E_INVALIDARG;

        // Both version ids answer the same pointer, so a query under V2 returns the address that
        // V1 gave.
        if (iid == testIdV1 || iid == testIdV2)
            return AnswerInterface (static_cast<ITestPrimary*> (this), ppOut);

        // Other ids go to the base. It answers IID_IACFUnknown with a separate pointer on the same
        // count, and it refuses the rest while clearing *ppOut.
        return CACFUnknown::InnerQueryInterface (iid, ppOut);
    }

    int answer() override { return 42; }

private:
    int& destroyed;
};
} // namespace

TEST (AcfObject, QueryInterfaceTable)
{
    int destructions = 0;
    auto* object = new TestObject (destructions);
    void* out = nullptr;

    // A new object starts at count 0 and each successful query adds one: V1 makes 1, V2 makes 2,
    // then AddRef makes 3.
    ASSERT_EQ (object->QueryInterface (testIdV1, &out), ACF_OK);
    auto* primary = static_cast<ITestPrimary*> (out);
    EXPECT_EQ (primary->answer(), 42);

    EXPECT_EQ (object->QueryInterface (testIdV2, &out), ACF_OK);
    EXPECT_EQ (out, primary);
    EXPECT_EQ (primary->AddRef(), 3u);

    // The non-delegating unknown is another pointer on the same count.
    ASSERT_EQ (object->QueryInterface (IID_IACFUnknown, &out), ACF_OK);
    auto* inner = static_cast<IACFUnknown*> (out);
    EXPECT_NE (static_cast<void*> (inner), static_cast<void*> (primary));
    // The query brought the count to 4; AddRef makes it 5 and Release brings it back to 4.
    EXPECT_EQ (inner->AddRef(), 5u);
    EXPECT_EQ (inner->Release(), 4u);

    // The out pointer is preset to non-null so that the clearing on refusal can be seen.
    out = primary;
    EXPECT_EQ (object->QueryInterface (otherId, &out), ACF_E_NOINTERFACE);
    EXPECT_EQ (out, nullptr);
    EXPECT_EQ (object->QueryInterface (testIdV1, nullptr), ACF_E_INVALIDARG);
    EXPECT_EQ (inner->QueryInterface (otherId, nullptr), ACF_E_INVALIDARG);

    // Three releases take the count from 4 to 1, returning 3, 2 and 1, and none of them destroys
    // the object.
    for (acfUInt32 expected = 3; expected > 0; --expected)
        EXPECT_EQ (primary->Release(), expected);

    EXPECT_EQ (destructions, 0);
    EXPECT_EQ (inner->Release(), 0u);
    EXPECT_EQ (destructions, 1);
}

TEST (AcfObject, LiveCountDecidesWhetherTheLibraryMayUnload)
{
    int destructions = 0;
    // This needs no TestObject left alive by earlier tests; the first test ends with its object
    // destroyed.
    ASSERT_EQ (ACFCanUnloadNow(), 0);

    auto* object = new TestObject (destructions);
    EXPECT_EQ (ACFCanUnloadNow(), 1);

    // From count 0, one balanced AddRef/Release pair reaches 0 again and destroys a fresh object.
    object->AddRef();
    object->Release();
    EXPECT_EQ (destructions, 1);
    EXPECT_EQ (ACFCanUnloadNow(), 0);
}

namespace
{
// Ignores both unknowns and maps any failed query to ACF_E_NOINTERFACE. The counter is static
// because no caller supplies one.
ACFRESULT createTestObject (IACFUnknown*, IACFUnknown*, const acfIID& iid, void** ppOut)
{
    static int destructions = 0;
    return (new TestObject (destructions))->QueryInterface (iid, ppOut) == ACF_OK ? ACF_OK : ACF_E_NOINTERFACE;
}
} // namespace

TEST (AcfClassFactory, RefusalsAndCreation)
{
    int unusedCount = 0;
    // A stack object whose address serves only as a non-null unknown; it is never released.
    TestObject context (unusedCount); // only its address is used
    void* out = &context;

    CACFClassFactory withoutFunction (nullptr);
    EXPECT_EQ (withoutFunction.CreateInstance (&context, nullptr, testIdV1, &out), ACF_E_UNEXPECTED);

    auto* factory = new CACFClassFactory (createTestObject);
    EXPECT_EQ (factory->CreateInstance (nullptr, nullptr, testIdV1, &out), ACF_E_INVALIDARG);
    EXPECT_EQ (factory->CreateInstance (&context, nullptr, testIdV1, nullptr), ACF_E_INVALIDARG);
    // A non-null outer unknown is refused as aggregation, and the preset out pointer is cleared.
    EXPECT_EQ (factory->CreateInstance (&context, &context, testIdV1, &out), ACF_CLASS_E_NOAGGREGATION);
    EXPECT_EQ (out, nullptr);
    EXPECT_EQ (factory->QueryInterface (IID_IACFClassFactory, nullptr), ACF_E_INVALIDARG);

    // The created object's only reference is the one its query added, so one Release destroys it.
    ASSERT_EQ (factory->CreateInstance (&context, nullptr, testIdV1, &out), ACF_OK);
    EXPECT_EQ (static_cast<ITestPrimary*> (out)->answer(), 42);
    EXPECT_EQ (static_cast<ITestPrimary*> (out)->Release(), 0u);

    ASSERT_EQ (factory->QueryInterface (IID_IACFClassFactory, &out), ACF_OK);
    EXPECT_EQ (out, static_cast<IACFClassFactory*> (factory));
    // The factory also starts at 0, and its query added the one reference released here.
    EXPECT_EQ (factory->Release(), 0u);
}
