#include "WavFiles.h"

#include "HostOptions.h"
#include "presets/RegularFile.h"
#include "presets/ReplaceFileSafely.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr juce::int64 maxInputSamples = (juce::int64) 1 << 27; // 46 minutes at 48 kHz
constexpr int chunkHeaderBytes = 8;

bool isChunk (const char (&id)[4], const char* name) { return std::memcmp (id, name, 4) == 0; }

// The framework's reader plays the last "data" chunk it meets and fills one
// that runs past the end of the file with silence, however long it claims to
// be. So a file is taken only with one data chunk that lies wholly inside it.
// Like the reader, the scan stops at the end of the RIFF form (or of the file,
// when the form claims more), so whatever follows the form is not looked at.
// An RF64 file gives that chunk's size, and the form's, in its "ds64" chunk,
// which the framework then reads instead of the sizes in the headers. Empty
// when the file is fine, else the reason.
juce::String checkDataChunk (const juce::File& file)
{
    juce::FileInputStream in (file);
    char form[4] = {};

    if (in.failedToOpen() || in.read (form, 4) != 4)
        return "cannot read " + file.getFullPathName();

    const bool rf64 = isChunk (form, "RF64");
    const auto formBytes = (juce::int64) (juce::uint32) in.readInt();
    auto formEnd = rf64 ? in.getTotalLength() : chunkHeaderBytes + formBytes;

    if (! in.setPosition (12))
        return "cannot read " + file.getFullPathName();

    juce::int64 rf64DataBytes = 0;
    int dataChunks = 0;

    while (in.getPosition() < std::min (formEnd, in.getTotalLength()) && in.getNumBytesRemaining() >= chunkHeaderBytes)
    {
        char id[4] = {};
        in.read (id, 4);
        juce::int64 bytes = (juce::uint32) in.readInt();
        const auto start = in.getPosition();

        if (rf64 && isChunk (id, "ds64") && bytes >= 16)
        {
            formEnd = chunkHeaderBytes + juce::jlimit ((juce::int64) 0, in.getTotalLength(), in.readInt64());
            rf64DataBytes = in.readInt64();
        }
        else if (isChunk (id, "data"))
        {
            if (++dataChunks > 1)
                return "the WAV file holds more than one data chunk: " + file.getFullPathName();

            bytes = rf64DataBytes > 0 ? rf64DataBytes : bytes;

            if (bytes > in.getTotalLength() - start)
                return "the WAV file is truncated (its data chunk runs past the end of the file): " + file.getFullPathName();
        }

        in.setPosition (start + bytes + (bytes & 1));
    }

    return {};
}

// The framework reads whole bytes per sample at 8, 16, 24 and 32 bits, and
// floating point only at 32; other sizes (12-bit samples in 16-bit
// containers, 16-bit floating point) it would read at the wrong width or as
// integers.
juce::String checkSampleFormat (const juce::AudioFormatReader& reader, const juce::File& file)
{
    const auto bits = (int) reader.bitsPerSample;
    const bool readable = reader.usesFloatingPointData ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);

    if (readable)
        return {};

    return "the WAV file's samples are " + juce::String (bits) + "-bit "
           + (reader.usesFloatingPointData ? "floating point" : "PCM")
           + "; this host reads 8-, 16-, 24- or 32-bit PCM and 32-bit floating point: " + file.getFullPathName();
}

juce::String checkReadable (const juce::AudioFormatReader& reader, const juce::File& file)
{
    if (const auto problem = checkDataChunk (file); problem.isNotEmpty())
        return problem;

    if (const auto problem = checkSampleFormat (reader, file); problem.isNotEmpty())
        return problem;

    if (reader.numChannels < 1 || reader.numChannels > 2)
        return "only mono or stereo WAV files are supported: " + file.getFullPathName();

    if (reader.lengthInSamples <= 0 || reader.lengthInSamples > maxInputSamples)
        return "a WAV file must hold from 1 to 2^27 samples: " + file.getFullPathName();

    if (reader.sampleRate < HostLimits::minSampleRate || reader.sampleRate > HostLimits::maxSampleRate)
        return "the WAV file's sample rate must be 8000 to 384000 Hz: " + file.getFullPathName();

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
