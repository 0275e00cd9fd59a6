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
    std::vector<std::pair<juce::String, float>> parameters;
};

/** Parses the command line; on a mistake returns nothing and sets error. */
std::optional<HostOptions> parseHostOptions (const juce::StringArray& args, juce::String& error);

juce::String hostUsage();
