#pragma once

#include <array>

// Parameter identifiers shared by the processor, the preset store, the state
// chunk and the editor. The values are stored in projects and preset files, so
// they never change.
namespace ParamIds
{
inline constexpr const char* bypassOn = "bypassOn";
inline constexpr const char* inputGain = "inputGain";
inline constexpr const char* outputGain = "outputGain";
inline constexpr const char* depthGain = "depthGain";
inline constexpr const char* toneTilt = "toneTilt";
inline constexpr const char* lowCutFreq = "lowCutFreq";
inline constexpr const char* highCutFreq = "highCutFreq";
inline constexpr const char* outputHpf = "outputHpf";
inline constexpr const char* outputLpf = "outputLpf";
inline constexpr const char* fetMix = "fetMix";
inline constexpr const char* tubeMix = "tubeMix";
inline constexpr const char* tapeMix = "tapeMix";
inline constexpr const char* ureiMix = "ureiMix";
inline constexpr const char* sslMix = "sslMix";
inline constexpr const char* neveMix = "neveMix";
inline constexpr const char* autoGainOn = "autoGainOn";
inline constexpr const char* clarityOn = "clarityOn";
inline constexpr const char* cleanMode = "cleanMode";
inline constexpr const char* clipMode = "clipMode";
inline constexpr const char* globalMix = "globalMix";

/** The order of the raw-value cache the audio thread reads through. */
enum RawIndex
{
    rawBypassOn,
    rawInputGain,
    rawOutputGain,
    rawDepthGain,
    rawToneTilt,
    rawLowCutFreq,
    rawHighCutFreq,
    rawOutputHpf,
    rawOutputLpf,
    rawFetMix,
    rawTubeMix,
    rawTapeMix,
    rawUreiMix,
    rawSslMix,
    rawNeveMix,
    rawAutoGainOn,
    rawClarityOn,
    rawCleanMode,
    rawClipMode,
    rawGlobalMix,
    numRawParameters
};

inline constexpr std::array<const char*, numRawParameters> rawOrder {
    bypassOn, inputGain,  outputGain, depthGain, toneTilt,   lowCutFreq, highCutFreq,
    outputHpf, outputLpf, fetMix,     tubeMix,   tapeMix,    ureiMix,    sslMix,
    neveMix,  autoGainOn, clarityOn,  cleanMode, clipMode,   globalMix
};

/** The tracked parameters: position i is bit i of a slot's dirty mask and
    value i of its baseline. The bypass is global and belongs to no slot. */
inline constexpr int numTracked = 19;
inline constexpr std::array<const char*, numTracked> trackedOrder {
    inputGain, lowCutFreq, toneTilt, highCutFreq, depthGain, outputGain, tubeMix,
    tapeMix,   fetMix,     sslMix,   ureiMix,     neveMix,   clipMode,   autoGainOn,
    cleanMode, clarityOn,  globalMix, outputHpf,  outputLpf
};

/** Choice indices of cleanMode and clipMode. */
enum CleanModeChoice { modeQuor = 0, modeQuorter = 1, modeClean = 2 };
enum ClipModeChoice { limiterOff = 0, limiterSafe = 1, limiterAggro = 2 };
} // namespace ParamIds
