/*
 * Tests the controls chunk of a hosted effect whose "gain" and "drive" parameters are chunked and
 * whose master bypass is excluded. Records are saved by the size-then-get pair, restored with
 * SetChunk and checked with CompareActiveChunk. Expected bytes are built in the chunk parser's
 * layout: a marker, then double entries. Further tests check that a non-finite value entering by
 * any route is clamped or refused before it reaches a parameter or the next save, that the
 * size/get pair is kept per thread, and that a failing parameter count is traced.
 */
#include <cmath>
#include <thread>

#include "ChunkRecord.h"
#include "HostServicesFixture.h"
#include "HostedEffectFixture.h"

namespace
{
/** The hosted test effect with its parameters built and no host attached, so
    every set takes effect at once. */
class ControlsChunk : public HostedEffectFixture
{
protected:
    ControlsChunk()
    {
        // Builds the parameters first, then drops the bypass before any save, so records hold only
        // gain and drive.
        effect->EffectInit();
        effect->ExcludeFromChunk (cDefaultMasterBypassID);
    }

    // Follows the host's order: the size on this thread, then the get, which a missing size would
    // refuse.
    ChunkRecord save() const
    {
        uint32_t size = 0;
        EXPECT_EQ (effect->GetChunkSize ('elck', &size), AAX_SUCCESS);
        ChunkRecord record (size);
        EXPECT_EQ (effect->GetChunk ('elck', record.get()), AAX_SUCCESS);
        // Sets this chunk's id whatever GetChunk left there. A foreign id compares equal
        // unconditionally, which would make equals() meaningless.
        record.get()->fChunkID = 'elck';
        return record;
    }

    void set (AAX_CParamID id, float value) { effect->registry().FindParameterByID (id)->SetValueWithFloat (value); }

    float value (AAX_CParamID id) const
    {
        float v = 0.0f;
        effect->registry().FindParameterByID (id)->GetValueAsFloat (&v);
        return v;
    }

    bool equals (const ChunkRecord& record) const
    {
        // Preset to 7 so a result that wrote neither 0 nor 1 fails the check.
        AAX_CBoolean equal = 7;
        EXPECT_EQ (effect->CompareActiveChunk (record.get(), &equal), AAX_SUCCESS);
        return equal == 1;
    }
};

using Bytes = std::vector<unsigned char>;

Bytes doubleEntry (const std::string& id, double value)
{
    const auto name = "d_" + id;
    Bytes entry (name.begin(), name.end());
    // Name plus zero byte, rounded up to four: "d_gain" gives 7, which becomes 8, and "d_drive"
    // gives 8, which stays 8.
    entry.resize ((entry.size() + 1 + 3) & ~size_t (3), 0);
    uint64_t bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    // The double's bits are written high byte first.
    for (int i = 7; i >= 0; --i)
        entry.push_back (static_cast<unsigned char> (bits >> (8 * i)));
    return entry;
}

Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& p : parts)
        all.insert (all.end(), p.begin(), p.end());
    return all;
}

const Bytes marker{1, 1, 1, 1};
} // namespace

TEST_F (ControlsChunk, IsTheOneChunkAndWritesEveryChunkedParameter)
{
    int32_t count = 0;
    AAX_CTypeID id = 9;
    EXPECT_EQ (effect->GetNumberOfChunks (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 1);
    EXPECT_EQ (effect->GetChunkIDFromIndex (0, &id), AAX_SUCCESS);
    EXPECT_EQ (id, 0x656C636Bu);
    // Index 1 is out of range, and the id is cleared to 0.
    EXPECT_EQ (effect->GetChunkIDFromIndex (1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ (id, 0u);

    set ("gain", 0.25f);
    const auto record = save();
    // 4 for the marker plus 16 each for gain and drive, giving 36.
    EXPECT_EQ (record.get()->fSize, 36);
    EXPECT_EQ (record.get()->fVersion, -1);
    // The name is filled with zeros to its 32 bytes.
    EXPECT_EQ (std::string (record.get()->fName, 32), std::string ("Complete Controls State") + std::string (9, '\0'));
    // Drive is still at the 0.5 it had after initialisation.
    EXPECT_EQ (record.data(), concat ({marker, doubleEntry ("gain", 0.25), doubleEntry ("drive", 0.5)})); // no bypass
}

TEST_F (ControlsChunk, WrongIdsAndAGetWithoutItsSizeAreRefused)
{
    // Preset to 5 so the reset to 0 on a wrong id shows.
    uint32_t size = 5;
    ChunkRecord record (64);
    EXPECT_EQ (effect->GetChunkSize ('juce', &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ (size, 0u);
    EXPECT_EQ (effect->GetChunk ('juce', record.get()), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ (effect->SetChunk ('juce', record.get()), AAX_ERROR_INVALID_CHUNK_ID);
    // This thread asked for no size first, so the get is refused and fSize stays 0.
    EXPECT_EQ (effect->GetChunk ('elck', record.get()), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ (record.get()->fSize, 0); // nothing written

    // Another id compares equal: it is not this chunk's to judge.
    record.get()->fChunkID = 'juce';
    EXPECT_TRUE (equals (record));
}

TEST_F (ControlsChunk, RestoresAndComparesInAnyEntryOrder)
{
    const auto saved = save();
    EXPECT_TRUE (equals (saved));

    set ("gain", 0.75f);
    EXPECT_FALSE (equals (saved));
    EXPECT_EQ (effect->SetChunk ('elck', saved.get()), AAX_SUCCESS);
    // The saved record held gain at 0.5.
    EXPECT_EQ (value ("gain"), 0.5f);
    EXPECT_TRUE (equals (saved));

    // Reordered, with an entry that belongs to no parameter.
    const auto reordered = ChunkRecord::withData (concat ({marker, doubleEntry ("drive", 0.125), doubleEntry ("other", 1.0), doubleEntry ("gain", 0.625)}));
    EXPECT_EQ (effect->SetChunk ('elck', reordered.get()), AAX_SUCCESS);
    EXPECT_EQ (value ("drive"), 0.125f);
    EXPECT_EQ (value ("gain"), 0.625f);
    // The order of entries and the entry for no parameter don't affect the comparison.
    EXPECT_TRUE (equals (reordered));

    // A float parameter is restored from a double entry only.
    const auto floatEntry = ChunkRecord::withData (concat ({marker, Bytes{'f', '_', 'g', 'a', 'i', 'n', 0, 0, 0x3F, 0x80, 0, 0}}));
    EXPECT_EQ (effect->SetChunk ('elck', floatEntry.get()), AAX_SUCCESS);
    EXPECT_EQ (value ("gain"), 0.625f);
}

TEST_F (ControlsChunk, AMarkerOnlyOrDamagedRecordChangesNothing)
{
    set ("gain", 0.75f);

    // The cases are a marker-only record, an empty one, and one whose double is cut to a single
    // byte. SetChunk succeeds yet changes nothing. None of them compares equal, because none holds
    // a gain entry.
    for (const auto& data : {marker, Bytes{}, concat ({marker, Bytes{'d', '_', 'g', 'a', 'i', 'n', 0, 0, 0x3F}})})
    {
        const auto record = ChunkRecord::withData (data);
        EXPECT_EQ (effect->SetChunk ('elck', record.get()), AAX_SUCCESS);
        EXPECT_EQ (value ("gain"), 0.75f);
        EXPECT_FALSE (equals (record));
    }

    // A NaN stored for a parameter never compares equal.
    const auto nan = ChunkRecord::withData (concat ({marker, doubleEntry ("gain", std::nan ("")), doubleEntry ("drive", 0.5)}));
    EXPECT_FALSE (equals (nan));
}

TEST_F (ControlsChunk, NonFiniteValuesNeverReachAParameterOrTheNextChunk)
{
    // Infinities are clamped into the taper's range, as the framework's parameter
    // clamps them; a NaN is refused and the value stays where it was.
    struct Case
    {
        double value;
        AAX_Result answer;
        float expected;
        const char* text;
    };
    const Case cases[] = {
        {std::nan (""), AAX_ERROR_INVALID_ARGUMENT, 0.25f, "0.250"},
        {HUGE_VAL, AAX_SUCCESS, 1.0f, "1.000"},
        {-HUGE_VAL, AAX_SUCCESS, 0.0f, "0.000"},
    };
    // The relative doors take the value as a delta from 0.25.
    enum class Door
    {
        set,
        update,
        chunk,
        relativeSet,
        relativeUpdate
    };

    // Every door is tried with every value, from gain at 0.25 and drive at 0.5.
    for (const auto door : {Door::set, Door::update, Door::chunk, Door::relativeSet, Door::relativeUpdate})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << "door " << static_cast<int> (door) << ", value " << c.value);
            set ("gain", 0.25f);
            set ("drive", 0.5f);

            if (door == Door::set)
                EXPECT_EQ (effect->SetParameterNormalizedValue ("gain", c.value), c.answer);
            else if (door == Door::update)
                EXPECT_EQ (effect->UpdateParameterNormalizedValue ("gain", c.value, AAX_eUpdateSource_Unspecified), c.answer);
            else if (door == Door::relativeSet)
                EXPECT_EQ (effect->SetParameterNormalizedRelative ("gain", c.value), c.answer);
            else if (door == Door::relativeUpdate)
                EXPECT_EQ (effect->UpdateParameterNormalizedRelative ("gain", c.value), c.answer);
            else
            {
                // The other entry of the chunk still applies.
                const auto record = ChunkRecord::withData (concat ({marker, doubleEntry ("gain", c.value), doubleEntry ("drive", 0.75)}));
                // The bad gain entry doesn't stop the drive entry from applying.
                EXPECT_EQ (effect->SetChunk ('elck', record.get()), AAX_SUCCESS);
                EXPECT_EQ (value ("drive"), 0.75f);
            }

            // +infinity clamps to 1.0 and -infinity to 0.0. NaN leaves gain at 0.25.
            EXPECT_EQ (value ("gain"), c.expected);
            AAX_CString text;
            EXPECT_EQ (effect->GetParameterValueString ("gain", &text, 8), AAX_SUCCESS);
            EXPECT_EQ (text, c.text);

            // The next save must equal a record built from the expected finite value, so nothing
            // non-finite is written out.
            const auto next = save();
            EXPECT_TRUE (equals (next));
            const auto stored = ChunkRecord::withData (concat ({marker, doubleEntry ("gain", c.expected), doubleEntry ("drive", value ("drive"))}));
            EXPECT_EQ (next.data(), stored.data());
        }
    }
}

TEST_F (ControlsChunk, NonFiniteDefaultsNeverReachAParameter)
{
    struct Case
    {
        double value;
        AAX_Result answer;
        double expected;
    };
    const Case cases[] = {
        {std::nan (""), AAX_ERROR_INVALID_ARGUMENT, 0.25},
        {HUGE_VAL, AAX_SUCCESS, 1.0},
        {-HUGE_VAL, AAX_SUCCESS, 0.0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        auto* parameter = effect->registry().FindParameterByID ("gain");
        // The default is reset to 0.25 each round, so a refused NaN is seen to keep it.
        ASSERT_EQ (effect->SetParameterDefaultNormalizedValue ("gain", 0.25), AAX_SUCCESS);
        EXPECT_EQ (effect->SetParameterDefaultNormalizedValue ("gain", c.value), c.answer);
        double stored = -1.0;
        EXPECT_EQ (effect->GetParameterDefaultNormalizedValue ("gain", &stored), AAX_SUCCESS);
        EXPECT_EQ (stored, c.expected);

        // The parameter itself ignores a NaN default or value.
        parameter->SetNormalizedDefaultValue (std::nan (""));
        EXPECT_EQ (parameter->GetNormalizedDefaultValue(), c.expected);
        parameter->SetToDefaultValue();
        parameter->SetNormalizedValue (std::nan (""));
        EXPECT_EQ (value ("gain"), static_cast<float> (c.expected));
    }
}

TEST_F (ControlsChunk, SizeAndGetPairsAreKeptPerCallingThread)
{
    uint32_t size = 0;
    // A size asked on another thread.
    std::thread other ([this, &size]
                       { effect->GetChunkSize ('elck', &size); });
    other.join();
    EXPECT_EQ (size, 36u);

    // The other thread's size does not stand for this thread's missing one ...
    ChunkRecord record (size);
    // This thread never asked for a size, so the other thread's 36 doesn't let its get through.
    EXPECT_EQ (effect->GetChunk ('elck', record.get()), AAX_ERROR_INCORRECT_CHUNK_SIZE);

    // ... and this thread's pair holds whatever another thread reads or restores in between.
    ASSERT_EQ (effect->GetChunkSize ('elck', &size), AAX_SUCCESS);
    // Restores a marker-only record, which changes nothing, and asks a size for a foreign id, all
    // on another thread.
    std::thread restorer ([this]
                          {
        const auto empty = ChunkRecord::withData (marker);
        effect->SetChunk ('elck', empty.get());
        uint32_t ignored = 0;
        effect->GetChunkSize ('juce', &ignored); });
    restorer.join();
    // This thread's pending size of 36 still stands, so the get succeeds.
    EXPECT_EQ (effect->GetChunk ('elck', record.get()), AAX_SUCCESS);
    EXPECT_EQ (record.get()->fSize, 36);
}

namespace
{
// An effect whose parameter count always fails.
class CountlessChunkEffect final : public AAX_CEffectParameters
{
public:
    AAX_Result GetNumberOfParameters (int32_t*) const override { return AAX_ERROR_NULL_OBJECT; }
};
} // namespace

using ControlsChunkTrace = HostServicesFixture;

TEST_F (ControlsChunkTrace, AFailingParameterCountIsTracedAndReturned)
{
    CountlessChunkEffect effect;
    uint32_t size = 0;
    // The size still succeeds, as 4 for the marker only, and leaves a trace.
    EXPECT_EQ (effect.GetChunkSize ('elck', &size), AAX_SUCCESS);
    EXPECT_EQ (size, 4u); // an empty list

    const auto record = ChunkRecord::withData ({1, 1, 1, 1});
    AAX_CBoolean equal = 1;
    // Both calls return the count's error, and the comparison clears equal from 1 to 0.
    EXPECT_EQ (effect.SetChunk ('elck', record.get()), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (effect.CompareActiveChunk (record.get(), &equal), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (equal, 0);

    const auto traces = services.traces();
    // One trace per call in call order: size, set, compare.
    ASSERT_EQ (traces.size(), 3u);
    EXPECT_EQ (traces[0].text, "AAX_CEffectParameters::BuildChunkData - error getting the number of parameters");
    EXPECT_EQ (traces[1].text, "AAX_CEffectParameters::SetChunk - error getting the number of parameters");
    EXPECT_EQ (traces[2].text, "AAX_CEffectParameters::CompareActiveChunk - error getting the number of parameters");
    for (const auto& trace : traces)
        EXPECT_EQ (trace.priority, 0x10000000);
}
