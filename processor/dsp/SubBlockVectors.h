#pragma once

#include <cstddef>
#include <vector>

/** Read-only pointers into the per-sample values, starting at some sample of
    the sub-block; the stages index them from 0. */
struct SampleValues
{
    const float *inputGain, *outputGain, *tubeAmount, *tapeAmount, *fetAmount, *punchAmount, *quorAmount,
        *warmthAmount, *clarity, *tapeGate, *globalMix, *bypass, *modeLevelGain, *quorFlag, *quorterFlag,
        *cleanFlag, *driveInGain, *driveOutGain, *toneDb, *depthDb;

    // Each flavour's level compensation, dbToGain (-k x amount), made per sample
    // ahead of the stages so their loops hold no table lookups.
    const float *fetTrim, *tubeTrim, *tapeTrim, *punchTrim, *quorTrim, *warmthTrim;
};

/** The per-sample values of one sub-block, filled from the smoothers at its
    start. Sized by prepareToPlay to the prepared block size; never resized on
    the audio thread. */
struct SubBlockVectors
{
    std::vector<float> inputGain, outputGain, tubeAmount, tapeAmount, fetAmount, punchAmount, quorAmount,
        warmthAmount, clarity, tapeGate, globalMix, bypass, modeLevelGain, quorFlag, quorterFlag, cleanFlag,
        driveInGain, driveOutGain, toneDb, depthDb;

    std::vector<float> fetTrim, tubeTrim, tapeTrim, punchTrim, quorTrim, warmthTrim;

    void resize (int numSamples)
    {
        for (auto* v : all())
            v->assign ((size_t) numSamples, 0.0f);
    }

    SampleValues from (int start) const noexcept
    {
        const auto s = (size_t) start;
        return { inputGain.data() + s,    outputGain.data() + s,  tubeAmount.data() + s,  tapeAmount.data() + s,
                 fetAmount.data() + s,    punchAmount.data() + s, quorAmount.data() + s,  warmthAmount.data() + s,
                 clarity.data() + s,      tapeGate.data() + s,    globalMix.data() + s,   bypass.data() + s,
                 modeLevelGain.data() + s, quorFlag.data() + s,   quorterFlag.data() + s, cleanFlag.data() + s,
                 driveInGain.data() + s,  driveOutGain.data() + s, toneDb.data() + s,     depthDb.data() + s,
                 fetTrim.data() + s,      tubeTrim.data() + s,    tapeTrim.data() + s,    punchTrim.data() + s,
                 quorTrim.data() + s,     warmthTrim.data() + s };
    }

private:
    std::vector<std::vector<float>*> all()
    {
        return { &inputGain, &outputGain, &tubeAmount, &tapeAmount, &fetAmount, &punchAmount, &quorAmount,
                 &warmthAmount, &clarity, &tapeGate, &globalMix, &bypass, &modeLevelGain, &quorFlag,
                 &quorterFlag, &cleanFlag, &driveInGain, &driveOutGain, &toneDb, &depthDb,
                 &fetTrim, &tubeTrim, &tapeTrim, &punchTrim, &quorTrim, &warmthTrim };
    }
};
