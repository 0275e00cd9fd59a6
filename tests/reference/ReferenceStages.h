#pragma once

// The stateless stages and transfer curves of the reference chain, one sample
// at a time. Each takes the stage's input and the sample's values and returns
// the stage's output; filters are run inside, every sample, as the chain runs
// them.

#include "ReferenceFilters.h"
#include "ReferenceInputs.h"

namespace reference
{
/** The chain's tanh: the engine's approximation, which has its own test against
    the exact function, so the comparison does not mix in its error. */
float tanhOf (float x);

float shapeTube (float a, float k);
float shapePunch (float a);
float shapeQuor (float a);
float shapeWarmth (float a);
float shapeTapeAsymmetric (float a);

float modeSoftClip (float x, const SampleInputs& in);
float inputStage (float x, ChannelFilters& f, const SampleInputs& in);
float tiltAndClarity (float a, ChannelFilters& f, const SampleInputs& in);
float tubeStage (float y, ChannelFilters& f, const SampleInputs& in);
float punchStage (float x, ChannelFilters& f, const SampleInputs& in);
float quorStage (float x, const SampleInputs& in);
float warmthStage (float x, ChannelFilters& f, const SampleInputs& in);
float depthStage (float x, ChannelFilters& f, const SampleInputs& in);
float outputStage (float x, ChannelFilters& f, const SampleInputs& in);
} // namespace reference
