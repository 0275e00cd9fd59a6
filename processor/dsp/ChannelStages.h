#pragma once

#include "FilterBank.h"
#include "Scratch.h"
#include "SubBlockVectors.h"

// The stages around the flavours. Each works in place on a run of samples of
// every channel (one or two), the channels' filters side by side in vector
// lanes. All filters named here process every sample, whatever the amounts
// are, so their states never jump when an amount moves.

/** x * input gain * drive in, then the input high- and low-pass. */
void processInputStage (float* const* x, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v) noexcept;

/** Tilt around 550 Hz, or with clarity a shelf at 4 kHz; tone 0 passes
    unchanged. */
void processTiltAndClarity (float* const* x, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v,
                            Scratch& scratch) noexcept;

/** TUBE: mid peak into a tanh whose drive and share follow c(amount). */
void processTubeStage (float* const* x, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v,
                       Scratch& scratch) noexcept;

/** PUNCH: presence peak into a cubic soft clip; skipped per sample at amount 0. */
void processPunchStage (float* const* x, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v,
                        Scratch& scratch) noexcept;

/** QUOR: a quartic shaper on the clamped signal (runs while its hold lasts);
    one channel. */
void processQuorStage (float* x, int numSamples, const SampleValues& v) noexcept;

/** Air cut, then WARMTH with its low bump; in CLEAN at 70 % of its amount. */
void processWarmthStage (float* const* x, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v,
                         Scratch& scratch) noexcept;

/** Depth: low-shelf boost or cut at 90 Hz by depth/24, then the mode level. */
void processDepthStage (float* const* x, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v,
                        Scratch& scratch) noexcept;

/** Drive out and output gain, the output filters, then the DC blocker. */
void processOutputStage (float* const* x, int numChannels, int numSamples, FilterBank& filters, const SampleValues& v) noexcept;

/** Each channel of a stereo pair picks up the other 60 dB down. */
void applyStereoBleed (float* left, float* right, int numSamples) noexcept;
