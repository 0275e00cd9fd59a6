// A cut filter moved far in one step, by automation, a preset load or an A/B
// switch while audio plays, must not burst: the filters hold their state while
// their designs change, and a design that jumps far from the one in use turns a
// large state into a large output. Yet every move ends at its setting, at any
// block size and rate. Small moves and held settings render as they always have.

#include "AudioFingerprint.h"
#include "ProcessorProbe.h"
#include "SanitizerBuild.h"
#include "dsp/CutFrequencyLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using Processor = QelQuorlitharAudioProcessor;

constexpr double moveAtSeconds = 0.5;

double peakDb (const juce::AudioBuffer<float>& b, double fromSeconds, double toSeconds, double rate)
{
    const int start = (int) (fromSeconds * rate);
    const int end = std::min (b.getNumSamples(), (int) (toSeconds * rate));
    return juce::Decibels::gainToDecibels ((double) b.getMagnitude (start, end - start), -200.0);
}

struct Move
{
    juce::String name;
    std::function<void (Processor&)> before; // before prepareToPlay
    std::function<void (Processor&)> move;   // between two blocks, while playing
};

/** One cut filter set to from, then to `to` in one step. */
Move parameterMove (const char* id, float from, float to)
{
    return { juce::String (id) + " " + juce::String (from) + " -> " + juce::String (to),
             [=] (Processor& p) { setPlain (p, id, from); },
             [=] (Processor& p) { setPlain (p, id, to); } };
}

struct Levels
{
    double before, burst, after;
};

/** Limiter off, a -6 dBFS signal, the move at 0.5 s: the settled peak in the
    250 ms before it, the peak in the 300 ms after it, and the settled peak
    0.5 to 1 s after it. */
Levels levelsAround (const Move& m, double rate, int blockSize, int buildEvery)
{
    Processor p;
    useChannels (p, 1);
    setPlain (p, "clipMode", (float) ParamIds::limiterOff);
    m.before (p);
    p.prepareToPlay (rate, blockSize);

    const int blocksBefore = (int) std::ceil (moveAtSeconds * rate / blockSize);
    const int moveAt = blocksBefore * blockSize;
    juce::AudioBuffer<float> buffer (1, moveAt + (int) (1.0 * rate));
    fillTestSignal (buffer, 0, rate, 0.5f);
    juce::AudioBuffer<float> first (buffer.getArrayOfWritePointers(), 1, 0, moveAt);
    juce::AudioBuffer<float> second (buffer.getArrayOfWritePointers(), 1, moveAt, buffer.getNumSamples() - moveAt);

    processWithBuilderEvery (p, first, blockSize, buildEvery);
    m.move (p);
    processWithBuilderEvery (p, second, blockSize, buildEvery, blocksBefore);

    const double t = moveAt / rate;
    return { peakDb (buffer, t - 0.25, t, rate), peakDb (buffer, t, t + 0.3, rate),
             peakDb (buffer, t + 0.5, t + 1.0, rate) };
}

void expectNoBurst (const std::vector<Move>& moves)
{
    // Sanitizer builds, many times slower, take the smallest and largest blocks.
    const auto blockSizes = sanitizerBuild ? std::vector<int> { 64, 1024 } : std::vector<int> { 64, 128, 256, 512, 1024 };
    for (const auto& m : moves)
        for (double rate : { 44100.0, 48000.0, 96000.0 })
            for (int blockSize : blockSizes)
                for (int buildEvery : { 1, 4 })
                {
                    const auto l = levelsAround (m, rate, blockSize, buildEvery);
                    EXPECT_LE (l.burst, std::max (l.before, l.after) + 2.0)
                        << m.name << " at " << rate << " Hz, blocks of " << blockSize << ", a build every "
                        << buildEvery << " blocks: settled " << l.before << " dB before, " << l.after
                        << " dB after, " << l.burst << " dB in the 300 ms after the move";
                }
}
} // namespace

TEST (CutFilterMove, OneStepMovesOfEveryCutFilterDoNotBurst)
{
    std::vector<Move> moves;
    for (const char* id : { "lowCutFreq", "highCutFreq", "outputHpf", "outputLpf" })
        for (const auto& [from, to] : { std::pair { 20000.0f, 10.0f }, { 10.0f, 20000.0f }, { 20000.0f, 200.0f } })
            moves.push_back (parameterMove (id, from, to));
    expectNoBurst (moves);
}

namespace
{
using Params = Processor::CoeffParams;

/** One cut filter moved a few octaves in one step. */
struct ShortMove
{
    const char* id;
    float Params::*field;
    float from, to;
};

/** When the designs a render asks for arrive: offline the audio thread
    designs what the builder has not answered yet; in real time the filters
    wait for the builder. */
struct Builder
{
    const char* name;
    bool offline;
    int buildEvery;
};

struct Reach
{
    // Samples from the smoothed value's arrival at the setting until the
    // move's last design was in use; -1 when it was not in use in time.
    int lag = -1;
    // An octave per 5 ms over the distance, and the wait for that last design.
    int allowedLag = 0;
    // The most by which a design change went beyond half an octave, or beyond
    // an octave per 5 ms of audio since the previous change, in octaves.
    double worstJumpExcess = 0.0;
    std::vector<std::pair<int, float>> changes; // where the design changed, and to what
};

/** Silence in blocks of blockSize with the builder passing before every
    buildEvery-th block; the move between the first two blocks. The move has
    ended once the smoothed value stands at the setting and the design in use
    is the last post, made from the setting itself or, where the smoothed
    value's own ramp ran free of the limit at the end, from a value of that ramp
    within the posting tolerance, as such ramps always ended. */
Reach reachAfter (const ShortMove& m, double rate, int blockSize, const Builder& b)
{
    Processor p;
    useChannels (p, 1);
    p.setNonRealtime (b.offline);
    setPlain (p, m.id, m.from);
    QelProcessorProbe::stopBuilder (p);
    p.prepareToPlay (rate, blockSize);

    const double samplesPerOctave = 0.005 * rate;
    Reach r;
    r.allowedLag = (int) std::ceil (std::abs (std::log2 (m.to / m.from)) * samplesPerOctave) + (b.offline ? 1 : b.buildEvery) * blockSize;

    juce::AudioBuffer<float> block (1, blockSize);
    juce::MidiBuffer midi;
    float inUse = QelProcessorProbe::installed (p)->inputs.*m.field;
    float setting = inUse, posted = inUse;
    bool postedTheRamp = true; // the last post carried the smoothed value itself, not a step short of it
    int lastChange = 0, arrived = -1;
    for (int index = 0, start = 0;; ++index, start += blockSize)
    {
        if (index == 1)
        {
            setPlain (p, m.id, m.to);
            setting = p.getParameterTree().getRawParameterValue (m.id)->load();
        }
        if (index % b.buildEvery == 0)
            QelProcessorProbe::builderPass (p);
        block.clear();
        p.processBlock (block, midi);

        // A design adopted in this block has been in use from its start.
        const float now = QelProcessorProbe::installed (p)->inputs.*m.field;
        if (now != inUse)
        {
            const double allowed = std::min (0.5, (start - lastChange) / samplesPerOctave);
            r.worstJumpExcess = std::max (r.worstJumpExcess, std::abs (std::log2 ((double) now / inUse)) - allowed);
            inUse = now;
            lastChange = start;
            r.changes.emplace_back (start, now);
        }
        const float smoothed = QelProcessorProbe::inputs (p).*m.field;
        if (const float newest = QelProcessorProbe::lastPosted (p).*m.field; newest != posted)
        {
            posted = newest;
            postedTheRamp = newest == smoothed;
        }
        if (index >= 1 && arrived < 0 && smoothed == setting)
            arrived = start + blockSize;
        if (arrived < 0)
            continue;
        if (inUse == posted && (inUse == setting || (postedTheRamp && std::abs (inUse - setting) <= cutFrequencyToleranceHz)))
        {
            r.lag = std::max (0, lastChange - arrived);
            return r;
        }
        if (start - arrived > r.allowedLag)
            return r;
    }
}
} // namespace

// Small blocks at high rates allow steps of hundredths of a hertz, which a
// tolerance of 0.05 Hz never posted: the filter stayed where it was. The reach
// counts the audio since the last post, so a move keeps its pace however late
// the builder answers, no design jumps further than the audio since the
// previous one allows, and offline the designs do not depend on when the
// builder answers.
TEST (CutFilterMove, ShortMovesAtSmallBlocksEndAtTheSettingInTime)
{
    const ShortMove moves[] = {
        { "lowCutFreq", &Params::lowCutHz, 10.0f, 200.0f },       { "lowCutFreq", &Params::lowCutHz, 200.0f, 10.0f },
        { "outputHpf", &Params::outputHpfHz, 10.0f, 200.0f },     { "outputHpf", &Params::outputHpfHz, 200.0f, 10.0f },
        { "highCutFreq", &Params::highCutHz, 20000.0f, 2000.0f }, { "highCutFreq", &Params::highCutHz, 2000.0f, 20000.0f },
        { "outputLpf", &Params::outputLpfHz, 20000.0f, 2000.0f }, { "outputLpf", &Params::outputLpfHz, 2000.0f, 20000.0f },
    };
    const Builder builders[] = { { "offline, a build after every block", true, 1 },
                                 { "offline, a build every 4th block", true, 4 },
                                 { "real time, a build every 4th block", false, 4 } };
    // Sanitizer builds, many times slower, take the blocks of 7 and 8 samples.
    const auto blockSizes = sanitizerBuild ? std::vector<int> { 7, 8 } : std::vector<int> { 1, 2, 3, 4, 7, 8 };
    for (const auto& m : moves)
        for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
            for (int blockSize : blockSizes)
            {
                std::vector<std::pair<int, float>> offlineChanges;
                for (const auto& b : builders)
                {
                    const auto r = reachAfter (m, rate, blockSize, b);
                    const auto where = juce::String (m.id) + " " + juce::String (m.from) + " -> " + juce::String (m.to) + " at "
                                       + juce::String (rate) + " Hz, blocks of " + juce::String (blockSize) + ", " + b.name;
                    EXPECT_GE (r.lag, 0) << where << ": the setting's design not in use " << r.allowedLag
                                         << " samples after the smoothed value reached it";
                    EXPECT_LE (r.worstJumpExcess, 1.0e-4) << where << ": a design change went " << r.worstJumpExcess
                                                          << " octaves beyond what the audio since the previous one allows";
                    // Offline the designs do not depend on when the builder answers.
                    if (&b == &builders[0])
                    {
                        offlineChanges = r.changes;
                    }
                    else if (b.offline)
                    {
                        EXPECT_TRUE (r.changes == offlineChanges) << where << ": other designs than with a build after every block";
                    }
                }
            }
}

TEST (CutFilterMove, PresetLoadsAndSlotSwitchesWhilePlayingDoNotBurst)
{
    // A preset as a user saves it: the defaults, the limiter off and the
    // output low-pass at 20 Hz.
    const auto presetFile = []
    {
        Processor source;
        setPlain (source, "clipMode", (float) ParamIds::limiterOff);
        setPlain (source, "outputLpf", 20.0f);
        const auto file = source.presetManager->getUserPresetFile ("Dark Move");
        EXPECT_TRUE (source.presetManager->saveStateToFile (file));
        return file;
    }();

    const Move presetLoad { "a preset with Output LPF at 20 Hz loaded", [] (Processor&) {},
                            [presetFile] (Processor& p) { ASSERT_TRUE (p.presetManager->loadPresetFile (presetFile)); } };
    // The first prepareToPlay gives slot B the settings of that moment.
    const Move slotSwitch { "a switch to a slot with Output LPF at 20 Hz",
                            [] (Processor& p)
                            {
                                setPlain (p, "outputLpf", 20.0f);
                                p.prepareToPlay (44100.0, 64);
                                setPlain (p, "outputLpf", 20000.0f);
                            },
                            [] (Processor& p) { p.switchToSlotB(); } };
    expectNoBurst ({ presetLoad, slotSwitch });
    presetFile.deleteFile();
}

// The fingerprints are those of the renders before the cut filters' moves were
// limited; these settings never reach the limit, so not one sample may change.
TEST (CutFilterMove, HeldSettingsAndSmallMovesRenderAsBefore)
{
    using Changes = std::vector<std::pair<const char*, float>>;
    const Changes filters { { "lowCutFreq", 40.0f }, { "highCutFreq", 12000.0f }, { "outputHpf", 30.0f }, { "outputLpf", 15000.0f } };
    const Changes flavours { { "tubeMix", 50.0f }, { "tapeMix", 50.0f }, { "fetMix", 50.0f }, { "sslMix", 50.0f },
                             { "ureiMix", 50.0f }, { "neveMix", 50.0f }, { "cleanMode", 2.0f } };
    const Changes smallMoves { { "lowCutFreq", 60.0f }, { "highCutFreq", 9000.0f }, { "outputHpf", 45.0f },
                               { "outputLpf", 11000.0f }, { "tubeMix", 20.0f } };
    struct Case
    {
        const char* name;
        std::vector<Changes> start;
        Changes halfway;
        double rate;
        int blockSize, buildEvery;
        uint64_t expected;
    };
    const Case cases[] = {
        { "defaults held", {}, {}, 44100.0, 512, 1, 0xd216820a9246d854ull },
        { "filters and flavours held", { filters, flavours }, {}, 48000.0, 64, 4, 0xad62386224e4c26bull },
        { "small moves, prompt builder", { filters }, smallMoves, 44100.0, 64, 1, 0x0bd5acb720646376ull },
        { "small moves, a build every 4 blocks", { filters }, smallMoves, 44100.0, 64, 4, 0x100526a220f1573bull },
        { "small moves with flavours", { filters, flavours }, smallMoves, 48000.0, 512, 1, 0x3a76225542b120c3ull },
        { "small moves with flavours, a build every 4 blocks", { filters, flavours }, smallMoves, 48000.0, 256, 4, 0xc4fdce97deb190e0ull },
    };
    for (const auto& c : cases)
    {
        Processor p;
        for (const auto& changes : c.start)
            for (const auto& [id, value] : changes)
                setPlain (p, id, value);
        p.prepareToPlay (c.rate, c.blockSize);
        QelProcessorProbe::engine (p).random.setSeed (1234);

        const int half = c.blockSize * (int) (0.25 * c.rate / c.blockSize);
        juce::AudioBuffer<float> buffer (2, 2 * half);
        fillTestSignal (buffer, 0, c.rate, 0.7f);
        juce::AudioBuffer<float> first (buffer.getArrayOfWritePointers(), 2, 0, half);
        juce::AudioBuffer<float> second (buffer.getArrayOfWritePointers(), 2, half, half);
        processWithBuilderEvery (p, first, c.blockSize, c.buildEvery);
        for (const auto& [id, value] : c.halfway)
            setPlain (p, id, value);
        processWithBuilderEvery (p, second, c.blockSize, c.buildEvery, half / c.blockSize);

        EXPECT_EQ (audioFingerprint (buffer), c.expected) << c.name << ": 0x" << std::hex << audioFingerprint (buffer);
    }
}

namespace
{
/** A builder that reads the newest post whenever it is free and hands its
    design over some blocks later, as a busy machine's builder thread does:
    delayFor (read, block) is the delay, in blocks, of its read-th design, read
    before that block. A delay of 0 hands the design over before the block
    it was read for, as a prompt builder does. */
struct LateBuilder
{
    juce::String name;
    std::function<int (int read, int block)> delayFor;
    int longestDelay;
};

LateBuilder repeatingDelays (std::vector<int> delays)
{
    juce::StringArray names;
    for (int d : delays)
        names.add (juce::String (d));
    const int longest = *std::max_element (delays.begin(), delays.end());
    return { "delays " + names.joinIntoString (","), [delays] (int read, int) { return delays[(size_t) read % delays.size()]; },
             longest };
}

LateBuilder randomDelays()
{
    std::vector<int> delays (1024);
    juce::Random random (39);
    for (auto& d : delays)
        d = random.nextInt ({ 1, 9 });
    auto builder = repeatingDelays (delays);
    builder.name = "seeded random delays of 1-8";
    return builder;
}

juce::String moveName (const ShortMove& m)
{
    return juce::String (m.id) + " " + juce::String (m.from) + " -> " + juce::String (m.to);
}

/** What the designs in use did from the move on. */
struct MoveTrace
{
    double peakDb = -200.0;       // output peak from the move to the end of the render
    int stepsBack = 0;            // design changes away from the newest value the processor was asked for
    double largestStepBack = 0.0; // octaves
    double largestStep = 0.0;     // octaves between a design and the one it replaced
    int endedAfter = -1;          // samples from the move until it ended at its setting; -1 when it did not
    int allowedEnd = 0;           // samples by which it must have ended
};

/** Limiter off, 110 Hz and 3300 Hz at -6 dBFS, in blocks of blockSize behind
    the given builder; the move 0.1 s in and, with turnBackAfter blocks, back
    to where it came from that many blocks later. Ends as reachAfter's moves
    do, and within an octave per 5 ms or, behind a builder slower than that,
    within half an octave per two of its longest delays (a design read just
    after an adoption was limited against the design before it), plus the
    wait for the last design. */
MoveTrace traceMove (const ShortMove& m, double rate, int blockSize, const LateBuilder& b, int turnBackAfter = -1)
{
    Processor p;
    useChannels (p, 1);
    setPlain (p, "clipMode", (float) ParamIds::limiterOff);
    setPlain (p, m.id, m.from);
    QelProcessorProbe::stopBuilder (p);
    p.prepareToPlay (rate, blockSize);

    const int moveBlock = (int) std::ceil (0.1 * rate / blockSize);
    const int numBlocks = moveBlock + (int) std::ceil (0.6 * rate / blockSize);
    const int moveAt = moveBlock * blockSize;
    const double samplesPerOctave = std::max (0.005 * rate, 4.0 * b.longestDelay * blockSize);
    MoveTrace t;
    t.allowedEnd = (int) std::ceil (std::abs (std::log2 (m.to / m.from)) * samplesPerOctave) + 2 * b.longestDelay * blockSize;

    juce::AudioBuffer<float> block (1, blockSize);
    juce::MidiBuffer midi;
    std::shared_ptr<Processor::CoeffBundle> held;
    int reads = 0, due = 0;
    float inUse = QelProcessorProbe::installed (p)->inputs.*m.field;
    float setting = inUse, posted = inUse;
    bool postedTheRamp = true;
    int arrived = -1;
    for (int index = 0; index < numBlocks; ++index)
    {
        const int start = index * blockSize;
        if (index == moveBlock || index == moveBlock + turnBackAfter)
        {
            setPlain (p, m.id, index == moveBlock ? m.to : m.from);
            setting = p.getParameterTree().getRawParameterValue (m.id)->load();
            arrived = -1;
        }
        if (held != nullptr && index >= due)
            QelProcessorProbe::handOver (p, std::move (held));
        if (held == nullptr && (held = QelProcessorProbe::buildAndHold (p)) != nullptr)
        {
            due = index + b.delayFor (reads++, index);
            if (due <= index)
                QelProcessorProbe::handOver (p, std::move (held));
        }

        const float wanted = QelProcessorProbe::inputs (p).*m.field; // the newest value offered
        for (int n = 0; n < blockSize; ++n)
        {
            const double time = (start + n) / rate;
            block.setSample (0, n, (float) (0.25 * (std::sin (juce::MathConstants<double>::twoPi * 110.0 * time)
                                                    + std::sin (juce::MathConstants<double>::twoPi * 3300.0 * time))));
        }
        p.processBlock (block, midi);
        if (index < moveBlock)
            continue;
        t.peakDb = std::max (t.peakDb, juce::Decibels::gainToDecibels ((double) block.getMagnitude (0, blockSize), -200.0));

        if (const float now = QelProcessorProbe::installed (p)->inputs.*m.field; now != inUse)
        {
            const double step = std::log2 ((double) now / inUse);
            const double towards = std::log2 ((double) wanted / inUse);
            const double back = towards > 0.0 ? -step : (towards < 0.0 ? step : std::abs (step));
            if (back > 0.0)
            {
                ++t.stepsBack;
                t.largestStepBack = std::max (t.largestStepBack, back);
            }
            t.largestStep = std::max (t.largestStep, std::abs (step));
            inUse = now;
            t.endedAfter = -1;
        }
        const float smoothed = QelProcessorProbe::inputs (p).*m.field;
        if (const float newest = QelProcessorProbe::lastPosted (p).*m.field; newest != posted)
        {
            posted = newest;
            postedTheRamp = newest == smoothed;
        }
        if (arrived < 0 && smoothed == setting)
            arrived = start + blockSize;
        const bool ended = arrived >= 0 && inUse == posted
                           && (inUse == setting || (postedTheRamp && std::abs (inUse - setting) <= cutFrequencyToleranceHz));
        if (ended && t.endedAfter < 0 && start + blockSize - arrived <= t.allowedEnd + blockSize)
            t.endedAfter = start + blockSize - moveAt;
        if (! ended)
            t.endedAfter = -1;
    }
    return t;
}

void expectOrderlyMove (const MoveTrace& late, const MoveTrace& prompt, const juce::String& where)
{
    EXPECT_LE (late.largestStepBack, 0.001) << where << ": " << late.stepsBack << " designs stepped back, the largest by "
                                            << late.largestStepBack << " octaves";
    EXPECT_LE (late.largestStep, 0.5 + 1.0e-6) << where << ": a design " << late.largestStep << " octaves from the one before";
    // Quieter is no fault: a design held over a turn of the setting may never
    // open the filter as far as a prompt builder's designs do.
    EXPECT_LE (late.peakDb, prompt.peakDb + 2.0) << where << ": output peak " << late.peakDb << " dBFS against "
                                                 << prompt.peakDb << " dBFS behind a prompt builder";
    EXPECT_GE (late.endedAfter, 0) << where << ": not at its setting in time";
}
} // namespace

// A busy builder takes several blocks for one design and one for the next, so
// designs arrive late and irregularly; posts made before an adoption were
// limited against the design before it. Whatever the timing, each design in
// use lies within half an octave of the one it replaces, on the way toward the
// newest value asked for: no zigzag between two chains, and no louder output
// than behind a prompt builder.
TEST (CutFilterMove, LongMovesBehindALateBuilderNeitherStepBackNorBurst)
{
    const ShortMove moves[] = {
        { "lowCutFreq", &Params::lowCutHz, 10.0f, 1000.0f },        { "lowCutFreq", &Params::lowCutHz, 1000.0f, 10.0f },
        { "outputHpf", &Params::outputHpfHz, 10.0f, 1000.0f },      { "outputHpf", &Params::outputHpfHz, 1000.0f, 10.0f },
        { "highCutFreq", &Params::highCutHz, 20000.0f, 200.0f },    { "highCutFreq", &Params::highCutHz, 200.0f, 20000.0f },
        { "outputLpf", &Params::outputLpfHz, 20000.0f, 200.0f },    { "outputLpf", &Params::outputLpfHz, 200.0f, 20000.0f },
    };
    const LateBuilder promptBuilder { "a prompt builder", [] (int, int) { return 0; }, 1 };
    // Sanitizer builds, many times slower, take a few rows.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const double rates[] = { 48000.0 };
    const int blockSizes[] = { 32 };
    const LateBuilder builders[] = { repeatingDelays ({ 6, 1 }), randomDelays() };
#else
    const double rates[] = { 48000.0, 192000.0 };
    const int blockSizes[] = { 16, 32, 64 };
    const LateBuilder builders[] = { repeatingDelays ({ 1 }), repeatingDelays ({ 2, 1 }), repeatingDelays ({ 3, 1 }),
                                     repeatingDelays ({ 6, 1 }), randomDelays() };
#endif
    for (const auto& m : moves)
        for (double rate : rates)
            for (int blockSize : blockSizes)
            {
                const auto prompt = traceMove (m, rate, blockSize, promptBuilder);
                for (const auto& b : builders)
                    expectOrderlyMove (traceMove (m, rate, blockSize, b), prompt,
                                       moveName (m) + " at " + juce::String (rate) + " Hz, blocks of " + juce::String (blockSize) + ", " + b.name);
            }

    // The setting turns back mid-move while the builder holds the design it
    // read just before for 24 blocks, answering every block otherwise.
    for (const auto& m : moves)
        for (double rate : rates)
        {
            const int blockSize = 16, turnBackAfter = (int) (0.01 * rate / blockSize);
            const int turnBlock = (int) std::ceil (0.1 * rate / blockSize) + turnBackAfter;
            const LateBuilder holding { "a 24-block hold over the turn", [turnBlock] (int, int block)
                                        { return block == turnBlock - 1 ? 24 : 1; }, 24 };
            const auto prompt = traceMove (m, rate, blockSize, promptBuilder, turnBackAfter);
            expectOrderlyMove (traceMove (m, rate, blockSize, holding, turnBackAfter), prompt,
                               moveName (m) + " and back after 10 ms at " + juce::String (rate) + " Hz, blocks of 16, " + holding.name);
        }
}
