// Renders every factory preset over a fixed test signal and compares the output
// levels with stored values, so an unintended change of the sound shows up.
// Set QUOR_UPDATE_PRESET_LEVELS=1 to rewrite the stored values after an
// intended change.

#include "FactoryPresets.h"
#include "ProcessorProbe.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Peak and RMS levels in decibels for each channel of one render.
struct Levels
{
    double peakL, rmsL, peakR, rmsR;
};

// QUOR_TEST_DATA_DIR is supplied at build time and names the folder holding the stored values.
juce::File levelsFile()
{
    return juce::File (QUOR_TEST_DATA_DIR).getChildFile ("preset_levels.csv");
}

// Rows read "file,rate,peakL,rmsL,peakR,rmsR", keyed as "file@rate". A row with any other number
// of fields is skipped. A missing file gives an empty map, so every lookup then fails.
std::map<juce::String, Levels> readStoredLevels()
{
    std::map<juce::String, Levels> stored;
    juce::StringArray lines;
    lines.addLines (levelsFile().loadFileAsString());
    for (const auto& line : lines)
    {
        const auto fields = juce::StringArray::fromTokens (line, ",", "");
        if (fields.size() == 6)
            stored[fields[0] + "@" + fields[1]] = { fields[2].getDoubleValue(), fields[3].getDoubleValue(),
                                                    fields[4].getDoubleValue(), fields[5].getDoubleValue() };
    }
    return stored;
}

// A gain of 0.5 gives about -6.02 dB. Zero gives -200 instead of log10(0), which would be minus
// infinity.
double db (float gain)
{
    return gain > 0.0f ? 20.0 * std::log10 ((double) gain) : -200.0;
}

// A fresh processor for each render, so no state carries from one preset or rate to the next. At
// 44100 Hz the buffer is 66150 samples, processed in blocks of 256.
Levels render (const juce::String& fileName, double rate)
{
    QelQuorlitharAudioProcessor p;
    applyFactoryPreset (p, fileName);
    p.prepareToPlay (rate, 256);
    juce::AudioBuffer<float> buffer (2, (int) (rate * 1.5));
    fillTestSignal (buffer, 0, rate, 0.7f);
    processWithPromptBuilder (p, buffer, 256);
    const int n = buffer.getNumSamples();
    return { db (buffer.getMagnitude (0, 0, n)), db (buffer.getRMSLevel (0, 0, n)),
             db (buffer.getMagnitude (1, 0, n)), db (buffer.getRMSLevel (1, 0, n)) };
}
} // namespace

TEST (PresetRegression, FactoryPresetsSoundAsStored)
{
    // Only the variable's presence is checked, so any value, even "0", switches to update mode.
    const bool update = std::getenv ("QUOR_UPDATE_PRESET_LEVELS") != nullptr;
    const auto stored = readStoredLevels();
    juce::String rewritten;

    for (const auto& fileName : PresetManager::factoryPresetFileNames())
        for (double rate : { 44100.0, 48000.0 })
        {
            const auto levels = render (fileName, rate);
            const auto key = fileName + "@" + juce::String ((int) rate);
            // Rows are collected in both modes, rounded to 4 decimals, so an update writes every
            // preset at both rates.
            rewritten << fileName << "," << (int) rate << "," << juce::String (levels.peakL, 4) << ","
                      << juce::String (levels.rmsL, 4) << "," << juce::String (levels.peakR, 4) << ","
                      << juce::String (levels.rmsR, 4) << "\n";
            // In update mode nothing is compared, so presets with no stored row yet do not fail.
            if (update)
                continue;
            const auto it = stored.find (key);
            // A missing row ends the whole test, not only this preset.
            ASSERT_NE (it, stored.end()) << "no stored levels for " << key;
            EXPECT_NEAR (levels.peakL, it->second.peakL, 0.01) << key;
            EXPECT_NEAR (levels.rmsL, it->second.rmsL, 0.01) << key;
            EXPECT_NEAR (levels.peakR, it->second.peakR, 0.01) << key;
            EXPECT_NEAR (levels.rmsR, it->second.rmsR, 0.01) << key;
        }

    // The file is rewritten only after every render has finished.
    if (update)
    {
        ASSERT_TRUE (levelsFile().replaceWithText (rewritten));
    }
}
