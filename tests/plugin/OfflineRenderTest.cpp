// The plug-in binary rendering offline through its registered process
// procedure against the processor run directly in this process: the same
// state and input must give the same output, bit for bit.

#include <gtest/gtest.h>

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_NotificationEvents.h"
#include "HostAlgorithm.h"
#include "HostChunk.h"
#include "HostController.h"
#include "HostPlugIn.h"
#include "QelQuorlitharAudioProcessor.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int hostBlock = 512, preparedBlock = 1024, numSamples = 6000; // the last block is short

/** A factory preset with the tape stage's amount at 0, as the processor's state. */
juce::MemoryBlock presetState()
{
    QelQuorlitharAudioProcessor maker;
    maker.presetManager->loadPresetFile (maker.presetManager->resolvePresetFile ("Factory/Warm Vox"));
    maker.getParameterTree().getParameter (ParamIds::tapeMix)->setValueNotifyingHost (0.0f);
    juce::MemoryBlock state;
    maker.getStateInformation (state);
    return state;
}

juce::AudioBuffer<float> testInput()
{
    juce::AudioBuffer<float> input (2, numSamples);
    juce::Random random (18);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto tone = 0.6f * std::sin (0.031f * (float) i) * (0.5f + 0.5f * std::sin (0.0007f * (float) i));
        input.setSample (0, i, tone + 0.05f * (random.nextFloat() - 0.5f));
        input.setSample (1, i, 0.8f * tone + 0.05f * (random.nextFloat() - 0.5f));
    }
    return input;
}

/** The processor driven in the order the framework's adaptor drives it for an
    offline render: prepared when the effect is initialised (resetting the
    algorithm later finds it prepared and leaves it), switched offline, the
    state set, then host blocks. */
juce::AudioBuffer<float> renderDirectly (const juce::MemoryBlock& state, const juce::AudioBuffer<float>& input)
{
    QelQuorlitharAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, preparedBlock);
    processor.prepareToPlay (sampleRate, preparedBlock);
    processor.setNonRealtime (true);
    processor.setStateInformation (state.getData(), (int) state.getSize());

    auto audio = input;
    juce::MidiBuffer midi;
    for (int start = 0; start < numSamples; start += hostBlock)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, std::min (hostBlock, numSamples - start));
        processor.processBlock (block, midi);
    }
    return audio;
}
} // namespace

TEST (PlugInOffline, OutputEqualsTheProcessorRunDirectlyBitForBit)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto state = presetState();
    const auto input = testInput();

    aaxhost::HostRefLedger ledger;
    auto output = input;
    {
        aaxhost::HostPlugIn plugIn (ledger, QUOR_PLUGIN_PATH);
        ASSERT_EQ (plugIn.error(), "");
        aaxhost::HostController controller (ledger, {1, 2, 3, 4, 5, 6, 7});
        aaxhost::HostAutomationDelegate automation (ledger, true);
        controller.answer = automation.answer = AAX_SUCCESS;
        controller.isAudioSuite = 0;
        controller.attach (automation, {IID_IAAXAutomationDelegateV1});
        const auto* component = plugIn.componentFor (AAX_eStemFormat_Stereo);
        ASSERT_NE (component, nullptr);

        auto* effect = plugIn.createEffect();
        ASSERT_NE (effect, nullptr);
        ASSERT_EQ (effect->Initialize (controller.unknown()), AAX_SUCCESS);
        ASSERT_EQ (effect->NotificationReceived (AAX_eNotificationEvent_EnteringOfflineMode, nullptr, 0), AAX_SUCCESS);
        const auto chunk = aaxhost::makeChunk ('juce', state.getData(), state.getSize());
        ASSERT_EQ (effect->SetChunk ('juce', aaxhost::asChunk (chunk)), AAX_SUCCESS);
        for (const auto& request : automation.takeSetRequests()) // the host's echo
            effect->UpdateParameterNormalizedValue (request.id.c_str(), request.value, AAX_eUpdateSource_Unspecified);

        aaxhost::HostAlgorithm algorithm (*component, 2, hostBlock);
        ASSERT_EQ (algorithm.reset (*effect), AAX_SUCCESS);
        juce::AudioBuffer<float> blockInput (2, hostBlock);
        for (int start = 0; start < numSamples; start += hostBlock)
        {
            const int n = std::min (hostBlock, numSamples - start);
            float* outputs[] = {output.getWritePointer (0, start), output.getWritePointer (1, start)};
            for (int ch = 0; ch < 2; ++ch)
                blockInput.copyFrom (ch, 0, input, ch, start, n);
            algorithm.process (blockInput.getArrayOfWritePointers(), outputs, n);
        }

        EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
        EXPECT_EQ (effect->Release(), 0u);
    }
    EXPECT_EQ (ledger.faults(), "");

    const auto direct = renderDirectly (state, input);
    for (int ch = 0; ch < 2; ++ch)
    {
        SCOPED_TRACE (ch);
        EXPECT_EQ (std::memcmp (output.getReadPointer (ch), direct.getReadPointer (ch), sizeof (float) * numSamples), 0);
        EXPECT_GT (output.getMagnitude (ch, 0, numSamples), 0.01f);
    }
}
