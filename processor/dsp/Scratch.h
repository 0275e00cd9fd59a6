#pragma once

#include <vector>

/** Work space for the block-wise stages: four runs of the prepared block size,
    sized by prepareToPlay and only written on the audio thread afterwards. */
struct Scratch
{
    std::vector<float> a, b, c, d;

    void resize (int numSamples)
    {
        for (auto* v : { &a, &b, &c, &d })
            v->assign ((size_t) numSamples, 0.0f);
    }
};
