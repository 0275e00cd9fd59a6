#include "WavFiles.h"

#include "HostOptions.h"
#include "presets/RegularFile.h"
#include "presets/ReplaceFileSafely.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstring>

namespace
{
constexpr juce::int64 maxInputSamples = (juce::int64) 1 << 27; // 46 minutes at 48 kHz
constexpr juce::uint32 unknownChunkSize = 0xffffffff;           // RF64 and streamed files

// Where the "data" chunk that the RIFF header declares ends, or -1 when the
// header gives no usable size.
juce::int64 declaredDataEnd (const juce::File& file)
{
    juce::FileInputStream in (file);

    if (in.failedToOpen() || ! in.setPosition (12))
        return -1;

    while (! in.isExhausted())
    {
        char id[4] = {};

        if (in.read (id, 4) != 4)
            return -1;

        const auto size = (juce::uint32) in.readInt();

        if (std::memcmp (id, "data", 4) == 0)
            return size == unknownChunkSize ? -1 : in.getPosition() + (juce::int64) size;

        if (! in.setPosition (in.getPosition() + size + (size & 1)))
            return -1;
    }

    return -1;
}

juce::String checkReadable (const juce::AudioFormatReader& reader, const juce::File& file)
{
    if (reader.numChannels < 1 || reader.numChannels > 2)
        return "only mono or stereo WAV files are supported: " + file.getFullPathName();

    if (reader.lengthInSamples <= 0 || reader.lengthInSamples > maxInputSamples)
        return "a WAV file must hold from 1 to 2^27 samples: " + file.getFullPathName();

    if (reader.sampleRate < HostLimits::minSampleRate || reader.sampleRate > HostLimits::maxSampleRate)
        return "the WAV file's sample rate must be 8000 to 384000 Hz: " + file.getFullPathName();

    if (declaredDataEnd (file) > file.getSize())
        return "the WAV file is truncated (shorter than its header declares): " + file.getFullPathName();

    return {};
}
} // namespace

bool readWavFile (const juce::File& file, juce::AudioBuffer<float>& audio, double& sampleRate, juce::String& error)
{
    if (! isRegularFile (file))
    {
        error = "no such file (or not a regular file): " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    auto stream = file.createInputStream();
    std::unique_ptr<juce::AudioFormatReader> reader;

    if (stream != nullptr)
        reader.reset (wav.createReaderFor (stream.get(), false));

    if (reader == nullptr)
    {
        error = "not a WAV file this host reads: " + file.getFullPathName();
        return false;
    }

    stream.release(); // the reader owns the stream now
    error = checkReadable (*reader, file);

    if (error.isNotEmpty())
        return false;

    audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    sampleRate = reader->sampleRate;

    if (! reader->read (&audio, 0, (int) reader->lengthInSamples, 0, true, true))
    {
        error = "reading " + file.getFullPathName() + " failed";
        return false;
    }

    return true;
}

bool writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, juce::String& error)
{
    juce::MemoryBlock bytes;
    {
        juce::WavAudioFormat wav;
        auto stream = std::make_unique<juce::MemoryOutputStream> (bytes, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));

        if (writer == nullptr)
        {
            error = "cannot encode the output as WAV";
            return false;
        }

        stream.release(); // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        {
            error = "cannot encode the output as WAV";
            return false;
        }
    } // the writer completes the header as it closes

    if (! replaceFileSafely (file, [&bytes] (juce::OutputStream& out) { out.write (bytes.getData(), bytes.getSize()); }))
    {
        error = "cannot write " + file.getFullPathName() + " (disk full or not writable); any previous file is unchanged";
        return false;
    }

    return true;
}
