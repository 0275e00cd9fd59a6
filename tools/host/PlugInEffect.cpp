/*
 * Drives the loaded plug-in binary through its entry points, with `reference`, a processor running
 * the same code inside the host, as its checker. State, preset and parameter requests go to
 * `reference` first, which names any refusal and converts plain values to normalised ones; only
 * then do they go to the plug-in's effect. render and showEditor each build an algorithm whose
 * packet sink receives the coefficient packets the effect generates. hostIdle runs after each
 * change, sending back the parameter set requests the effect posted and calling the plug-in's idle
 * entry. finish releases the effect before unloading the binary.
 */
#include "PlugInEffect.h"

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_NotificationEvents.h"
#include "HostChunk.h"
#include "HostViewContainer.h"
#include "presets/RegularFile.h"

#include <iostream>

namespace
{
// The framework's own chunk: the processor's complete state.
constexpr AAX_CTypeID stateChunk = 'juce';

juce::String failure (const juce::String& what, AAX_Result result)
{
    return what + " failed with " + juce::String (result);
}
} // namespace

// The automation delegate is attached to the controller before any effect exists, and both are set
// to answer success.
PlugInEffect::PlugInEffect (const juce::File& binaryToLoad)
    : binary (binaryToLoad)
{
    controller.answer = AAX_SUCCESS;
    automation.answer = AAX_SUCCESS;
    controller.isAudioSuite = 0;
    controller.attach (automation, {IID_IAAXAutomationDelegateV1});
}

// finish runs here too, so the effect is released even when the session never called it. A second
// call does nothing more, because the effect pointer is cleared and the plug-in reset.
PlugInEffect::~PlugInEffect()
{
    finish();
}

// The reference processor is started first, at the same rate and channel count, because every
// later check and conversion goes through it.
juce::String PlugInEffect::start (double sampleRate, int channels)
{
    numChannels = channels;
    if (const auto error = reference.start (sampleRate, channels); error.isNotEmpty())
        return error;

    // The loader opens the file as it is: a FIFO would block it for good.
    if (! isRegularFile (binary))
        return "cannot load " + binary.getFullPathName() + ": no such file, or not a regular file";

    // The binary is loaded only once it is known to be a regular file; the loader reports its own
    // failures through error().
    plugIn = std::make_unique<aaxhost::HostPlugIn> (ledger, binary.getFullPathName().toStdString());
    if (! plugIn->error().empty())
        return plugIn->error();

    // Only 1 or 2 channels reach this point, so any count other than 1 is treated as stereo.
    const auto stems = channels == 1 ? AAX_eStemFormat_Mono : AAX_eStemFormat_Stereo;
    component = plugIn->componentFor (stems);
    if (component == nullptr)
        return "the plug-in registered no component for " + juce::String (channels) + " channels";

    // The rate and stem format are set on the controller before the effect is made and initialised
    // with it.
    controller.sampleRate = static_cast<AAX_CSampleRate> (sampleRate);
    controller.stemFormat = stems;
    effect = plugIn->createEffect();
    if (effect == nullptr)
        return "the plug-in made no effect";

    controller.attach (*effect, {IID_IAAXEffectParametersV1}); // how its editor finds it
    if (const auto result = effect->Initialize (controller.unknown()); result != AAX_SUCCESS)
        return failure ("Initialize", result);

    // A file render is offline: repeatable, never waiting on the clock.
    effect->NotificationReceived (AAX_eNotificationEvent_EnteringOfflineMode, nullptr, 0);
    // This sends back any set requests the effect posted while it was initialising.
    hostIdle();
    return {};
}

// It must be called only after a successful start: it uses plugIn and effect. The idle entry is
// looked up by name each time and skipped when the binary has none.
void PlugInEffect::hostIdle()
{
    echoSetRequests();
    if (auto* idle = plugIn->entry<int32_t()> ("QuorlitharLinuxIdle"))
        idle();
}

// Each request is sent back to the effect as its normalised value. Requests still left after the
// eighth round wait for the next hostIdle.
void PlugInEffect::echoSetRequests()
{
    // An echo can make the effect post again; a few rounds settle it.
    for (int round = 0; round < 8; ++round)
    {
        const auto requests = automation.takeSetRequests();
        if (requests.empty())
            return;
        for (const auto& request : requests)
            effect->UpdateParameterNormalizedValue (request.id.c_str(), request.value, AAX_eUpdateSource_Unspecified);
    }
}

// The chunk call answers success whatever the plug-in makes of the state, so
// the host's own processor, the same code, reads it first and names a refusal.
juce::String PlugInEffect::restoreState (const juce::MemoryBlock& state)
{
    if (const auto refusal = reference.restoreState (state); refusal.isNotEmpty())
        return refusal;

    const auto chunk = aaxhost::makeChunk (stateChunk, state.getData(), state.getSize());
    if (const auto result = effect->SetChunk (stateChunk, aaxhost::asChunk (chunk)); result != AAX_SUCCESS)
        return failure ("SetChunk", result);

    hostIdle();
    return {};
}

// The plug-in never reads preset files. The reference loads the preset, and its whole state is
// then sent through restoreState, which has the reference read that state once more before passing
// it on as a chunk.
juce::String PlugInEffect::loadPreset (const juce::String& path)
{
    if (const auto error = reference.loadPreset (path); error.isNotEmpty())
        return error;

    const auto state = reference.saveState();
    return state ? restoreState (*state) : "the preset " + path + " gave no state";
}

// The reference turns the plain value into a normalised one and sets error for an unknown id or a
// value it refuses.
juce::String PlugInEffect::setParameter (const juce::String& id, double plain)
{
    juce::String error;
    const auto value = reference.normalisedValue (id, plain, error);
    if (! value)
        return error;

    if (const auto result = effect->SetParameterNormalizedValue (id.toRawUTF8(), *value); result != AAX_SUCCESS)
        return failure ("SetParameterNormalizedValue " + id, result);

    hostIdle();
    return {};
}

// A new algorithm is made for each call, sized for this block size. It is reset before any packet
// reaches it.
std::unique_ptr<aaxhost::HostAlgorithm> PlugInEffect::makeAlgorithm (int blockSize, juce::String& error)
{
    auto algorithm = std::make_unique<aaxhost::HostAlgorithm> (*component, numChannels, blockSize);
    if (! algorithm->canProcess())
    {
        error = "the plug-in registered no native process procedure with audio in and out";
        return nullptr;
    }

    if (const auto result = algorithm->reset (*effect); result != AAX_SUCCESS)
    {
        error = failure ("ResetFieldData", result);
        return nullptr;
    }

    // The sink holds a raw pointer to this algorithm, so it is cleared before the algorithm is
    // destroyed, in both render and showEditor.
    controller.packetSink = [target = algorithm.get()] (AAX_CFieldIndex field, const void* data, uint32_t size)
    { target->post (field, data, size); };
    // The sink must already be in place here, or the packets carrying the current parameter values
    // would not reach the new algorithm.
    effect->GenerateCoefficients(); // the packets of the current values
    return algorithm;
}

// Blocks of blockSize are processed, and the last one may be shorter: 1000 samples in blocks of
// 512 go as 512, then 488.
juce::String PlugInEffect::render (juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::String error;
    const auto algorithm = makeAlgorithm (blockSize, error);
    if (algorithm == nullptr)
        return error;

    // A host gives the plug-in separate input and output buffers.
    juce::AudioBuffer<float> input (audio.getNumChannels(), blockSize);
    // The output pointers point straight into the audio at each block's offset, so the result is
    // written in place. The input is copied out first because writing the output overwrites it.
    std::vector<float*> outputs ((size_t) audio.getNumChannels());
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const int n = std::min (blockSize, audio.getNumSamples() - start);
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        {
            input.copyFrom (ch, 0, audio, ch, start, n);
            outputs[(size_t) ch] = audio.getWritePointer (ch, start);
        }
        algorithm->process (input.getArrayOfWritePointers(), outputs.data(), n);
    }

    // The algorithm is destroyed on return, so the sink is cleared first; the idle call then
    // handles anything the render left posted.
    controller.packetSink = nullptr;
    hostIdle();
    return {};
}

// The framework chunk is read back from the effect and its bytes are copied out, fSize of them.
// Any failure gives no state.
std::optional<juce::MemoryBlock> PlugInEffect::saveState()
{
    AAX_Result result = AAX_SUCCESS;
    const auto chunk = aaxhost::readChunk (*effect, stateChunk, result);
    if (result != AAX_SUCCESS)
        return std::nullopt;

    return juce::MemoryBlock (aaxhost::chunkData (chunk), (size_t) aaxhost::asChunk (chunk)->fSize);
}

// Only a window is shown here; a snapshot request alone returns 0.
int PlugInEffect::showEditor (const EditorRequest& request, int blockSize)
{
    if (! request.showWindow)
        return 0;

    auto* gui = plugIn->createGUI();
    if (gui == nullptr || gui->Initialize (controller.unknown()) != AAX_SUCCESS)
    {
        std::cerr << "the plug-in made no editor\n";
        if (gui != nullptr)
            gui->Release();
        return 1;
    }

    // The effect is switched out of offline mode before live audio starts. It is given a new
    // algorithm of its own, sized for the live blocks.
    effect->NotificationReceived (AAX_eNotificationEvent_ExitingOfflineMode, nullptr, 0); // live from here
    juce::String error;
    auto algorithm = makeAlgorithm (blockSize, error);
    int status = 1;
    if (algorithm == nullptr)
        std::cerr << error << "\n";
    else
    {
        AAX_Point size{};
        gui->GetViewSize (&size);
        juce::Component content;
        content.setSize ((int) size.horz, (int) size.vert);

        juce::AudioBuffer<float> input (numChannels, blockSize);
        // Each live block is copied into a separate input buffer, so that the algorithm reads from
        // one buffer and writes the result into the block.
        LiveAudio audio ([&algorithm, &input] (juce::AudioBuffer<float>& buffer)
                         {
                             input.makeCopyOf (buffer, true);
                             algorithm->process (input.getArrayOfWritePointers(), buffer.getArrayOfWritePointers(), buffer.getNumSamples()); },
                         numChannels, controller.sampleRate, blockSize);

        aaxhost::HostViewContainer container (ledger, {1, 2, 3});
        container.answer = AAX_SUCCESS;
        container.type = AAX_eViewContainer_Type_HWND;

        WindowHooks hooks;
        hooks.opened = [&] (void* nativeWindow)
        {
            container.nativeView = nativeWindow;
            return gui->SetViewContainer (static_cast<AAX_IACFViewContainer_V3*> (&container)) == AAX_SUCCESS;
        };
        // Between rounds of messages, the set requests are sent back and coefficients are
        // generated again, so parameter changes made in the editor reach the live algorithm as
        // packets.
        hooks.idle = [&]
        {
            hostIdle();
            effect->GenerateCoefficients();
        };
        hooks.closing = [&]
        { gui->SetViewContainer (nullptr); };
        status = runHostWindow (content, audio, hooks);
    }

    // This runs on every path once the editor was made, including when no algorithm could be
    // built, and it clears the sink before the algorithm goes out of scope.
    controller.packetSink = nullptr;
    gui->Uninitialize();
    gui->Release();
    return status;
}

// The effect is uninitialised and released while its binary is still loaded, and only then is the
// plug-in unloaded; whatever the ledger recorded as faults is returned as text.
juce::String PlugInEffect::finish()
{
    if (effect != nullptr)
    {
        effect->Uninitialize();
        effect->Release();
        effect = nullptr;
    }
    plugIn.reset();
    return juce::String (ledger.faults());
}
