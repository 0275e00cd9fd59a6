#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

/** What the host stand-in was asked to do. */
struct HostOptions
{
    juce::File input;  // empty: generate the test signal
    juce::File output; // empty: render without writing
    double sampleRate = 48000.0;
    int blockSize = 512;
    double seconds = 2.0;
    int channels = 2;
    juce::String preset;
    juce::File loadState;
    juce::File saveState;
    juce::File plugIn;                                       // empty: drive the processor directly
    std::vector<std::pair<juce::String, double>> parameters; // plain values, applied in order
};

/** Limits of the numbers the options take; anything outside is refused. */
namespace HostLimits
{
constexpr double minSampleRate = 8000.0, maxSampleRate = 384000.0;
constexpr double maxSeconds = 600.0;
constexpr int maxBlockSize = 65536;
constexpr int maxPlugInBlockSize = 1024; // the most a host of the plug-in format gives per call
} // namespace HostLimits

/** Parses the command line strictly: every number must be plain text of the
    right kind and inside its limits, an option may be given once, and options
    that contradict each other are refused. On a mistake returns nothing and
    sets error to the reason. */
std::optional<HostOptions> parseHostOptions (const juce::StringArray& args, juce::String& error);
