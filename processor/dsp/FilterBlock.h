#pragma once

#include "FilterBank.h"

/** Runs one filter over a run of samples, in place or from src into dst. The
    result equals calling processSample on each sample in turn. */
inline void filterBlock (IirFilter& filter, const float* src, float* dst, int numSamples) noexcept
{
    const float* in[] = { src };
    float* out[] = { dst };
    juce::dsp::AudioBlock<const float> inBlock (in, 1, (size_t) numSamples);
    juce::dsp::AudioBlock<float> outBlock (out, 1, (size_t) numSamples);
    filter.process (juce::dsp::ProcessContextNonReplacing<float> (inBlock, outBlock));
}

inline void filterInPlace (IirFilter& filter, float* data, int numSamples) noexcept
{
    float* channels[] = { data };
    juce::dsp::AudioBlock<float> block (channels, 1, (size_t) numSamples);
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
}
