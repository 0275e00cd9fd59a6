#pragma once

/** The eleven values the coefficient designs depend on: what the audio thread
    posts to the builder thread, and what each bundle was designed from. */
struct CoeffParams
{
    float sampleRate = 44100.0f;
    float lowCutHz = 10.0f;
    float highCutHz = 20000.0f;
    float outputHpfHz = 10.0f;
    float outputLpfHz = 20000.0f;
    float tapeDrive = 0.0f;
    float tapeAmount = 0.0f;
    float tubeAmount = 0.0f;
    float punchAmount = 0.0f;
    float warmthAmount = 0.0f;
    float q = 0.707f;
};
