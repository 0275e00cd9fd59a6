// The controls that mirror processor state outside the parameter attachments
// (the lit slot button, SHORTCUTS, the preset display) follow the processor
// however it changed: a host restoring a state, or another editor.
#include "EditorFixture.h"
#include "ParameterIds.h"
#include "editor/ModeColours.h"

namespace
{
/** A state as a host stores it, taken from a processor the caller set up. */
juce::MemoryBlock hostState (const std::function<void (QelQuorlitharAudioProcessor&)>& setUp)
{
    QelQuorlitharAudioProcessor source;
    setUp (source);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}

/** A second editor of the same processor in a window of its own, deleted as a host deletes it. */
struct SecondEditor
{
    explicit SecondEditor (QelQuorlitharAudioProcessor& p)
        : processor (p)
        , editor (dynamic_cast<Editor*> (p.createEditor()))
    {
        wrapper.setSize (Editor::editorWidth, Editor::editorHeight);
        wrapper.addAndMakeVisible (*editor);
    }

    ~SecondEditor()
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        wrapper.removeFromDesktop();
    }

    QelQuorlitharAudioProcessor& processor;
    juce::Component wrapper;
    std::unique_ptr<Editor> editor;
};

bool showsShortcuts (const Editor& e, bool on)
{
    return e.shortcutsButton.getToggleState() == on && e.shortcutsButton.customBackground == getShortcutsButtonColours (on).background;
}

using EditorFollowsProcessor = EditorTest;
} // namespace

TEST_F (EditorFollowsProcessor, AStateRestoredWithSlotBActiveLightsB)
{
    auto& e = ed();
    ASSERT_TRUE (e.slotAButton.toggleVisual);
    const auto state = hostState ([] (auto& p)
                                  {
        p.switchToSlotB();
        p.setActiveSlotPresetPath ("Factory/Tape Crunch"); });

    window.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_TRUE (pumpUntil ([&]
                            { return e.slotBButton.toggleVisual; }));
    EXPECT_FALSE (e.slotAButton.toggleVisual);
    EXPECT_EQ (e.presetDisplayButton.getButtonText(), " Tape Crunch ");

    // The buttons act on the slot they show: A goes back to slot A.
    click (e.slotAButton);
    EXPECT_TRUE (window.processor.isStateA.load());
    EXPECT_TRUE (e.slotAButton.toggleVisual);
    EXPECT_FALSE (e.slotBButton.toggleVisual);
}

TEST_F (EditorFollowsProcessor, AStateRestoredWithShortcutsOffShowsThemOffAndKeysPass)
{
    auto& e = ed();
    ASSERT_TRUE (showsShortcuts (e, true));
    const auto state = hostState ([] (auto& p)
                                  { p.setUiShortcutsEnabled (false); });

    window.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_TRUE (pumpUntil ([&]
                            { return showsShortcuts (e, false); }));
    EXPECT_EQ (static_cast<int> (e.shortcutsButton.getProperties()["hoverARGB"]),
               static_cast<int> (getShortcutsButtonColours (false).hover.getARGB()));
    typeKey ('b');
    EXPECT_EQ (parameter (ParamIds::bypassOn).getValue(), 0.0f);
}

TEST_F (EditorFollowsProcessor, ASecondEditorFollowsTheSlotAndTheShortcutsOfTheFirst)
{
    auto& first = ed();
    SecondEditor other (window.processor);
    showInWindow (other.wrapper, {500, 400});
    auto& second = *other.editor;

    click (first.slotBButton);
    ASSERT_TRUE (pumpUntil ([&]
                            { return second.slotBButton.toggleVisual; }));
    EXPECT_FALSE (second.slotAButton.toggleVisual);

    typeKey ('a'); // the second window has the focus: its key switches back, and the first follows
    ASSERT_TRUE (window.processor.isStateA.load());
    ASSERT_TRUE (pumpUntil ([&]
                            { return first.slotAButton.toggleVisual; }));
    EXPECT_FALSE (first.slotBButton.toggleVisual);

    click (first.qelvoxPanelToggle);
    click (first.shortcutsButton);
    ASSERT_FALSE (window.processor.areUiShortcutsEnabled());
    EXPECT_TRUE (pumpUntil ([&]
                            { return showsShortcuts (second, false); }));
}
