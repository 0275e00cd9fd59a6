/*
 * Checks the processor's two settings slots, A and B: what a fresh instance holds, how a tracked
 * parameter's bit in a slot's dirty mask is decided at display resolution, and how the change
 * counter and its broadcast follow the mask. Further tests cover what switching, copying,
 * resetting, storing blobs and setting meta do to values, paths, masks and baselines. Each fixture
 * test gets its own processor. The tests reach past the public calls into slotDirtyMasks,
 * slotBlobs (read and written only under slotLock) and slotPresetPaths. The last test covers what
 * the first prepareToPlay puts into the slot that is not active.
 */
#include "SlotTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace slottest;

namespace
{
// A tracked parameter's mask bit is its position in ParamIds::trackedOrder, so the id at index 3
// gives 8. An untracked id such as bypassOn gives 0, and masking with that tests nothing.
constexpr int32_t bitOf (const char* id)
{
    for (int i = 0; i < ParamIds::numTracked; ++i)
        if (std::string_view (ParamIds::trackedOrder[(size_t) i]) == id)
            return 1 << i;

    return 0;
}

// Counts the broadcasts it receives, so a test can check how many change messages reached
// listeners.
class ChangeCounter final : public juce::ChangeListener
{
public:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++broadcasts; }
    int broadcasts = 0;
};

// A fresh processor per test, so slot state from one test never reaches the next.
struct Slots : ::testing::Test
{
    Processor p;
};
} // namespace

//==============================================================================
TEST_F (Slots, FreshInstanceHasTwoCleanSlotsOnTheDefaultPreset)
{
    // Slot A is active on a new instance, and both slots start on the default preset path.
    EXPECT_TRUE (p.isStateA.load());
    EXPECT_EQ (p.getDefaultPresetPath(), "Factory/Default");

    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_EQ (p.getSlotPresetPath (slot), "Factory/Default");
        EXPECT_TRUE (p.isSlotBaselineValid (slot));
        EXPECT_FALSE (p.isSlotDirty (slot));
        // Neither slot has a stored blob yet; the active slot's settings live only in the
        // parameters.
        EXPECT_TRUE (storedBlob (p, slot).isEmpty());

        std::vector<float> baseline;
        p.getSlotBaselineValues (slot, baseline);
        // One baseline value per tracked parameter, in trackedOrder, as normalised 0..1 values
        // equal to the defaults.
        ASSERT_EQ (baseline.size(), (size_t) ParamIds::numTracked);

        for (int i = 0; i < ParamIds::numTracked; ++i)
            EXPECT_FLOAT_EQ (baseline[(size_t) i], param (p, ParamIds::trackedOrder[(size_t) i]).getDefaultValue()) << i;
    }
}

TEST_F (Slots, DisplayBoundariesDecideTheMaskBits)
{
    setPlain (p, "lowCutFreq", 200.0f);
    setPlain (p, "globalMix", 98.0f);
    // Setting the path after the two edits makes them the slot's baseline, which is why the mask
    // is clean right after: 200 and 98 are the reference values the steps below are judged
    // against.
    p.setActiveSlotPresetPath ("User/Boundaries");
    ASSERT_EQ (p.slotDirtyMasks[0].load(), 0);

    const struct
    {
        const char* id;
        float value;
        bool dirty;
    } steps[] = {
        { "lowCutFreq", 200.4f, false }, { "lowCutFreq", 200.6f, true }, { "lowCutFreq", 199.6f, false },
        { "globalMix", 98.5f, false },   { "globalMix", 99.5f, true },   { "globalMix", 97.5f, false },
    };

    // Each step starts from the previous step's value. For lowCutFreq, 200.4 and 199.6 must read
    // clean and 200.6 dirty, so a change counts only past half a unit. For globalMix, 98.5 and
    // 97.5 must both read as the baseline, while 99.5 must not.
    for (const auto& step : steps)
    {
        setPlain (p, step.id, step.value);
        EXPECT_EQ ((p.slotDirtyMasks[0].load() & bitOf (step.id)) != 0, step.dirty) << step.id << " at " << step.value;
    }
}

TEST_F (Slots, ChangeCounterMovesOncePerCleanDirtyTurnAndBroadcastsOnce)
{
    ChangeCounter listener;
    p.addChangeListener (&listener);
    // Delivering pending messages first and then zeroing the count drops broadcasts caused by
    // construction or registration, so only this test's edits are counted.
    deliverMessages();
    listener.broadcasts = 0;
    const auto start = p.changeCounter.load();

    // The counter moves when the mask turns from zero to non-zero or back, not on every edit.
    // tubeMix going dirty is one turn. tapeMix dirtying while tubeMix turns clean keeps the mask
    // non-zero, so that is no turn.
    setPlain (p, "tubeMix", 40.0f);
    EXPECT_EQ (p.changeCounter.load(), start + 1);
    EXPECT_EQ (p.slotDirtyMasks[0].load(), bitOf ("tubeMix"));

    setPlain (p, "tapeMix", 10.0f);
    setPlain (p, "tubeMix", 0.0f);
    EXPECT_EQ (p.changeCounter.load(), start + 1) << "the mask stayed non-zero";
    EXPECT_EQ (p.slotDirtyMasks[0].load(), bitOf ("tapeMix"));

    setPlain (p, "tapeMix", 0.0f);
    EXPECT_EQ (p.changeCounter.load(), start + 2);
    EXPECT_EQ (p.slotDirtyMasks[0].load(), 0);

    // bypassOn has no bit in the mask, so changing it leaves both the mask and the counter alone.
    setPlain (p, "bypassOn", 1.0f);
    EXPECT_EQ (p.changeCounter.load(), start + 2) << "the bypass is not tracked";

    // Two turns happened before the message loop ran, yet listeners must see a single broadcast.
    deliverMessages (50);
    EXPECT_EQ (listener.broadcasts, 1) << "requests before the message thread runs fold into one broadcast";
    p.removeChangeListener (&listener);
}

TEST_F (Slots, SwitchingToTheActiveSlotDoesNothing)
{
    setPlain (p, "tubeMix", 40.0f);
    const auto before = takeSnapshot (p);
    // Switching to the slot that is already active must change nothing the snapshot records,
    // including the unsaved tubeMix edit and the change counter.
    p.switchToSlotA();
    EXPECT_TRUE (takeSnapshot (p) == before);
}

TEST_F (Slots, SwitchingAToBToARestoresEachSlotAndLeavesTheBypassAlone)
{
    setPlain (p, "inputGain", 6.0f);
    setPlain (p, "tubeMix", 30.0f);
    setPlain (p, "bypassOn", 1.0f);

    // B has never been written, so switching to it keeps the live settings rather than loading
    // anything.
    p.switchToSlotB();
    EXPECT_FALSE (p.isStateA.load());
    EXPECT_FLOAT_EQ (plain (p, "inputGain"), 6.0f) << "B was empty, so it starts as a copy of A";
    setPlain (p, "inputGain", -3.0f);
    setPlain (p, "tubeMix", 70.0f);
    setPlain (p, "clipMode", 2.0f);
    setPlain (p, "bypassOn", 0.0f);

    // The bypass is not stored per slot. Across each switch it keeps the last value set: 0 from B
    // here, and 1 from A below.
    p.switchToSlotA();
    EXPECT_FLOAT_EQ (plain (p, "inputGain"), 6.0f);
    EXPECT_FLOAT_EQ (plain (p, "tubeMix"), 30.0f);
    EXPECT_FLOAT_EQ (plain (p, "clipMode"), 1.0f);
    EXPECT_FLOAT_EQ (plain (p, "bypassOn"), 0.0f);
    // A's mask holds only the edits made in A against its default baseline; clipMode was changed
    // only in B.
    EXPECT_EQ (p.slotDirtyMasks[0].load(), bitOf ("inputGain") | bitOf ("tubeMix"));
    EXPECT_FALSE (blobHasParam (storedBlob (p, 1), "bypassOn"));

    setPlain (p, "bypassOn", 1.0f);
    p.switchToSlotB();
    EXPECT_FLOAT_EQ (plain (p, "inputGain"), -3.0f);
    EXPECT_FLOAT_EQ (plain (p, "tubeMix"), 70.0f);
    EXPECT_FLOAT_EQ (plain (p, "clipMode"), 2.0f);
    EXPECT_FLOAT_EQ (plain (p, "bypassOn"), 1.0f);
    // B's mask counts inputGain, tubeMix and clipMode, because switching to the empty B kept B's
    // baseline at the defaults instead of taking A's values.
    EXPECT_EQ (p.slotDirtyMasks[1].load(), bitOf ("inputGain") | bitOf ("tubeMix") | bitOf ("clipMode"));
}

TEST_F (Slots, SwitchingToAnEmptySlotKeepsTheSettings)
{
    // B keeps its valid baseline (the defaults) and is marked against it.
    setPlain (p, "fetMix", 25.0f);
    p.switchToSlotB();
    EXPECT_FLOAT_EQ (plain (p, "fetMix"), 25.0f);
    EXPECT_TRUE (p.isSlotBaselineValid (1));
    EXPECT_EQ (p.slotDirtyMasks[1].load(), bitOf ("fetMix"));

    // A slot without a baseline takes the current settings as a clean one.
    p.setSlotMeta (0, {}, true, false, {});
    {
        const juce::SpinLock::ScopedLockType lock (p.slotLock);
        p.slotBlobs[0].reset();
    }
    p.slotPresetPaths[0] = {};
    setPlain (p, "neveMix", 60.0f);
    // Switching to a slot without a valid baseline keeps the live settings and takes them as a
    // clean baseline, and an empty path reads back as the default path.
    p.switchToSlotA();
    EXPECT_FLOAT_EQ (plain (p, "neveMix"), 60.0f);
    EXPECT_TRUE (p.isSlotBaselineValid (0));
    EXPECT_EQ (p.slotDirtyMasks[0].load(), 0);
    EXPECT_EQ (p.getSlotPresetPath (0), "Factory/Default");
}

TEST_F (Slots, GetSlotBlobOfTheActiveSlotIsTheLiveSettings)
{
    // For the active slot, getSlotBlob builds the blob from the live parameters and leaves
    // bypassOn out. It returns false for a slot that was never captured.
    setPlain (p, "sslMix", 12.0f);
    setPlain (p, "bypassOn", 1.0f);
    juce::MemoryBlock blob;
    ASSERT_TRUE (p.getSlotBlob (0, blob));
    EXPECT_FLOAT_EQ (blobValue (blob, "sslMix"), 12.0f);
    EXPECT_FALSE (blobHasParam (blob, "bypassOn"));
    EXPECT_TRUE (storedBlob (p, 0).isEmpty()) << "the stored blob is not touched";

    EXPECT_FALSE (p.getSlotBlob (1, blob)) << "B has never been captured";
}

//==============================================================================
TEST_F (Slots, CopySlotCarriesBlobPathDirtyFlagAndBaseline)
{
    // Copying a slot onto itself reports success.
    EXPECT_TRUE (p.copySlot (0, 0));

    const auto untouched = takeSnapshot (p);
    // Copying from the never-written B fails and leaves everything as it was.
    EXPECT_FALSE (p.copySlot (1, 0)) << "B is empty";
    EXPECT_TRUE (takeSnapshot (p) == untouched);

    // The padded path reads back from the copy without its surrounding spaces.
    p.slotPresetPaths[0] = "  User/Mine  ";
    setPlain (p, "tubeMix", 50.0f);
    ASSERT_TRUE (p.isSlotDirty (0));

    ASSERT_TRUE (p.copySlot (0, 1));
    EXPECT_EQ (p.getSlotPresetPath (1), "User/Mine");
    // The copy carries A's dirty state only as bit 0, value 1, although tubeMix is what differs.
    // The switch at the end recomputes the mask to the real tubeMix bit.
    EXPECT_EQ (p.slotDirtyMasks[1].load(), 1) << "a dirty copy carries bit 0 until recomputed";
    EXPECT_TRUE (p.isSlotBaselineValid (1));
    EXPECT_FLOAT_EQ (blobValue (storedBlob (p, 1), "tubeMix"), 50.0f);

    std::vector<float> fromBaseline, toBaseline;
    p.getSlotBaselineValues (0, fromBaseline);
    p.getSlotBaselineValues (1, toBaseline);
    EXPECT_EQ (fromBaseline, toBaseline);

    p.switchToSlotB();
    EXPECT_EQ (p.slotDirtyMasks[1].load(), bitOf ("tubeMix"));
}

TEST_F (Slots, ResetSlotToDefaultKeepsTheBypass)
{
    setPlain (p, "inputGain", 9.0f);
    setPlain (p, "cleanMode", 2.0f);
    setPlain (p, "bypassOn", 1.0f);
    p.setActiveSlotPresetPath ("User/Loud");

    // The inactive slot: its blob holds the defaults; the live settings stay.
    ASSERT_TRUE (p.resetSlotToDefault (1));
    EXPECT_FLOAT_EQ (blobValue (storedBlob (p, 1), "inputGain"), 0.0f);
    EXPECT_FLOAT_EQ (blobValue (storedBlob (p, 1), "clipMode"), 1.0f);
    EXPECT_FALSE (blobHasParam (storedBlob (p, 1), "bypassOn"));
    EXPECT_FLOAT_EQ (plain (p, "inputGain"), 9.0f);
    EXPECT_EQ (p.getSlotPresetPath (1), "Factory/Default");

    // The active slot: the defaults apply at once.
    ASSERT_TRUE (p.resetSlotToDefault (0));
    for (const auto* id : ParamIds::trackedOrder)
        EXPECT_FLOAT_EQ (param (p, id).getValue(), param (p, id).getDefaultValue()) << id;
    EXPECT_FLOAT_EQ (plain (p, "bypassOn"), 1.0f);
    EXPECT_EQ (p.getSlotPresetPath (0), "Factory/Default");
    EXPECT_EQ (p.slotDirtyMasks[0].load(), 0);
    EXPECT_TRUE (p.isSlotBaselineValid (0));
}

TEST_F (Slots, SetSlotMetaSetsMaskFromDirtyAndValidFlags)
{
    const struct
    {
        bool dirty, valid;
        int32_t mask;
    } cases[] = { { true, false, 0 }, { true, true, 1 }, { false, true, 0 }, { false, false, 0 } };

    for (const auto& c : cases)
    {
        // The mask comes only from the two flags. It is 1, bit 0, when the slot is both dirty and
        // valid, and 0 otherwise, whatever the baseline values.
        p.setSlotMeta (1, "User/X", c.dirty, c.valid, { 0.25f });
        EXPECT_EQ (p.slotDirtyMasks[1].load(), c.mask) << c.dirty << c.valid;
        EXPECT_EQ (p.isSlotBaselineValid (1), c.valid);
    }

    // Baseline values are clamped to 0..1 (-0.5 becomes 0, 2.0 becomes 1) and padded with 0 up to
    // the tracked count. An empty path reads back as the default.
    p.setSlotMeta (1, {}, false, true, { -0.5f, 2.0f });
    std::vector<float> baseline;
    p.getSlotBaselineValues (1, baseline);
    EXPECT_FLOAT_EQ (baseline[0], 0.0f);
    EXPECT_FLOAT_EQ (baseline[1], 1.0f);
    EXPECT_FLOAT_EQ (baseline[2], 0.0f) << "missing values count as 0";
    EXPECT_EQ (p.getSlotPresetPath (1), p.getDefaultPresetPath());
}

//==============================================================================
TEST_F (Slots, StoreSlotBlobRefusesWhatIsNotAParameterTree)
{
    // A root that is not the parameter tree's type must be refused even when it holds a PARAM
    // child.
    juce::XmlElement otherRoot ("SomethingElse");
    otherRoot.createNewChildElement ("PARAM")->setAttribute ("id", "tubeMix");
    const auto valid = blobWith (p, { { "tubeMix", 33.0f } });
    // Half of a valid blob, and a valid blob with its first byte overwritten, which damages the
    // header that copyXmlToBinary writes.
    juce::MemoryBlock truncated (valid.getData(), valid.getSize() / 2);
    juce::MemoryBlock noMagic (valid);
    static_cast<char*> (noMagic.getData())[0] = 'X';

    const std::vector<std::pair<const char*, juce::MemoryBlock>> refused {
        { "empty", {} },
        { "wrong root", toBinary (otherRoot) },
        { "truncated", truncated },
        { "no magic", noMagic },
        { "text", juce::MemoryBlock ("hello", 5) },
    };

    // Every refused blob is tried on both the active and the inactive slot, and the snapshot shows
    // that a refusal changes nothing a state load could change.
    for (const auto& [name, blob] : refused)
        for (int slot = 0; slot < 2; ++slot)
        {
            const auto before = takeSnapshot (p);
            EXPECT_FALSE (p.isValidSlotBlob (blob)) << name;
            EXPECT_FALSE (p.storeSlotBlob (slot, blob)) << name << " into " << slot;
            EXPECT_TRUE (takeSnapshot (p) == before) << name << " into " << slot;
        }
}

TEST_F (Slots, StoreSlotBlobStripsTheBypassAndAppliesToTheActiveSlot)
{
    const auto blob = blobWith (p, { { "tubeMix", 33.0f }, { "bypassOn", 1.0f } });
    ASSERT_TRUE (blobHasParam (blob, "bypassOn"));

    // Storing into the inactive B keeps the blob without bypassOn and does not touch the live
    // tubeMix.
    ASSERT_TRUE (p.storeSlotBlob (1, blob));
    EXPECT_FALSE (blobHasParam (storedBlob (p, 1), "bypassOn"));
    EXPECT_FLOAT_EQ (blobValue (storedBlob (p, 1), "tubeMix"), 33.0f);
    EXPECT_FLOAT_EQ (plain (p, "tubeMix"), 0.0f) << "an inactive slot is only stored";

    // Slot indices are clamped: 5 is stored as B and -1 as A. Since A is active, its blob's
    // tubeMix of 33 is applied at once.
    ASSERT_TRUE (p.storeSlotBlob (5, blob)) << "an index above 1 means B";
    ASSERT_TRUE (p.storeSlotBlob (-1, blob)) << "a negative index means A, the active slot";
    EXPECT_FLOAT_EQ (plain (p, "tubeMix"), 33.0f);
    EXPECT_FLOAT_EQ (plain (p, "bypassOn"), 0.0f) << "the blob's bypass never reaches the parameter";
}

TEST_F (Slots, UnreadableValuesInABlobKeepTheCurrentValue)
{
    setPlain (p, "tubeMix", 20.0f);
    setPlain (p, "inputGain", 3.0f);
    // A copy of the live tree with one value that reads as not-a-number, one too large for a
    // float, one PARAM removed and one ordinary new value.
    auto tree = p.getParameterTree().copyState();
    tree.getChildWithProperty ("id", "tubeMix").setProperty ("value", "nan", nullptr);
    tree.getChildWithProperty ("id", "fetMix").setProperty ("value", "1e99999999999", nullptr);
    tree.removeChild (tree.getChildWithProperty ("id", "inputGain"), nullptr);
    tree.getChildWithProperty ("id", "sslMix").setProperty ("value", 44.0, nullptr);

    ASSERT_TRUE (p.storeSlotBlob (0, treeToBlob (tree)));
    // Only sslMix's readable 44 is applied. tubeMix and inputGain keep 20 and 3, and fetMix keeps
    // its untouched 0.
    EXPECT_FLOAT_EQ (plain (p, "tubeMix"), 20.0f);
    EXPECT_FLOAT_EQ (plain (p, "fetMix"), 0.0f);
    EXPECT_FLOAT_EQ (plain (p, "inputGain"), 3.0f);
    EXPECT_FLOAT_EQ (plain (p, "sslMix"), 44.0f);

    // The live tree stays complete, so a later capture still holds every value.
    juce::MemoryBlock captured;
    ASSERT_TRUE (p.getSlotBlob (0, captured));
    EXPECT_FLOAT_EQ (blobValue (captured, "inputGain"), 3.0f);
    EXPECT_FLOAT_EQ (blobValue (captured, "tubeMix"), 20.0f);
}

//==============================================================================
// The first preparation seeds the inactive slot only when nothing has written
// it yet, so a slot operation made before it survives; a seeded slot is marked
// against its baseline at once, as it will be once switched to.
TEST (SlotsBeforeTheFirstPrepare, TheOtherSlotHoldsWhatTheOperationLeft)
{
    // A saved state whose B holds tubeMix 65 on path User/Source, while A, the active slot at save
    // time, stays at the defaults.
    const auto stateWithSlotB = []
    {
        Processor source;
        source.switchToSlotB();
        setPlain (source, "tubeMix", 65.0f);
        source.setActiveSlotPresetPath ("User/Source");
        source.switchToSlotA();
        return saveState (source);
    }();

    const struct
    {
        const char* operation;
        std::function<void (Processor&)> run; // with A active and tubeMix at 0
        float tubeMix;                        // what the other slot holds
        const char* path;
        bool dirty;
    } cases[] = {
        { "none (the edit is seeded, against the default baseline)", [] (Processor& p)
          { setPlain (p, "tubeMix", 80.0f); },
          80.0f, "Factory/Default", true },
        { "reset B", [] (Processor& p)
          {
              setPlain (p, "tubeMix", 80.0f);
              ASSERT_TRUE (p.resetSlotToDefault (1));
          },
          0.0f, "Factory/Default", false },
        { "copy A to B, then edit A", [] (Processor& p)
          {
              setPlain (p, "tubeMix", 30.0f);
              p.setActiveSlotPresetPath ("User/Thirty");
              ASSERT_TRUE (p.copySlot (0, 1));
              setPlain (p, "tubeMix", 80.0f);
          },
          30.0f, "User/Thirty", false },
        { "store into B (a paste: blob, then meta)", [] (Processor& p)
          {
              std::vector<float> defaults;
              p.getSlotBaselineValues (1, defaults);
              ASSERT_TRUE (p.storeSlotBlob (1, blobWith (p, { { "tubeMix", 55.0f } })));
              p.setSlotMeta (1, "User/Pasted", true, true, defaults);
              setPlain (p, "tubeMix", 80.0f);
          },
          55.0f, "User/Pasted", true },
        { "edit A, switch to B, edit B", [] (Processor& p)
          {
              setPlain (p, "tubeMix", 20.0f);
              p.switchToSlotB();
              setPlain (p, "tubeMix", 80.0f);
          },
          20.0f, "Factory/Default", true },
        { "state load", [&stateWithSlotB] (Processor& p)
          {
              loadState (p, stateWithSlotB);
              setPlain (p, "tubeMix", 80.0f);
          },
          65.0f, "User/Source", false },
    };

    // Each case runs on a fresh processor before its first prepareToPlay and then checks the slot
    // that is not active. Right after preparing it checks that slot's dirty flag; once switched to
    // it, the value delivered, the path, the flag and that the mask equals a plain recompute. In
    // the first case nothing wrote B, so preparing fills it with the live tubeMix of 80, dirty
    // against the default baseline; in the other cases the slot keeps what the operation left.
    for (const auto& c : cases)
    {
        Processor p;
        c.run (p);
        p.prepareToPlay (44100.0, 512);
        // In the switch case B is active, so the other slot is A, which holds the 20 it had when
        // it was left.
        const int other = 1 - activeSlotOf (p);
        EXPECT_EQ (p.isSlotDirty (other), c.dirty) << c.operation << ": marked before the switch";

        other == 0 ? p.switchToSlotA() : p.switchToSlotB();
        EXPECT_FLOAT_EQ (plain (p, "tubeMix"), c.tubeMix) << c.operation;
        EXPECT_EQ (p.getSlotPresetPath (other), c.path) << c.operation;
        EXPECT_EQ (p.isSlotDirty (other), c.dirty) << c.operation << ": marked after the switch";
        EXPECT_EQ (p.slotDirtyMasks[(size_t) other].load(), recomputedActiveMask (p)) << c.operation;
        p.releaseResources();
    }
}
