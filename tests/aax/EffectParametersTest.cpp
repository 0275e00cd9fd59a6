/*
 * Checks the base effect-parameters class through the hosted test effect: registration with the
 * automation host on Initialize and unregistration on Uninitialize or destruction, interface
 * queries, registry lookups, and the answers given for unknown ids, null outputs and failed
 * conversions. Further tests trace the change counter, clamping of relative changes, the choice of
 * a name for a given length, notification handling and the defaults of operations the test effect
 * does not replace. Most tests start with Initialize against the fixture's controller; calls seen
 * by the host objects are read back by prefix.
 */
#include <cstring>
#include <functional>
#include <limits>

#include "HostServicesFixture.h"
#include "HostedEffectFixture.h"

using EffectParameters = HostedEffectFixture;

TEST_F (EffectParameters, InitializeRegistersEveryParameterAndUninitializeUnregistersThem)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    // Registration follows registry order: the master bypass first, then gain and drive.
    EXPECT_EQ (callsStartingWith (automation, "RegisterParameter"),
               (std::vector<std::string>{"RegisterParameter MasterBypassID", "RegisterParameter gain", "RegisterParameter drive"}));
    EXPECT_EQ (effect->chunkedParameters(), 2); // the master bypass is left out of the chunk
    EXPECT_EQ (effect->leftOut(), std::set<std::string>{"MasterBypassID"});

    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (callsStartingWith (automation, "UnregisterParameter").size(), 3u);
    EXPECT_EQ (effect->registry().NumParameters(), 0);
    // Also shows the registry is emptied, not just unregistered from the host.
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS); // the bypass handler finds no parameter: nothing posted
    EXPECT_TRUE (callsStartingWith (controller, "PostPacket").empty());
}

TEST_F (EffectParameters, DestructionWithoutUninitializeUnregistersFirst)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    // The last reference destroys the effect, and destruction unregisters all three parameters
    // even though Uninitialize never ran.
    EXPECT_EQ (effect->Release(), 0u);
    // Nulled so the fixture does not touch the destroyed effect.
    effect = nullptr;
    EXPECT_EQ (callsStartingWith (automation, "UnregisterParameter").size(), 3u);
}

TEST_F (EffectParameters, EffectInitFailureIsReturnedAsIs)
{
    // The test effect's own init step returns this value, and Initialize passes it through
    // unchanged.
    effect->effectInitResult = -20600;
    EXPECT_EQ (effect->Initialize (controller.unknown()), -20600);
    // The left-out set stays empty, so a failed init leaves the chunk set unbuilt.
    EXPECT_TRUE (effect->leftOut().empty());
}

namespace
{
// Fails every parameter count request without writing the output.
class CountlessEffect final : public AAX_CEffectParameters
{
public:
    AAX_Result GetNumberOfParameters (int32_t*) const override { return AAX_ERROR_NULL_OBJECT; }
};
} // namespace

using EffectParametersTrace = HostServicesFixture;

// Uses the services fixture, so the trace written by Initialize reaches a host that records it.
TEST_F (EffectParametersTrace, InitializeThatCannotCountParametersFails)
{
    auto* countless = new CountlessEffect();
    void* out = nullptr;
    countless->QueryInterface (IID_IAAXEffectParametersV1, &out);

    // Initialize passes the count failure on as its own result.
    EXPECT_EQ (countless->Initialize (nullptr), AAX_ERROR_NULL_OBJECT);
    const auto traces = services.traces();
    ASSERT_EQ (traces.size(), 1u);
    EXPECT_EQ (traces[0].priority, 0x10000000);
    EXPECT_EQ (traces[0].text, "AAX_CEffectParameters::Initialize - error getting the number of parameters");
    countless->Release();
}

TEST_F (EffectParameters, AnswersItsFourIdsWithOnePointer)
{
    void* out = nullptr;

    // All four parameter interface ids answer with the same interface pointer.
    for (const auto& iid : {IID_IAAXEffectParametersV2, IID_IAAXEffectParametersV3, IID_IAAXEffectParametersV4, IID_IAAXEffectParametersV1})
    {
        ASSERT_EQ (effect->QueryInterface (iid, &out), ACF_OK);
        EXPECT_EQ (out, static_cast<AAX_IEffectParameters*> (effect));
    }

    ASSERT_EQ (effect->QueryInterface (IID_IACFUnknown, &out), ACF_OK);
    // The base unknown is a separate pointer, yet the count its Release returns includes the four
    // references taken in the loop, so both share one reference count.
    EXPECT_NE (out, static_cast<AAX_IEffectParameters*> (effect));
    EXPECT_EQ (static_cast<IACFUnknown*> (out)->Release(), 5u);
    // An interface the effect does not offer is refused.
    EXPECT_EQ (effect->QueryInterface (IID_IAAXControllerV1, &out), ACF_E_NOINTERFACE);

    // Gives back the four references taken in the loop.
    for (int i = 0; i < 4; ++i)
        effect->Release();
}

TEST_F (EffectParameters, RegistryRefusesDuplicatesAndFindsByIdAndIndex)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    auto& registry = effect->registry();
    // Held by a unique_ptr because the registry refuses it and so never owns it.
    std::unique_ptr<AAX_IParameter> duplicate (TestEffect::makeParameter ("gain", "Another"));
    EXPECT_FALSE (registry.AddParameter (duplicate.get()));
    EXPECT_FALSE (registry.AddParameter (nullptr));
    EXPECT_EQ (registry.NumParameters(), 3);
    // Lookup by id is exact text matching, so "Gain" finds nothing.
    EXPECT_EQ (registry.FindParameterByID ("gain")->Name(), "Output Gain");
    EXPECT_EQ (registry.GetParameterByID ("Gain"), nullptr); // letter case counts
    // Indices follow registration order: bypass 0, gain 1, drive 2; a null id, index 3 and index
    // -1 all miss.
    EXPECT_EQ (registry.FindParameterIndex ("drive"), 2);
    EXPECT_EQ (registry.FindParameterIndex (nullptr), -1);
    EXPECT_EQ (registry.ParameterAtIndex (3), nullptr);
    EXPECT_EQ (registry.ParameterAtIndex (-1), nullptr);
}

TEST_F (EffectParameters, UnregisteredIdsFailSoftly)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    const char* missing = "missing";
    AAX_CString text ("kept");
    double value = 7.0;
    int32_t index = 7;
    AAX_CBoolean automatable = 1;
    // Starts non-null so the later null shows GetParameter wrote its output.
    AAX_IParameter* parameter = effect->registry().ParameterAtIndex (0);

    // These calls refuse the unknown id and leave their outputs as they were: value stays 7 and
    // text stays "kept".
    EXPECT_EQ (effect->GetParameterNormalizedValue (missing, &value), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (effect->GetParameterDefaultNormalizedValue (missing, &value), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (effect->GetParameterValueFromString (missing, &value, AAX_CString ("1")), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (value, 7.0);
    EXPECT_EQ (effect->GetParameterStringFromValue (missing, 0.5, &text, 8), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (text, "kept");
    EXPECT_EQ (effect->SetParameterNormalizedValue (missing, 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (effect->UpdateParameterNormalizedValue (missing, 0.5, AAX_eUpdateSource_Unspecified), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (effect->SetParameterNormalizedRelative (missing, 0.1), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (effect->TouchParameter (missing), AAX_ERROR_INVALID_PARAMETER_ID);

    // These instead write a neutral answer on failure: not automatable, a null parameter, index
    // -1.
    EXPECT_EQ (effect->GetParameterIsAutomatable (missing, &automatable), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (automatable, 0);
    EXPECT_EQ (effect->GetParameter (missing, &parameter), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (parameter, nullptr);
    EXPECT_EQ (effect->GetParameterIndex (missing, &index), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (index, -1);
    // Name queries succeed for an unknown id and clear the text rather than failing.
    EXPECT_EQ (effect->GetParameterName (missing, &text), AAX_SUCCESS);
    EXPECT_EQ (text, "");
    text = "kept";
    EXPECT_EQ (effect->GetParameterNameOfLength (missing, &text, 4), AAX_SUCCESS);
    EXPECT_EQ (text, "");
    text = "kept";
    // Index 3 is one past the last of three parameters; the text is still cleared.
    EXPECT_EQ (effect->GetParameterIDFromIndex (3, &text), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (text, "");

    // Missing outputs are refused, never written through.
    EXPECT_EQ (effect->GetParameterNameOfLength ("gain", nullptr, 4), AAX_ERROR_INVALID_STRING_CONVERSION);
    // Unlike the null name output above, a null value or parameter output answers with the
    // null-argument code.
    EXPECT_EQ (effect->GetParameterNormalizedValue ("gain", nullptr), AAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (effect->GetParameter ("gain", nullptr), AAX_ERROR_NULL_ARGUMENT);

    // Conversions that fail.
    EXPECT_EQ (effect->GetParameterValueFromString ("gain", &value, AAX_CString ("loud")), AAX_ERROR_INVALID_STRING_CONVERSION);
    // The base does not implement value info but still writes 0, replacing the -1 left by
    // GetParameterIndex.
    EXPECT_EQ (effect->GetParameterValueInfo ("gain", 0, &index), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (index, 0);
}

namespace
{
/** Reads a value the way a framework's adaptor may: by the identifier's text,
    with no null check of its own. */
class TextKeyedEffect final : public AAX_CEffectParameters
{
public:
    // Dereferences the id unchecked, so any null id passed here would be read.
    AAX_Result GetParameterNormalizedValue (AAX_CParamID iParameterID, double* oValuePtr) const override
    {
        *oValuePtr = static_cast<double> (std::strlen (iParameterID)) / 100.0;
        return AAX_SUCCESS;
    }
};
} // namespace

// No Initialize or fixture is needed: the null id must be refused before the effect's own value
// read is reached.
TEST (EffectParametersNullIdentifier, RelativeChangesRefuseItBeforeAskingTheValue)
{
    auto* effect = new TextKeyedEffect();
    EXPECT_EQ (effect->SetParameterNormalizedRelative (nullptr, 0.1), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ (effect->UpdateParameterNormalizedRelative (nullptr, 0.1), AAX_ERROR_INVALID_PARAMETER_ID);
    // Moves the count from zero to one and back, which frees the effect created with new.
    effect->AddRef();
    effect->Release();
}

TEST_F (EffectParameters, AnswersForRegisteredParameters)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    AAX_CString text;
    int32_t count = 0;

    // Three registered: bypass, gain and drive.
    EXPECT_EQ (effect->GetNumberOfParameters (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 3);
    EXPECT_EQ (effect->GetMasterBypassParameter (&text), AAX_SUCCESS);
    EXPECT_EQ (text, "MasterBypassID");
    EXPECT_EQ (effect->GetParameterIDFromIndex (1, &text), AAX_SUCCESS);
    EXPECT_EQ (text, "gain");
    EXPECT_EQ (effect->GetParameterNumberOfSteps ("gain", &count), AAX_SUCCESS);
    EXPECT_EQ (count, 128);
    // At a maximum length of 4, the value 0.25 is written in full as "0.25".
    EXPECT_EQ (effect->GetParameterStringFromValue ("gain", 0.25, &text, 4), AAX_SUCCESS);
    EXPECT_EQ (text, "0.25");
    EXPECT_EQ (effect->GetParameterValueString ("gain", &text, 2), AAX_SUCCESS);
    EXPECT_EQ (text, "0.500"); // the maximum is not applied

    // A step count of 2^31 does not fit a signed 32-bit output, so the call fails and count keeps
    // its earlier value of 5.
    effect->registry().FindParameterByID ("drive")->SetNumberOfSteps (0x80000000u);
    count = 5;
    EXPECT_EQ (effect->GetParameterNumberOfSteps ("drive", &count), AAX_ERROR_SIGNED_INT_OVERFLOW);
    EXPECT_EQ (count, 5);

    // A test effect that was never initialized has no bypass registered.
    AAX_CEffectParameters* plain = new TestEffect();
    EXPECT_EQ (plain->GetMasterBypassParameter (&text), AAX_SUCCESS);
    EXPECT_EQ (text, ""); // nothing registered
    plain->AddRef();
    plain->Release();
}

TEST_F (EffectParameters, ChangeCounterCountsRealChangesOnly)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    // Two packets linked to gain, to show that one change is counted only once.
    effect->dispatcher().RegisterPacket ("gain", 7);
    effect->dispatcher().RegisterPacket ("gain", 8);
    int32_t changes = -1;

    // Gain already holds 0.5, so this update is not a change and the count stays 0.
    effect->UpdateParameterNormalizedValue ("gain", 0.5, AAX_eUpdateSource_Parameter); // the value it has
    EXPECT_EQ (effect->GetNumberOfChanges (&changes), AAX_SUCCESS);
    EXPECT_EQ (changes, 0);

    effect->UpdateParameterNormalizedValue ("gain", 0.75, AAX_eUpdateSource_Parameter);
    effect->GetNumberOfChanges (&changes);
    EXPECT_EQ (changes, 1); // once, however many packets are linked

    // Past the largest signed count the counter wraps instead of overflowing;
    // the host is told only counts it can read as non-negative.
    effect->changes() = static_cast<uint32_t> (std::numeric_limits<int32_t>::max());
    // From 2147483647 this change takes the unsigned counter to 2147483648, which does not read as
    // a non-negative signed count, so the output keeps its 9.
    effect->UpdateParameterNormalizedValue ("gain", 0.25, AAX_eUpdateSource_Parameter);
    changes = 9;
    effect->GetNumberOfChanges (&changes);
    EXPECT_EQ (changes, 9);
}

TEST_F (EffectParameters, RelativeChangesAreClampedToTheUnitRange)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    double value = 0.0;

    // Gain starts at 0.5; 0.5 + 0.8 = 1.3 clamps to 1.0.
    EXPECT_EQ (effect->UpdateParameterNormalizedRelative ("gain", 0.8), AAX_SUCCESS);
    effect->GetParameterNormalizedValue ("gain", &value);
    EXPECT_EQ (value, 1.0);
    // 1.0 - 3.0 = -2.0 clamps to 0.0.
    EXPECT_EQ (effect->UpdateParameterNormalizedRelative ("gain", -3.0), AAX_SUCCESS);
    effect->GetParameterNormalizedValue ("gain", &value);
    EXPECT_EQ (value, 0.0);

    // A set goes to the host as a request, clamped the same way.
    automation.clearCalls();
    // 0.0 + 5.0 clamps to 1, which is the value in the request the host receives.
    EXPECT_EQ (effect->SetParameterNormalizedRelative ("gain", 5.0), AAX_SUCCESS);
    EXPECT_EQ (callsStartingWith (automation, "PostSetValueRequest"), std::vector<std::string>{"PostSetValueRequest gain 1"});
}

TEST_F (EffectParameters, NameOfLengthTable)
{
    // A name whose lines are alternatives of 10, 5 and 2 letters.
    auto* parameter = TestEffect::makeParameter ("lines", "AAAAAAAAAA\nBBBBB\nCC");
    effect->registry().AddParameter (parameter);

    // For 6 the ten-letter line is too long and "BBBBB" is chosen; for 3 "CC"; for 1 no line fits
    // and the first is cut to one letter; zero or a negative length gives an empty name; a large
    // length gives the first line whole.
    const std::pair<int32_t, const char*> cases[] = {
        {6, "BBBBB"},
        {3, "CC"},
        {1, "A"},
        {0, ""},
        {-4, ""},
        {200, "AAAAAAAAAA"},
    };

    for (const auto& [length, expected] : cases)
    {
        AAX_CString text ("old");
        EXPECT_EQ (effect->GetParameterNameOfLength ("lines", &text, length), AAX_SUCCESS);
        EXPECT_EQ (text, expected) << length;
    }

    // Shortened names come first; an empty name leaves the output alone.
    parameter->AddShortenedName (AAX_CString ("Ln"));
    AAX_CString text ("old");
    // At 4 both "Ln" and "CC" fit, and the shortened name wins.
    effect->GetParameterNameOfLength ("lines", &text, 4);
    EXPECT_EQ (text, "Ln");

    // With no name text and no shortened names there is nothing to choose, so the earlier "old"
    // stays.
    parameter->SetName (AAX_CString (""));
    parameter->ClearShortenedNames();
    text = "old";
    effect->GetParameterNameOfLength ("lines", &text, 4);
    EXPECT_EQ (text, "old");
}

TEST_F (EffectParameters, NotificationsAreAnsweredWithoutReadingBadData)
{
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    const int32_t on = 1;
    const int16_t tooShort = 1;

    // Well-sized data, null data with a claimed size, and data shorter than an int32 are all
    // answered with success.
    EXPECT_EQ (effect->NotificationReceived (AAX_eNotificationEvent_ASProcessingState, &on, sizeof (on)), AAX_SUCCESS);
    EXPECT_EQ (effect->NotificationReceived (AAX_eNotificationEvent_ASProcessingState, nullptr, 4), AAX_SUCCESS);
    EXPECT_EQ (effect->NotificationReceived (AAX_eNotificationEvent_ASProcessingState, &tooShort, sizeof (tooShort)), AAX_SUCCESS);
    // An event with no data at all is answered the same way.
    EXPECT_EQ (effect->NotificationReceived (AAX_eNotificationEvent_TrackNameChanged, nullptr, 0), AAX_SUCCESS);
}

TEST_F (EffectParameters, FieldDataIsZeroedAndUnusedOperationsAnswerAsTheBase)
{
    unsigned char block[16];
    std::fill (std::begin (block), std::end (block), 0xAB);
    // Only the given 12 bytes are zeroed: index 11 becomes 0 and index 12 keeps its fill.
    EXPECT_EQ (effect->ResetFieldData (6, block, 12), AAX_SUCCESS);
    EXPECT_EQ (block[11], 0);
    EXPECT_EQ (block[12], 0xAB);

    uint32_t written = 9;
    // The base writes no custom data and sets the written size to 0.
    EXPECT_EQ (effect->GetCustomData (1, 4, block, &written), AAX_SUCCESS);
    EXPECT_EQ (written, 0u);
    EXPECT_EQ (effect->GetCurveData (1, nullptr, 0, nullptr), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (effect->GetCurveDataMeterIds (1, nullptr, nullptr), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (effect->UpdatePageTable (1, 4, nullptr, nullptr), AAX_SUCCESS); // no table: nothing to fill
}
