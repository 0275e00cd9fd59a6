#pragma once

#include <vector>

/** Work space for the block-wise stages: eight runs of the prepared block size,
    sized by prepareToPlay and only written on the audio thread afterwards. */
struct Scratch
{
    std::vector<float> a, b, c, d, e, f, g, h;

    void resize (int numSamples)
    {
        for (auto* v : { &a, &b, &c, &d, &e, &f, &g, &h })
            v->assign ((size_t) numSamples, 0.0f);
    }
};
