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

    const float drive = 1.1f * (1.0f + q);
    const float s = tanhOf ((10.0f * y * gain + 0.003f * q) * drive) / drive;
    const float w = s + q * (f.fetHighPass.processSample (s) - s);
    return 1.2589254f * w * dbToGain (-5.0f * m) * m + (1.0f - m) * y;
}
} // namespace reference
