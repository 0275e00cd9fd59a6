#include "HostSession.h"

#include "LevelReport.h"
#include "WavFiles.h"
#include "presets/RegularFile.h"
#include "presets/ReplaceFileSafely.h"
#include "text/SafeXml.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace
{
// A state file is the framework's binary XML; a larger one holds more text
// than the processor accepts, so it is refused unread, with that reason.
constexpr juce::int64 maxStateFileBytes = (juce::int64) maxBinaryXmlBytes;

void generateTestSignal (juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // A swept sine with a slow level swell and a few clicks: enough to hear
    // every stage work, and the same on every run.
    double phase = 0.0;
    const int n = buffer.getNumSamples();
    for (int i = 0; i < n; ++i)
    {
        const double t = (double) i / sampleRate;
        const double freq = 60.0 * std::pow (200.0, (double) i / n);
        phase += juce::MathConstants<double>::twoPi * freq / sampleRate;
        const double swell = 0.2 + 0.6 * std::abs (std::sin (juce::MathConstants<double>::pi * t));
        float value = (float) (swell * std::sin (phase));
        if (i % (int) sampleRate == (int) (0.5 * sampleRate))
            value = 0.95f;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample (ch, i, ch == 0 ? value : 0.9f * value);
    }
}

// Empty when restored, else the reason. The processor ignores a chunk it
// cannot read without saying so, so the file is checked to be a state first.
juce::String restoreState (HostedEffect& effect, const juce::File& file)
{
    const auto data = readRegularFile (file, maxStateFileBytes);
    if (! data.has_value())
        return "cannot read state file " + file.getFullPathName() + " (missing, not a regular file, or its text over the "
               + juce::String (maxXmlTextBytes / 1024) + " KB a state may hold)";

    const auto xml = readBinaryXml (data->getData(), data->getSize());
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("QuorlitharState"))
        return "not a saved state (write one with --save-state): " + file.getFullPathName();

    return effect.restoreState (*data);
}

bool saveState (HostedEffect& effect, const juce::File& file)
{
    const auto data = effect.saveState();
    return data.has_value() && replaceFileSafely (file, [&data] (juce::OutputStream& out)
                                                  { out.write (data->getData(), data->getSize()); });
}

// A written file replaces its target by a rename (the snapshot by deleting it
// first), which would replace a link rather than the file it names; so a link
// to a regular file is written through: its final target gets the new
// content and the link stays. Anything else is returned as it is.
juce::File throughLink (const juce::File& file)
{
    if (! file.isSymbolicLink() || ! isRegularFile (file))
        return file;

    std::error_code error;
    const auto target = std::filesystem::canonical (std::filesystem::u8path (file.getFullPathName().toStdString()), error);
    return error ? file : juce::File (juce::String (juce::CharPointer_UTF8 (target.u8string().c_str())));
}

// The rename would put written files in place of a device node or FIFO too;
// only a regular file (or nothing) is replaced. Empty when every target may be
// written, else the reason.
juce::String checkTargets (const HostOptions& o, const std::optional<EditorRequest>& editor)
{
    const auto snapshot = editor.has_value() ? editor->snapshot : juce::File();

    for (const auto& [option, file] : { std::pair { "--out", o.output }, std::pair { "--save-state", o.saveState },
                                        std::pair { "--snapshot", snapshot } })
        if (file != juce::File() && existsAsNonRegularFile (file))
            return juce::String (option) + " " + file.getFullPathName()
                   + " is not a regular file (a folder, FIFO or device, a link to one or a dangling link): it is left as it is, and nothing is rendered";

    return {};
}

int fail (const juce::String& message)
{
    std::cerr << message << "\n";
    return 1;
}
} // namespace

int runHostSession (const HostOptions& given, HostedEffect& effect, const std::optional<EditorRequest>& givenEditor)
{
    auto o = given;
    auto editor = givenEditor;
    o.output = throughLink (o.output);
    o.saveState = throughLink (o.saveState);
    if (editor.has_value())
        editor->snapshot = throughLink (editor->snapshot);

    if (const auto error = checkTargets (o, editor); error.isNotEmpty())
        return fail (error);

    juce::AudioBuffer<float> audio;
    double sampleRate = o.sampleRate;
    if (o.input != juce::File())
    {
        juce::String error;
        if (! readWavFile (o.input, audio, sampleRate, error))
            return fail (error);
    }
    else
    {
        audio.setSize (o.channels, std::max (1, (int) std::lround (o.seconds * sampleRate)));
        generateTestSignal (audio, sampleRate);
    }

    if (const auto error = effect.start (sampleRate, audio.getNumChannels()); error.isNotEmpty())
        return fail (error);
    if (o.loadState != juce::File())
        if (const auto error = restoreState (effect, o.loadState); error.isNotEmpty())
            return fail (error);
    if (o.preset.isNotEmpty())
        if (const auto error = effect.loadPreset (o.preset); error.isNotEmpty())
            return fail (error);
    for (const auto& [id, value] : o.parameters)
        if (const auto error = effect.setParameter (id, value); error.isNotEmpty())
            return fail (error);

    if (const auto error = effect.render (audio, o.blockSize); error.isNotEmpty())
        return fail (error);

    std::cout << "rendered " << audio.getNumSamples() << " samples x " << audio.getNumChannels() << " channels at "
              << sampleRate << " Hz in blocks of " << o.blockSize << "\n";
    reportLevels (audio);

    if (o.output != juce::File())
    {
        juce::String error;
        if (! writeWavFile (o.output, audio, sampleRate, error))
            return fail (error);
        std::cout << "wrote " << o.output.getFullPathName() << " (32-bit float WAV)\n";
    }
    if (o.saveState != juce::File())
    {
        if (! saveState (effect, o.saveState))
            return fail ("cannot write state file " + o.saveState.getFullPathName() + " (disk full or not writable); any previous file is unchanged");
        std::cout << "saved state to " << o.saveState.getFullPathName() << "\n";
    }
    return editor.has_value() && editor->wanted() ? effect.showEditor (*editor, o.blockSize) : 0;
}
