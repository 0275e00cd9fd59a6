#pragma once

#include "ReferenceFilters.h"
#include "ReferenceInputs.h"

namespace reference
{
/** FET for one channel: level detector, a step gain moved in straight lines of
    8 samples, its 2 ms smoothing and the soft clip. */
struct Fet
{
    float level = 0.0f, gain = 1.0f, previousStep = 1.0f, targetStep = 1.0f;
    int counter = 0;
    float highPassState[2] {}; // the 15 Hz high-pass's, run on f.fetHighPass's design

    /** Starts the high-pass where silence leaves it: its input is then the
        constant soft clip of 0, and its output the filter's settled output for
        that input (0 outside QUORTER, where that input is 0). */
    void startHighPassAtRest (const ChannelFilters& f, float quorterFlag);

    /** attack and release are the 1 ms and 35 ms decay coefficients, cleanRelease
        the release raised to 5/7, smoothing the 2 ms step coefficient. */
    float process (float y, ChannelFilters& f, const SampleInputs& in, float attack, float release,
                   float cleanRelease, float smoothing);

private:
    float nextStepGain();
    float highPass (const ChannelFilters& f, float x);
};
} // namespace reference
