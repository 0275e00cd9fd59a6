#include "ReferenceFet.h"

#include "GainTable.h"
#include "ReferenceStages.h"

namespace reference
{
float Fet::nextStepGain()
{
    if (counter != 0)
    {
        const float step = previousStep + (float) (8 - counter) * 0.125f * (targetStep - previousStep);
        counter -= 1;
        return step;
    }
    const float sum = level + 1.0e-12f;
    float l = sum > 0.0f ? 20.0f * std::log10 (sum) : -100.0f;
    if (l < -100.0f)
        l = -100.0f;
    const float target = l > -20.0f ? dbToGain (std::min (0.0f, (l + 20.0f) * 0.25f - 20.0f - l)) : 1.0f;
    previousStep = targetStep;
    targetStep = target;
    counter = 7;
    return previousStep;
}

namespace
{
float softClip (float y, float gain, float q)
{
    const float drive = 1.1f * (1.0f + q);
    return tanhOf ((10.0f * y * gain + 0.003f * q) * drive) / drive;
}
} // namespace

// The framework's transposed direct form II, on a state of the model's own.
float Fet::highPass (const ChannelFilters& f, float x)
{
    const float* c = f.fetHighPass.coefficients->getRawCoefficients(); // b0 b1 b2 a1 a2
    const float y = (c[0] * x) + highPassState[0];
    highPassState[0] = (c[1] * x) - (c[3] * y) + highPassState[1];
    highPassState[1] = (c[2] * x) - (c[4] * y);
    return y;
}

void Fet::startHighPassAtRest (const ChannelFilters& f, float quorterFlag)
{
    // Settled: the output y = x (b0 + b1 + b2) / (1 + a1 + a2) for every
    // sample, which the two state equations give with the state held. A
    // design without that (1 + a1 + a2 not above 0) starts from zero.
    const double x = softClip (0.0f, 1.0f, quorterFlag);
    const float* c = f.fetHighPass.coefficients->getRawCoefficients();
    const double margin = 1.0 + c[3] + c[4];
    highPassState[0] = highPassState[1] = 0.0f;
    if (x == 0.0 || ! (margin > 0.0))
        return;
    const double y = x * ((double) c[0] + c[1] + c[2]) / margin;
    const double second = x * c[2] - y * c[4];
    highPassState[1] = (float) second;
    highPassState[0] = (float) (x * c[1] - y * c[3] + second);
}

float Fet::process (float y, ChannelFilters& f, const SampleInputs& in, float attack, float release,
                    float cleanRelease, float smoothing)
{
    const float m = in.fet;
    const float q = in.quorterFlag;

    const float v = std::abs (10.0f * y);
    if (level < v)
        level = v + (level - v) * attack;
    else
        level = v + (level - v) * ((1.0f - in.cleanFlag) * release + in.cleanFlag * cleanRelease);

    const float step = nextStepGain();
    gain = gain + (step - gain) * smoothing;

    const float s = softClip (y, gain, q);
    const float w = s + q * (highPass (f, s) - s);
    return 1.2589254f * w * dbToGain (-5.0f * m) * m + (1.0f - m) * y;
}
} // namespace reference
