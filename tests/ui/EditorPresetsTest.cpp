/*
 * Checks preset navigation and the preset display. Shift with the arrow keys steps through the
 * catalogue's step order and leaves bypass untouched. Loading by name trims its input and falls
 * back to the default for an unknown or empty name. The display adds the folder only when both
 * folders hold a preset of that name, and hovering over it shows the full path as a tooltip drawn
 * inside the editor.
 */
#include "EditorFixture.h"
#include "ImageProbe.h"
#include "ParameterIds.h"
#include "presets/PresetManager.h"

namespace
{
// Counts every value-change notification of the parameter it listens to; gesture notifications are
// ignored.
struct ValueChangeCounter final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}
    int changes = 0;
};
} // namespace

TEST_F (EditorTest, ShiftArrowsStepPresetsAndLeaveBypassAlone)
{
    auto& e = ed();
    auto& processor = window.processor;
    const auto order = e.presetCatalogue.buildPresetStepOrder();
    ASSERT_GT (order.size(), 2);
    ASSERT_EQ (e.presetCatalogue.getActivePresetPath(), "Factory/Default");
    const auto start = order.indexOf ("Factory/Default");
    ASSERT_GE (start, 0);

    auto& bypass = parameter (ParamIds::bypassOn);
    // Bypass is switched on, and the counter is attached only after pumping, so it counts only
    // changes caused by the preset steps.
    bypass.setValueNotifyingHost (1.0f);
    pump (50);
    ValueChangeCounter bypassChanges;
    bypass.addListener (&bypassChanges);

    pressKey (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier);
    // The index wraps with modulo, so a default preset at the end of the order steps to the first
    // entry.
    EXPECT_EQ (processor.getSlotPresetPath (0), order[(start + 1) % order.size()]);
    EXPECT_FALSE (processor.isSlotDirty (0));
    EXPECT_EQ (e.presetDisplayButton.getButtonText(), " " + PresetCatalogue::presetNameOf (order[(start + 1) % order.size()]) + " ");
    EXPECT_TRUE (e.presetLoadFlash.isVisible());

    pressKey (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier);
    // Two steps back from start+1 land on start-1; adding order.size() before the modulo keeps the
    // index non-negative when start is 0.
    pressKey (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (processor.getSlotPresetPath (0), order[(start - 1 + order.size()) % order.size()]);

    bypass.removeListener (&bypassChanges);
    EXPECT_EQ (bypassChanges.changes, 0);
    EXPECT_EQ (bypass.getValue(), 1.0f);
    pump (50);
    // Bypass stays on through the preset loads, so its overlay is still shown.
    EXPECT_TRUE (e.bypassOverlay.isVisible());
}

TEST_F (EditorTest, LoadingFallsBackAndTheDisplayNamesSharedNamesWithTheirFolder)
{
    auto& e = ed();
    auto& manager = *window.processor.presetManager;
    const auto factoryFile = manager.resolvePresetFile ("Factory/Warm Vox");
    ASSERT_TRUE (factoryFile.existsAsFile());
    ASSERT_TRUE (factoryFile.copyFileTo (manager.getUserFolder().getChildFile ("Warm Vox.qel")));
    e.presetCatalogue.scanPresetFiles();

    struct Case
    {
        const char* load;
        const char* active;
        const char* display;
    };
    // Surrounding spaces are trimmed, and a name present in both folders is shown with its folder
    // and a separator. A missing user preset, or an empty name, loads Factory/Default.
    const Case cases[] = {
        {"  User/Warm Vox ", "User/Warm Vox", " User \xe2\x80\xa2 Warm Vox "},
        {"Factory/Warm Vox", "Factory/Warm Vox", " Factory \xe2\x80\xa2 Warm Vox "},
        {"Factory/Tape Crunch", "Factory/Tape Crunch", " Tape Crunch "},
        {"User/Gone", "Factory/Default", " Default "},
        {"", "Factory/Default", " Default "},
    };
    for (const auto& t : cases)
    {
        e.loadPresetByName (juce::String::fromUTF8 (t.load));
        EXPECT_EQ (window.processor.getSlotPresetPath (0), t.active) << t.load;
        EXPECT_EQ (e.presetDisplayButton.getButtonText(), juce::String::fromUTF8 (t.display)) << t.load;
        EXPECT_EQ (e.presetDisplayButton.getTooltip(), t.active) << t.load;
    }

    // Unsaved changes mark the display, through the processor's broadcast.
    parameter (ParamIds::tubeMix).setValueNotifyingHost (0.9f);
    // A dirty slot adds two spaces and a star after the name; the check waits with a limit of 1000
    // because the change arrives through a broadcast.
    EXPECT_TRUE (pumpUntil ([&]
                            { return e.presetDisplayButton.getButtonText() == " Default  *"; },
                            1000));
}

TEST_F (EditorTest, HoveringOverThePresetDisplayShowsItsPathAsATooltip)
{
    auto& e = ed();
    e.loadPresetByName ("Factory/Tape Crunch");
    auto& tip = e.tooltipWindow;
    ASSERT_EQ (tip.getParentComponent(), &e);
    EXPECT_FALSE (tip.isVisible());

    // The tooltip follows the system's pointer, so the pointer itself moves
    // there too (the display's own X server would otherwise report it
    // wherever it was left).
    const auto hover = [&] (juce::Component& target, juce::Point<int> position)
    {
        juce::Desktop::setMousePosition (target.localPointToGlobal (position));
        pump (20);
        mouseMove (target, position);
    };
    hover (e.presetDisplayButton, {40, 17});
    pump (300);
    EXPECT_FALSE (tip.isVisible()) << "not before the delay";
    ASSERT_TRUE (pumpUntil ([&]
                            { return tip.isVisible(); }));

    // In front of everything, inside the editor, drawn by the editor's look-and-feel with the path.
    EXPECT_EQ (e.getIndexOfChildComponent (&tip), e.getNumChildComponents() - 1);
    EXPECT_TRUE (e.getLocalBounds().contains (tip.getBounds()));
    // The expected image is rendered with the editor's own tooltip drawing, at the tip's size and
    // with the path, so any other drawer or text would give different pixels.
    const auto expected = ImageProbe::render (tip.getWidth(), tip.getHeight(), [&] (juce::Graphics& g)
                                              { e.knobLookAndFeel.drawTooltip (g, "Factory/Tape Crunch", tip.getWidth(), tip.getHeight()); });
    EXPECT_TRUE (ImageProbe::samePixels (ImageProbe::snapshot (tip), expected));

    // Leaving the display hides it.
    hover (e, {20, e.getHeight() - 20});
    EXPECT_TRUE (pumpUntil ([&]
                            { return ! tip.isVisible(); }));
}
