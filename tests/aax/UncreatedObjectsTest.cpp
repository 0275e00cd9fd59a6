// The component layer's classes that this plug-in never registers, driven as a
// host would drive them.

#include "AAX_CEffectDirectData.h"
#include "AAX_CHostProcessor.h"
#include "HostedEffectFixture.h"

namespace
{
// Both test classes only widen access to the protected GetEffectParameters.
class TestHostProcessor final : public AAX_CHostProcessor
{
public:
    using AAX_CHostProcessor::GetEffectParameters;
};

class TestDirectData final : public AAX_CEffectDirectData
{
public:
    using AAX_CEffectDirectData::GetEffectParameters;
};

// The successful query is the object's only reference, so a test's last Release must return 0. The
// out pointer is not used afterwards.
template <typename Object>
Object* createHeld (const acfIID& iid)
{
    auto* object = new Object();
    void* out = nullptr;
    EXPECT_EQ (object->QueryInterface (iid, &out), ACF_OK);
    return object;
}
} // namespace

using UncreatedObjects = HostedEffectFixture;

TEST_F (UncreatedObjects, HostProcessorFindsTheEffectAndKeepsItsBounds)
{
    auto* processor = createHeld<TestHostProcessor> (IID_IAAXHostProcessorV2);
    void* out = nullptr;
    // Querying V1 adds a reference, and the next line gives it back, leaving one.
    ASSERT_EQ (processor->QueryInterface (IID_IAAXHostProcessorV1, &out), ACF_OK);
    processor->Release();

    // While the controller offers no effect parameters, Initialize fails. Attaching the effect as
    // V1 lets it succeed, and GetEffectParameters then returns that effect.
    EXPECT_EQ (processor->Initialize (controller.unknown()), AAX_ERROR_NOT_INITIALIZED); // no effect behind the controller

    controller.attach (*static_cast<AAX_IEffectParameters*> (effect), {IID_IAAXEffectParametersV1});
    EXPECT_EQ (processor->Initialize (controller.unknown()), AAX_SUCCESS);
    EXPECT_EQ (processor->GetEffectParameters(), static_cast<AAX_IACFEffectParameters*> (effect));

    int64_t start = 0, end = 0;
    // A null end pointer is refused. Otherwise the bounds come back exactly as given, 10 and 20.
    EXPECT_EQ (processor->InitOutputBounds (10, 20, &start, nullptr), AAX_ERROR_PLUGIN_NULL_PARAMETER);
    EXPECT_EQ (processor->InitOutputBounds (10, 20, &start, &end), AAX_SUCCESS);
    EXPECT_EQ (start, 10);
    EXPECT_EQ (end, 20);
    // The base class leaves rendering and clip suffixes unimplemented.
    EXPECT_EQ (processor->RenderAudio (nullptr, 0, nullptr, 0, nullptr), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (processor->GetClipNameSuffix (8, nullptr), AAX_ERROR_UNIMPLEMENTED);

    EXPECT_EQ (processor->Uninitialize(), AAX_SUCCESS);
    // Uninitialize has already given back what Initialize took, so this Release drops the count to
    // 0.
    EXPECT_EQ (processor->Release(), 0u);
}

TEST_F (UncreatedObjects, DirectDataNeedsAControllerAndWrapsDataAccessPerCall)
{
    auto* direct = createHeld<TestDirectData> (IID_IAAXEffectDirectDataV1);

    // A null controller is refused before anything is acquired.
    EXPECT_EQ (direct->Initialize (nullptr), AAX_ERROR_NOT_INITIALIZED);
    controller.attach (*static_cast<AAX_IEffectParameters*> (effect), {IID_IAAXEffectParametersV1});
    EXPECT_EQ (direct->Initialize (controller.unknown()), AAX_SUCCESS);
    EXPECT_NE (direct->GetEffectParameters(), nullptr);
    // The base handlers accept null arguments and report success.
    EXPECT_EQ (direct->TimerWakeup (nullptr), AAX_SUCCESS);
    EXPECT_EQ (direct->NotificationReceived (0, nullptr, 0), AAX_SUCCESS);

    // Destruction without Uninitialize gives everything back.
    EXPECT_EQ (direct->Release(), 0u);
}
