/*
 * Loads the plug-in binary through the test host and drives it through its exported entry points
 * as a host would. The tests cover registration, creating and initialising effects, parameter sets
 * that go out as automation requests and come back through the host's echo, and both chunk formats
 * saved and restored. They also run audio through the registered process procedure and make idle
 * calls from another thread. The PlugInEffect fixture supplies the plug-in, a controller and an
 * automation delegate that all report into one reference ledger. Tests release each effect to a
 * count of zero, and those owning the ledger check it for faults once the plug-in is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "AAX_CString.h"
#include "AAX_Callbacks.h"
#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IParameter.h"
#include "AAX_Properties.h"
#include "HostAlgorithm.h"
#include "HostChunk.h"
#include "HostController.h"
#include "HostPlugIn.h"
#include "QelQuorlitharAudioProcessor.h"
#include "XmlTestTexts.h"

TEST (PlugInBinary, RegistersOneMonoAndOneStereoComponentAndShutsDownClean)
{
    // The ledger outlives the inner scope, so its faults are read only after the plug-in and its
    // host objects are destroyed.
    aaxhost::HostRefLedger ledger;
    {
        aaxhost::HostPlugIn plugIn (ledger, QUOR_PLUGIN_PATH);
        ASSERT_EQ (plugIn.error(), "");
        const auto& host = plugIn.registration;

        const auto collectionCalls = host.collection.calls();
        ASSERT_FALSE (collectionCalls.empty());
        // rfind at position 0 is a prefix test: the first call the collection recorded must begin
        // with AddEffect.
        EXPECT_EQ (collectionCalls.front().rfind ("AddEffect", 0), 0u);
        // Two descriptors, matched index for index with the two property maps, mono first and
        // stereo second.
        ASSERT_EQ (host.componentDescriptors.size(), 2u);
        ASSERT_EQ (host.propertyMaps.size(), 2u);

        const int32_t stems[] = {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo};

        for (size_t i = 0; i < 2; ++i)
        {
            const auto& values = host.propertyMaps[i].values;
            // Both components carry the same manufacturer and product identifiers; only the stem
            // formats differ between them.
            EXPECT_EQ (values.at (AAX_eProperty_ManufacturerID), 0x514c5658);
            EXPECT_EQ (values.at (AAX_eProperty_ProductID), 0x51555232);
            EXPECT_EQ (values.at (AAX_eProperty_InputStemFormat), stems[i]);
            EXPECT_EQ (values.at (AAX_eProperty_OutputStemFormat), stems[i]);
        }

        EXPECT_EQ (plugIn.componentFor (AAX_eStemFormat_Mono), &host.componentDescriptors[0]);
        EXPECT_EQ (plugIn.componentFor (AAX_eStemFormat_Stereo), &host.componentDescriptors[1]);
        // A stem format the plug-in did not register gives null.
        EXPECT_EQ (plugIn.componentFor (AAX_eStemFormat_5_1), nullptr);
        // The registration objects went back once registration was over.
        EXPECT_EQ (host.releases.order().back(), "collection");
    }
    EXPECT_EQ (ledger.faults(), "");
}

namespace
{
/** The plug-in started and registered, with a host controller (all versions,
    an automation delegate behind it) ready for the effect it creates. */
class PlugInEffect : public ::testing::Test
{
protected:
    // The answers are set before any effect exists, so every controller and delegate call made
    // during Initialize gets AAX_SUCCESS; attach puts the automation delegate behind the
    // controller under its V1 interface id.
    PlugInEffect()
    {
        controller.answer = AAX_SUCCESS;
        automation.answer = AAX_SUCCESS;
        controller.attach (automation, {IID_IAAXAutomationDelegateV1});
    }

    // A failed creation adds a non-fatal failure with the plug-in's error text; callers still
    // assert on the pointer before using it.
    AAX_IEffectParameters* createEffect()
    {
        auto* effect = plugIn.createEffect();
        EXPECT_NE (effect, nullptr) << plugIn.error();
        return effect;
    }

    // Builds a whole chunk record as a host does: asks the size, allocates the header plus that
    // many data bytes, and lets the effect fill it, so the record can go back to SetChunk or
    // CompareActiveChunk.
    std::vector<unsigned char> chunk (AAX_IEffectParameters& effect, AAX_CTypeID id)
    {
        uint32_t size = 0;
        EXPECT_EQ (effect.GetChunkSize (id, &size), AAX_SUCCESS);
        std::vector<unsigned char> record (sizeof (AAX_SPlugInChunkHeader) + size);
        auto* header = reinterpret_cast<AAX_SPlugInChunk*> (record.data());
        EXPECT_EQ (effect.GetChunk (id, header), AAX_SUCCESS);
        // The id is written after GetChunk, so the record carries it whatever GetChunk left in
        // that field.
        header->fChunkID = id;
        return record;
    }

    // Keeps the controller's recorded calls whose text begins with prefix, in their recorded
    // order.
    std::vector<std::string> callsStartingWith (const std::string& prefix) const
    {
        std::vector<std::string> matching;
        for (const auto& call : controller.calls())
            if (call.rfind (prefix, 0) == 0)
                matching.push_back (call);
        return matching;
    }

    // The ledger is declared first, so it is built before and destroyed after the plug-in,
    // controller and delegate that report into it.
    aaxhost::HostRefLedger ledger;
    aaxhost::HostPlugIn plugIn{ledger, QUOR_PLUGIN_PATH};
    aaxhost::HostController controller{ledger, {1, 2, 3, 4, 5, 6, 7}};
    aaxhost::HostAutomationDelegate automation{ledger, true};
};
} // namespace

TEST_F (PlugInEffect, ParametersAndBothChunksThroughTheEntryPoints)
{
    auto* effect = createEffect();
    ASSERT_NE (effect, nullptr);
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);

    int32_t count = 0;
    ASSERT_EQ (effect->GetNumberOfParameters (&count), AAX_SUCCESS);
    EXPECT_EQ (automation.calls().size(), static_cast<size_t> (count)); // one registration each
    AAX_CString bypass;
    EXPECT_EQ (effect->GetMasterBypassParameter (&bypass), AAX_SUCCESS);
    EXPECT_EQ (bypass, "MasterBypassID");

    // A set from the host is a request; the host's echo makes it the value.
    AAX_CString id;
    ASSERT_EQ (effect->GetParameterIDFromIndex (1, &id), AAX_SUCCESS);
    // Both chunks are taken before the set, so they hold the parameter's earlier value.
    const auto controls = chunk (*effect, 'elck');
    const auto framework = chunk (*effect, 'juce');
    EXPECT_EQ (effect->SetParameterNormalizedValue (id.Get(), 0.25), AAX_SUCCESS);
    const auto calls = automation.calls();
    ASSERT_GE (calls.size(), 3u);
    // The set must show up as the last three delegate calls, in this order: touch, set request,
    // release.
    EXPECT_EQ (std::vector<std::string> (calls.end() - 3, calls.end()),
               (std::vector<std::string>{"PostTouchRequest " + id.StdString(), "PostSetValueRequest " + id.StdString() + " 0.25",
                                         "PostReleaseRequest " + id.StdString()}));
    EXPECT_EQ (effect->UpdateParameterNormalizedValue (id.Get(), 0.25, AAX_eUpdateSource_Unspecified), AAX_SUCCESS);
    double value = 0.0;
    EXPECT_EQ (effect->GetParameterNormalizedValue (id.Get(), &value), AAX_SUCCESS);
    EXPECT_NEAR (value, 0.25, 1e-6);

    // Starts at 1, so the expected 0 can only come from the effect: the saved controls chunk holds
    // the value from before the echo.
    AAX_CBoolean equal = 1;
    EXPECT_EQ (effect->CompareActiveChunk (reinterpret_cast<const AAX_SPlugInChunk*> (controls.data()), &equal), AAX_SUCCESS);
    EXPECT_EQ (equal, 0);

    // Restoring the framework's own chunk brings the value back.
    EXPECT_EQ (effect->SetChunk ('juce', reinterpret_cast<const AAX_SPlugInChunk*> (framework.data())), AAX_SUCCESS);
    EXPECT_EQ (effect->GetParameterNormalizedValue (id.Get(), &value), AAX_SUCCESS);
    EXPECT_NE (value, 0.25);

    // Teardown gives every registration back.
    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    const auto afterTeardown = automation.calls();
    const auto unregistered = std::count_if (afterTeardown.begin(), afterTeardown.end(), [] (const std::string& call)
                                             { return call.rfind ("UnregisterParameter ", 0) == 0; });
    EXPECT_EQ (unregistered, count);
    EXPECT_EQ (effect->Release(), 0u);
    // With the only effect released, the binary must report that it can be unloaded.
    EXPECT_EQ (plugIn.entry<ACFRESULT()> ("ACFCanUnloadNow")(), ACF_OK);
}

TEST_F (PlugInEffect, AudioRunsThroughTheRegisteredProcessProcedure)
{
    const auto* component = plugIn.componentFor (AAX_eStemFormat_Stereo);
    ASSERT_NE (component, nullptr);
    auto* effect = createEffect();
    ASSERT_NE (effect, nullptr);
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    // Initialize must have registered the native process procedure with the stereo component; the
    // recorded call text is compared verbatim.
    EXPECT_EQ (component->lastCall(), "AddProcessProc_Native 1 1 0 0");

    constexpr int blockSize = 64;
    aaxhost::HostAlgorithm algorithm (*component, 2, blockSize);
    ASSERT_TRUE (algorithm.canProcess());
    ASSERT_EQ (algorithm.reset (*effect), AAX_SUCCESS);

    // The outputs start at 9.0, so matching the input after the bypass shows that the block wrote
    // every sample.
    std::vector<float> left (blockSize), right (blockSize), outLeft (blockSize, 9.0f), outRight (blockSize, 9.0f);
    for (int i = 0; i < blockSize; ++i)
        left[(size_t) i] = right[(size_t) i] = 0.5f * std::sin (0.05f * (float) i);

    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    // Four blocks of the same input; afterwards only the left output is checked for finite values
    // and some signal.
    for (int block = 0; block < 4; ++block)
        algorithm.process (inputs, outputs, blockSize);

    bool anySignal = false;
    for (const auto v : outLeft)
    {
        EXPECT_TRUE (std::isfinite (v));
        anySignal = anySignal || v != 0.0f;
    }
    EXPECT_TRUE (anySignal);

    // The host's master bypass travels as a packet to the algorithm's port:
    // from the next block on the input comes out untouched.
    controller.packetSink = [&algorithm] (AAX_CFieldIndex field, const void* data, uint32_t size)
    { algorithm.post (field, data, size); };
    // The update alone changes the parameter; GenerateCoefficients makes the controller post the
    // packet, which the sink passes to the algorithm before the next process call.
    EXPECT_EQ (effect->UpdateParameterNormalizedValue ("MasterBypassID", 1.0, AAX_eUpdateSource_Unspecified), AAX_SUCCESS);
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    algorithm.process (inputs, outputs, blockSize);
    EXPECT_EQ (outLeft, left);
    EXPECT_EQ (outRight, right);
    // The sink holds the local algorithm by reference, so it is cleared while the algorithm still
    // exists.
    controller.packetSink = nullptr;

    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (effect->Release(), 0u);
}

TEST_F (PlugInEffect, HostSetsOfAFloatABoolAndAChoiceParameter)
{
    const juce::ScopedJuceInitialiser_GUI framework; // for the processor that reads the state
    auto* effect = createEffect();
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);

    // Each identifier is driven to 1.0, the top of the normalized range, through the request and
    // then the echo.
    for (const auto* id : {"inputGain", "autoGainOn", "clipMode"})
    {
        SCOPED_TRACE (id);
        AAX_CString before, after;
        int32_t changesBefore = 0, changesAfter = 0;
        double value = 0.0;
        ASSERT_EQ (effect->GetParameterValueString (id, &before, 32), AAX_SUCCESS);
        // The result of GetNumberOfChanges is not checked; only the count must grow across the
        // echo.
        effect->GetNumberOfChanges (&changesBefore);

        EXPECT_EQ (effect->SetParameterNormalizedValue (id, 1.0), AAX_SUCCESS);
        const auto calls = automation.calls();
        EXPECT_EQ (calls.back(), "PostReleaseRequest " + std::string (id));
        // The value prints as 1 in the request text, and the release comes after the set request.
        EXPECT_EQ (calls[calls.size() - 2], "PostSetValueRequest " + std::string (id) + " 1");
        EXPECT_EQ (effect->UpdateParameterNormalizedValue (id, 1.0, AAX_eUpdateSource_Unspecified), AAX_SUCCESS);

        EXPECT_EQ (effect->GetParameterNormalizedValue (id, &value), AAX_SUCCESS);
        EXPECT_EQ (value, 1.0);
        effect->GetNumberOfChanges (&changesAfter);
        EXPECT_GT (changesAfter, changesBefore);
        ASSERT_EQ (effect->GetParameterValueString (id, &after, 32), AAX_SUCCESS);
        // The display text must change, which also shows that the starting value was not already
        // 1.0.
        EXPECT_NE (after, before);

        // The processor inside took the value: its state says so.
        AAX_Result result = AAX_SUCCESS;
        // The framework chunk is decoded by a separate processor, so this check does not rest on
        // the effect's own getters.
        const auto state = aaxhost::readChunk (*effect, 'juce', result);
        ASSERT_EQ (result, AAX_SUCCESS);
        QelQuorlitharAudioProcessor reader;
        reader.setStateInformation (aaxhost::chunkData (state), aaxhost::asChunk (state)->fSize);
        EXPECT_EQ (reader.getParameterTree().getParameter (id)->getValue(), 1.0f);
    }

    // The bypass packet: posted once, not again while unchanged, again after a change.
    const auto posts = [this]
    { return callsStartingWith ("PostPacket").size(); };
    // Packets are counted through the controller's recorded PostPacket calls, so each count
    // includes every post since the effect was initialised.
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    const auto first = posts();
    EXPECT_GE (first, 1u);
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_EQ (posts(), first);
    EXPECT_EQ (effect->UpdateParameterNormalizedValue ("MasterBypassID", 1.0, AAX_eUpdateSource_Unspecified), AAX_SUCCESS);
    EXPECT_EQ (effect->GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_GT (posts(), first);

    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (effect->Release(), 0u);
}

TEST_F (PlugInEffect, TheFrameworkChunkCarriesBothSlotsThroughTheBinary)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    QelQuorlitharAudioProcessor source;
    // Slot A gets tubeMix 0.7 and slot B gets fetMix 0.3; switching back leaves A active, so the
    // saved state holds two different slots.
    source.getParameterTree().getParameter (ParamIds::tubeMix)->setValueNotifyingHost (0.7f);
    source.switchToSlotB();
    source.getParameterTree().getParameter (ParamIds::fetMix)->setValueNotifyingHost (0.3f);
    source.switchToSlotA();
    juce::MemoryBlock state;
    source.getStateInformation (state);

    auto* effect = createEffect();
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    const auto chunk = aaxhost::makeChunk ('juce', state.getData(), state.getSize());
    // The processor's state goes in as the data of a framework chunk and is read straight back out
    // of the effect.
    ASSERT_EQ (effect->SetChunk ('juce', aaxhost::asChunk (chunk)), AAX_SUCCESS);
    AAX_Result result = AAX_SUCCESS;
    const auto back = aaxhost::readChunk (*effect, 'juce', result);
    ASSERT_EQ (result, AAX_SUCCESS);

    QelQuorlitharAudioProcessor restored;
    restored.setStateInformation (aaxhost::chunkData (back), aaxhost::asChunk (back)->fSize);
    std::array<juce::MemoryBlock, 2> sent, received;
    for (int slot = 0; slot < 2; ++slot)
    {
        SCOPED_TRACE (slot);
        ASSERT_TRUE (source.getSlotBlob (slot, sent[(size_t) slot]));
        ASSERT_TRUE (restored.getSlotBlob (slot, received[(size_t) slot]));
        // Each slot's stored blob and preset path must come through the round trip unchanged.
        EXPECT_EQ (received[(size_t) slot], sent[(size_t) slot]);
        EXPECT_EQ (restored.getSlotPresetPath (slot), source.getSlotPresetPath (slot));
    }
    EXPECT_NE (sent[0], sent[1]); // two different slots went through
    // Slot A is active after the restore, so its tubeMix is the live value.
    EXPECT_EQ (restored.getParameterTree().getParameter (ParamIds::tubeMix)->getValue(), 0.7f);

    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (effect->Release(), 0u);
}

// Texts the framework's parser must never see, as the framework's chunk: an
// unknown entity it reads past the end of the text after, and an element with
// more attributes than any this system writes. The binary refuses them and
// keeps its state.
TEST_F (PlugInEffect, HostileFrameworkChunksAreRefusedAndChangeNothing)
{
    auto* effect = createEffect();
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    // The framework chunk before any hostile input; after each refusal the chunk must still be
    // identical to it byte for byte.
    const auto before = chunk (*effect, 'juce');
    std::string overManyAttributes = "<QuorlitharState";

    // The loop runs from 0 to maxAttributesPerElement inclusive, one attribute over the limit: a
    // limit of 2 would give a0, a1 and a2.
    for (int i = 0; i <= maxAttributesPerElement; ++i)
        overManyAttributes += " a" + std::to_string (i) + "=\"\"";

    for (const auto& text : std::vector<std::string> { "<QuorlitharState>&<b>&#x;</QuorlitharState>",
                                                       "<QuorlitharState a=\"&x<y>;\"/>", overManyAttributes + "/>" })
    {
        const auto binary = binaryXmlOf (text);
        const auto hostile = aaxhost::makeChunk ('juce', binary.getData(), binary.getSize());
        // SetChunk still reports success; the refusal shows only in the unchanged chunk.
        EXPECT_EQ (effect->SetChunk ('juce', aaxhost::asChunk (hostile)), AAX_SUCCESS) << text;
        EXPECT_EQ (chunk (*effect, 'juce'), before) << text;
    }

    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (effect->Release(), 0u);
}

namespace
{
/** The "d_" entries of a controls chunk's data, in their order, as identifier
    and value; stops at anything else. */
std::vector<std::pair<std::string, double>> doubleEntries (const unsigned char* data, size_t size)
{
    std::vector<std::pair<std::string, double>> entries;

    // Entries start after the data's first four bytes. Each one is a null-terminated name
    // beginning "d_", padded to a 4-byte boundary, then an 8-byte value.
    for (size_t position = 4; position + 2 < size && data[position] == 'd' && data[position + 1] == '_';)
    {
        const auto* name = reinterpret_cast<const char*> (data + position);
        // strnlen is bounded by the bytes left, so a name without a terminator stops at the end of
        // the data.
        const auto nameLength = strnlen (name, size - position);
        // Rounds the offset past the terminator up to a multiple of 4: a name at 4 of length 7
        // gives 4+7+1 = 12, already aligned; length 8 gives 13, rounded to 16.
        const auto value = (position + nameLength + 1 + 3) & ~size_t (3);

        if (value + 8 > size)
            break;

        uint64_t bits = 0;
        // Bytes are assembled most significant first, so the value is read as big-endian whatever
        // the machine's byte order.
        for (size_t i = 0; i < 8; ++i)
            bits = (bits << 8) | data[value + i];

        double stored = 0.0;
        std::memcpy (&stored, &bits, sizeof (stored));
        // The "d_" prefix is dropped so the names compare with parameter identifiers.
        entries.emplace_back (std::string (name + 2, nameLength - 2), stored);
        position = value + 8;
    }

    return entries;
}

/** Every parameter but the master bypass, in registry order, with its value. */
std::vector<std::pair<std::string, double>> chunkedValues (AAX_IEffectParameters& effect)
{
    int32_t count = 0;
    effect.GetNumberOfParameters (&count);
    std::vector<std::pair<std::string, double>> values;

    for (int32_t i = 0; i < count; ++i)
    {
        AAX_CString id;
        AAX_IParameter* parameter = nullptr;
        effect.GetParameterIDFromIndex (i, &id);
        float value = -1.0f;

        // The master bypass is left out, and so is any parameter whose lookup or float read fails;
        // each float is widened to double.
        if (id != "MasterBypassID" && effect.GetParameter (id.Get(), &parameter) == AAX_SUCCESS && parameter->GetValueAsFloat (&value))
            values.emplace_back (id.StdString(), static_cast<double> (value));
    }

    return values;
}
} // namespace

TEST_F (PlugInEffect, TheControlsChunkListsEveryParameterButTheBypassAndRestoresThemAll)
{
    auto* source = createEffect();
    ASSERT_EQ (source->Initialize (controller.unknown()), AAX_SUCCESS);
    int32_t count = 0;
    ASSERT_EQ (source->GetNumberOfParameters (&count), AAX_SUCCESS);

    // The host moves every parameter somewhere of its own.
    for (int32_t i = 0; i < count; ++i)
    {
        AAX_CString id;
        ASSERT_EQ (source->GetParameterIDFromIndex (i, &id), AAX_SUCCESS);
        // Update, not Set, so no request round trip is needed. Values cycle with i % 7: i = 3
        // gives 3.5 / 8 = 0.4375, and they run from 0.0625 to 0.8125, never 0 or 1.
        source->UpdateParameterNormalizedValue (id.Get(), (static_cast<double> (i % 7) + 0.5) / 8.0, AAX_eUpdateSource_Unspecified);
    }

    const auto expected = chunkedValues (*source);
    // count - 1: every parameter except the master bypass must read back.
    ASSERT_EQ (expected.size(), static_cast<size_t> (count - 1));
    AAX_Result result = AAX_ERROR_NULL_OBJECT;
    const auto saved = aaxhost::readChunk (*source, 'elck', result);
    ASSERT_EQ (result, AAX_SUCCESS);
    const auto* header = aaxhost::asChunk (saved);
    EXPECT_EQ (header->fVersion, -1);
    // fName is compared over its full width: the 23-character name followed by nine zero bytes.
    EXPECT_EQ (std::string (header->fName, sizeof (header->fName)), std::string ("Complete Controls State") + std::string (9, '\0'));
    const auto* data = static_cast<const unsigned char*> (aaxhost::chunkData (saved));
    ASSERT_GE (header->fSize, 4);
    // The data opens with four bytes of 1, which doubleEntries skips.
    EXPECT_EQ (std::vector<unsigned char> (data, data + 4), (std::vector<unsigned char>{1, 1, 1, 1}));
    EXPECT_EQ (doubleEntries (data, static_cast<size_t> (header->fSize)), expected);

    // A second instance, restored from it through the host's echo of each request.
    auto* restored = createEffect();
    ASSERT_EQ (restored->Initialize (controller.unknown()), AAX_SUCCESS);
    // A fresh instance differs from the source, so any match after the restore comes from the
    // chunk.
    EXPECT_NE (chunkedValues (*restored), expected);
    // The requests the second Initialize produced are drained, so only those from the restore are
    // replayed.
    automation.takeSetRequests();
    auto chunkToRestore = saved;
    reinterpret_cast<AAX_SPlugInChunk*> (chunkToRestore.data())->fChunkID = 'elck';
    ASSERT_EQ (restored->SetChunk ('elck', aaxhost::asChunk (chunkToRestore)), AAX_SUCCESS);

    for (const auto& request : automation.takeSetRequests())
        restored->UpdateParameterNormalizedValue (request.id.c_str(), request.value, AAX_eUpdateSource_Chunk);

    EXPECT_EQ (chunkedValues (*restored), expected);
    AAX_CBoolean equal = 0;
    EXPECT_EQ (restored->CompareActiveChunk (aaxhost::asChunk (chunkToRestore), &equal), AAX_SUCCESS);
    // After the echo the instance's current controls must compare equal to the chunk it restored.
    EXPECT_EQ (equal, 1);

    for (auto* effect : {source, restored})
    {
        EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (effect->Release(), 0u);
    }
}

TEST (PlugInVariants, AHostWithoutADescriptionHostStillGetsTheEffect)
{
    aaxhost::HostRefLedger ledger;
    {
        aaxhost::HostRegistration::Options options;
        // The registration host does not describe itself, yet the plug-in must still register its
        // one effect and its components.
        options.describesItself = false;
        aaxhost::HostPlugIn plugIn (ledger, QUOR_PLUGIN_PATH, options);
        EXPECT_EQ (plugIn.error(), "");
        EXPECT_EQ (plugIn.registration.effectDescriptors.size(), 1u);
        EXPECT_FALSE (plugIn.registration.componentDescriptors.empty());
    }
    EXPECT_EQ (ledger.faults(), "");
}

TEST_F (PlugInEffect, AControllerWithoutVersion3StillInitializes)
{
    // A second controller that offers only versions 1 and 2, sharing the fixture's ledger and
    // automation delegate.
    aaxhost::HostController older{ledger, {1, 2}};
    older.answer = AAX_SUCCESS;
    older.attach (automation, {IID_IAAXAutomationDelegateV1});
    auto* effect = createEffect();
    EXPECT_EQ (effect->Initialize (older.unknown()), AAX_SUCCESS);
    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (effect->Release(), 0u);
}

TEST_F (PlugInEffect, AGuiWhoseEffectCannotBeFoundRefusesWithoutCrashing)
{
    auto* gui = plugIn.createGUI();
    ASSERT_NE (gui, nullptr);

    EXPECT_EQ (gui->Initialize (controller.unknown()), AAX_ERROR_NULL_OBJECT); // the controller offers no effect
    // SetViewContainer after the refused Initialize gets the same refusal.
    EXPECT_EQ (gui->SetViewContainer (controller.unknown()), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (gui->Release(), 0u);
    // A refused GUI, once released, leaves nothing that keeps the binary loaded.
    EXPECT_EQ (plugIn.entry<ACFRESULT()> ("ACFCanUnloadNow")(), ACF_OK);
}

TEST_F (PlugInEffect, ANaNDeltaIsRefusedAndTheValueStaysEverywhere)
{
    const juce::ScopedJuceInitialiser_GUI framework; // for the processor that reads the state
    auto* effect = createEffect();
    ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
    ASSERT_EQ (effect->UpdateParameterNormalizedValue ("fetMix", 0.25, AAX_eUpdateSource_Unspecified), AAX_SUCCESS);

    // A NaN relative change is refused; the reads below check that the normalized value, the
    // parameter object's float and the framework state all still hold 0.25.
    EXPECT_EQ (effect->UpdateParameterNormalizedRelative ("fetMix", std::nan ("")), AAX_ERROR_INVALID_ARGUMENT);

    double readBack = -1.0;
    EXPECT_EQ (effect->GetParameterNormalizedValue ("fetMix", &readBack), AAX_SUCCESS);
    EXPECT_EQ (readBack, 0.25);
    AAX_IParameter* parameter = nullptr;
    ASSERT_EQ (effect->GetParameter ("fetMix", &parameter), AAX_SUCCESS);
    float value = -1.0f;
    EXPECT_TRUE (parameter->GetValueAsFloat (&value));
    EXPECT_EQ (value, 0.25f);
    AAX_Result result = AAX_ERROR_NULL_OBJECT;
    const auto state = aaxhost::readChunk (*effect, 'juce', result);
    ASSERT_EQ (result, AAX_SUCCESS);
    QelQuorlitharAudioProcessor reader;
    reader.setStateInformation (aaxhost::chunkData (state), aaxhost::asChunk (state)->fSize);
    EXPECT_EQ (reader.getParameterTree().getParameter ("fetMix")->getValue(), 0.25f);

    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (effect->Release(), 0u);
}

// Another thread's idle calls while the main thread makes and releases
// instances, and with them the framework's message manager: each call answers
// at once, without touching what the main thread deletes.
TEST (PlugInIdle, AnotherThreadsCallsAreAnsweredWhileInstancesComeAndGo)
{
    aaxhost::HostRefLedger ledger;
    {
        aaxhost::HostPlugIn plugIn (ledger, QUOR_PLUGIN_PATH);
        ASSERT_EQ (plugIn.error(), "");
        // The idle entry point is looked up by name in the binary.
        auto* idle = plugIn.entry<int32_t()> ("QuorlitharLinuxIdle");
        ASSERT_NE (idle, nullptr);

        std::atomic<bool> done{false};
        std::atomic<size_t> wrongThread{0};
        // Only the caller thread writes answers, and the main thread reads it only after join.
        std::set<int32_t> answers;
        std::thread caller ([&]
                            {
            while (!done)
            {
                const auto answer = idle();
                answers.insert (answer);
                // 20700 is the answer this test counts as the thread being turned away; the main
                // loop waits for that count to move.
                if (answer == 20700)
                    ++wrongThread;
            } });

        for (int cycle = 0; cycle < 30; ++cycle)
        {
            auto* effect = plugIn.createEffect();
            ASSERT_NE (effect, nullptr);
            // The instance lives until the other thread has been turned away once.
            const auto seen = wrongThread.load();
            // The 20-second limit ends the wait if no turned-away answer arrives.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (20);
            while (wrongThread == seen && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::yield();
            EXPECT_EQ (effect->Release(), 0u);
        }

        // The caller stops at its next check of done, and join must finish before answers is read.
        done = true;
        caller.join();
        // A set holds each distinct answer once, so this only checks that 20700 appeared; the loop
        // below allows 0 as the only other answer.
        EXPECT_EQ (answers.count (20700), 1u);
        for (const auto answer : answers)
            EXPECT_TRUE (answer == 0 || answer == 20700) << answer;
    }
    EXPECT_EQ (ledger.faults(), "");
}
