/*
 * Drives the full editor on its processor inside a window, through the EditorTest fixture and the
 * GuiTest key, click and pump helpers. The tests check that knob and switch attachments move both
 * ways and that Alt-click resets only the extra panel's knobs. They also check what each shortcut
 * letter does, when shortcuts are ignored, and that the editor leaves the focus with a host until
 * clicked. The last test checks that parameter callbacks from another thread are gathered into one
 * update on the message thread.
 */
#include "EditorFixture.h"
#include "ParameterIds.h"
#include "dialogs/DialogRoutines.h"

#include <thread>

namespace
{
// Counts gesture begins and ends separately, since parameterGestureChanged reports starting as
// true for a begin and false for an end; value changes are counted too.
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { starting ? ++begins : ++ends; }
    int begins = 0, ends = 0, changes = 0;
};

using EditorFocus = GuiTest;
} // namespace

// For each knob, the slider is moved to the real value at normalised 0.25 and the parameter must
// read 0.25. The parameter is then set to 0.75 as a host would do it, and after pumping, the
// slider must show the matching real value.
TEST_F (EditorTest, EveryAttachmentBindsBothWays)
{
    auto& e = ed();
    struct Knob
    {
        juce::Slider& knob;
        const char* id;
    };
    const Knob knobs[] = {
        {e.fetMixKnob, ParamIds::fetMix},
        {e.tubeMixKnob, ParamIds::tubeMix},
        {e.tapeMixKnob, ParamIds::tapeMix},
        {e.sslMixKnob, ParamIds::sslMix},
        {e.ureiMixKnob, ParamIds::ureiMix},
        {e.neveMixKnob, ParamIds::neveMix},
        {e.inputGainKnob, ParamIds::inputGain},
        {e.lowCutFreqKnob, ParamIds::lowCutFreq},
        {e.toneTiltKnob, ParamIds::toneTilt},
        {e.highCutFreqKnob, ParamIds::highCutFreq},
        {e.depthGainKnob, ParamIds::depthGain},
        {e.outputGainKnob, ParamIds::outputGain},
        {e.outputHpfKnob, ParamIds::outputHpf},
        {e.globalMixKnob, ParamIds::globalMix},
        {e.outputLpfKnob, ParamIds::outputLpf},
    };
    for (const auto& k : knobs)
    {
        auto& p = parameter (k.id);
        k.knob.setValue (p.convertFrom0to1 (0.25f), juce::sendNotificationSync);
        EXPECT_NEAR (p.getValue(), 0.25f, 1e-3f) << k.id;
        p.setValueNotifyingHost (0.75f);
        pump (5);
        // The tolerance scales with the knob's maximum: a knob reaching 20000 accepts an error of
        // 20, and one reaching 100 an error of 0.1.
        EXPECT_NEAR (k.knob.getValue(), p.convertFrom0to1 (0.75f), 1e-3 * std::abs (k.knob.getMaximum())) << k.id;
    }

    struct Switch
    {
        juce::Button& button;
        const char* id;
    };
    // Each switch is flipped from its button and read back as a bool through the 0.5 threshold.
    // The parameter is then put back from the host side, and the button must follow.
    for (const auto& s : {Switch{e.bypassButton, ParamIds::bypassOn}, Switch{e.clarityButton, ParamIds::clarityOn},
                          Switch{e.autoGainButton, ParamIds::autoGainOn}})
    {
        auto& p = parameter (s.id);
        const bool before = p.getValue() > 0.5f;
        s.button.setToggleState (! before, juce::sendNotificationSync);
        EXPECT_EQ (p.getValue() > 0.5f, ! before) << s.id;
        p.setValueNotifyingHost (before ? 1.0f : 0.0f);
        pump (5);
        EXPECT_EQ (s.button.getToggleState(), before) << s.id;
    }
}

// Waits until the extra panel is fully shown before clicking. Each parameter is first set to
// normalised 0.4, so the knob starts away from its default. Alt-click must then return the three
// panel knobs to their defaults in real units and leave the two main knobs where they were.
TEST_F (EditorTest, AltClickReturnsOnlyThePanelKnobsToTheirDefault)
{
    auto& e = ed();
    typeKey ('i');
    ASSERT_TRUE (pumpUntil ([&]
                            { return e.extraPanel.isVisible() && e.extraPanel.getAlpha() >= 1.0f; }));

    struct Case
    {
        juce::Slider& knob;
        const char* id;
        double defaultValue; // in the parameter's own units
        bool returns;
    };
    const Case cases[] = {
        {e.outputHpfKnob, ParamIds::outputHpf, 10.0, true},
        {e.globalMixKnob, ParamIds::globalMix, 100.0, true},
        {e.outputLpfKnob, ParamIds::outputLpf, 20000.0, true},
        {e.tubeMixKnob, ParamIds::tubeMix, 0.0, false},
        {e.inputGainKnob, ParamIds::inputGain, 0.0, false},
    };
    for (const auto& c : cases)
    {
        parameter (c.id).setValueNotifyingHost (0.4f);
        pump (5);
        const auto moved = c.knob.getValue();
        click (c.knob, juce::ModifierKeys::altModifier);
        pump (5);
        // The tolerance is 1e-6 times the default, but never below 1e-6: that is 0.02 for the
        // 20000 default and 1e-6 for a default of 0.
        EXPECT_NEAR (c.knob.getValue(), c.returns ? c.defaultValue : moved, 1e-6 * std::max (1.0, c.defaultValue)) << c.id;
    }
}

// Types each shortcut through the window and checks its effect on parameters, slot state and the
// flash overlay. The overlay is expected to take the bounds of the button the shortcut stands for.
TEST_F (EditorTest, ShortcutTableThroughTheWindow)
{
    auto& e = ed();
    auto& bypass = parameter (ParamIds::bypassOn);
    GestureCounter gestures;
    bypass.addListener (&gestures);

    // B toggles bypass inside one gesture, in either case.
    typeKey ('b');
    EXPECT_EQ (bypass.getValue(), 1.0f);
    typeKey ('B', juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (bypass.getValue(), 0.0f);
    // Two presses mean two gestures, each with one begin and one end.
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
    bypass.removeListener (&gestures);

    // A switches the slot and lights its button.
    typeKey ('a');
    // After 'a' the processor is on slot B and only the B button is lit; 'A' switches back to A.
    EXPECT_FALSE (window.processor.isStateA.load());
    EXPECT_TRUE (e.slotBButton.toggleVisual);
    EXPECT_FALSE (e.slotAButton.toggleVisual);
    typeKey ('A');
    EXPECT_TRUE (window.processor.isStateA.load());

    // I toggles the extra panel once and flashes "+".
    typeKey ('I');
    EXPECT_TRUE (e.extraPanel.isVisible());
    EXPECT_TRUE (e.extraPanelButton.getToggleState());
    EXPECT_EQ (e.buttonFlashOverlay.getBounds(), e.extraPanelButton.getBounds());
    ASSERT_TRUE (pumpUntil ([&]
                            { return ! e.extraPanelButton.textFading; }));
    // The caption is read only after the text fade ends: "-" while the panel is open, "+" once it
    // is closed.
    EXPECT_EQ (e.extraPanelButton.getButtonText(), "-");
    typeKey ('i');
    EXPECT_FALSE (e.extraPanel.isVisible());
    ASSERT_TRUE (pumpUntil ([&]
                            { return ! e.extraPanelButton.textFading; }));
    EXPECT_EQ (e.extraPanelButton.getButtonText(), "+");

    // M three times comes back to the start.
    auto& clean = parameter (ParamIds::cleanMode);
    // Only the value after three presses is compared, so the mode must step through a cycle whose
    // length divides three.
    const auto start = clean.getValue();
    for (int i = 0; i < 3; ++i)
        typeKey ('m');
    EXPECT_EQ (clean.getValue(), start);

    // Shift with an arrow flashes the preset arrow; the arrow alone does nothing.
    pressKey (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (e.buttonFlashOverlay.getBounds(), e.nextPresetButton.getBounds());
    // Without Shift the overlay stays over the next-preset button from the previous press.
    pressKey (juce::KeyPress::leftKey);
    EXPECT_EQ (e.buttonFlashOverlay.getBounds(), e.nextPresetButton.getBounds());
    pressKey (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (e.buttonFlashOverlay.getBounds(), e.prevPresetButton.getBounds());

    // C copies the active slot into the other and flashes that one red, twice.
    parameter (ParamIds::tubeMix).setValueNotifyingHost (0.5f);
    typeKey ('c');
    // Slot A is active after the earlier 'A', so the copy target and the overlay are slot B;
    // pulsesRemaining counts the flashes still to show.
    EXPECT_EQ (e.buttonFlashOverlay.getBounds(), e.slotBButton.getBounds());
    EXPECT_EQ (e.buttonFlashOverlay.colour, juce::Colour (0xFFB84444));
    EXPECT_EQ (e.buttonFlashOverlay.pulsesRemaining, 2);
}

// With shortcuts switched off, 'b' and 'i' change nothing and the button shows its off background.
// With shortcuts back on, a focused TextEditor inside the editor still keeps letters for itself:
// 'i' becomes its text and the panel stays closed.
TEST_F (EditorTest, ShortcutsOffOrATextFieldFocusedLeaveKeysAlone)
{
    auto& e = ed();
    auto& bypass = parameter (ParamIds::bypassOn);

    click (e.qelvoxPanelToggle);
    click (e.shortcutsButton); // switch shortcuts off
    EXPECT_FALSE (window.processor.areUiShortcutsEnabled());
    EXPECT_EQ (e.shortcutsButton.customBackground, juce::Colour (0xFF2D2D2D));
    typeKey ('b');
    typeKey ('i');
    EXPECT_EQ (bypass.getValue(), 0.0f);
    EXPECT_FALSE (e.extraPanel.isVisible());
    click (e.shortcutsButton);
    EXPECT_EQ (e.shortcutsButton.customBackground, juce::Colour (0xFFD368AC));

    juce::TextEditor field;
    field.setBounds (300, 560, 200, 30);
    e.addAndMakeVisible (field);
    field.grabKeyboardFocus();
    ASSERT_TRUE (field.hasKeyboardFocus (false));
    typeKey ('i');
    EXPECT_FALSE (e.extraPanel.isVisible());
    EXPECT_EQ (field.getText(), "i");
    // Removed before the local TextEditor is destroyed, so the editor keeps no pointer to a
    // deleted child.
    e.removeChildComponent (&field);
}

TEST_F (EditorTest, ShortcutsWorkAfterAPanelClosesWithTheFocusInside)
{
    auto& e = ed();
    typeKey ('i');
    ASSERT_TRUE (e.extraPanel.isVisible());
    click (e.clarityButton); // a button inside the panel takes the focus
    typeKey ('i');           // closes the panel; the focus goes back to the editor
    EXPECT_FALSE (e.extraPanel.isVisible());
    EXPECT_TRUE (e.hasKeyboardFocus (true));
    // 'a' acting on the slot shows that the shortcuts reach the editor again once its focus is
    // restored.
    typeKey ('a');
    EXPECT_FALSE (window.processor.isStateA.load());
}

// A host's keys (its transport's space bar, its own shortcuts) stay with the
// host until the user clicks into the plug-in.
TEST_F (EditorFocus, TheEditorNeverTakesTheKeyboardFocusByItself)
{
    // A host window: a 30 px text field across the top takes the focus when shown, and a plug-in
    // area 40 px down is sized like the editor, making the window editorHeight + 40 tall.
    struct HostWindow final : juce::Component
    {
        HostWindow()
        {
            addAndMakeVisible (field);
            addAndMakeVisible (pluginArea);
            field.setBounds (0, 0, Editor::editorWidth, 30);
            pluginArea.setBounds (0, 40, Editor::editorWidth, Editor::editorHeight);
            setSize (Editor::editorWidth, Editor::editorHeight + 40);
        }
        juce::TextEditor field;
        juce::Component pluginArea;
    } host;
    showInWindow (host);
    ASSERT_TRUE (host.field.hasKeyboardFocus (false));

    // The host opens the editor inside its showing window, hides it and shows it again.
    QelQuorlitharAudioProcessor processor;
    // The processor creates the editor, which is held here and reported through editorBeingDeleted
    // before it is destroyed at the end.
    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (processor.createEditor()));
    host.pluginArea.addAndMakeVisible (*editor);
    pump (20);
    EXPECT_TRUE (host.field.hasKeyboardFocus (false)) << "on opening";
    editor->setVisible (false);
    editor->setVisible (true);
    pump (20);
    EXPECT_TRUE (host.field.hasKeyboardFocus (false)) << "on showing again";
    // The two toggles open and then close the extra panel without moving the focus.
    editor->togglePanelAnimated();
    editor->togglePanelAnimated();
    pump (20);
    EXPECT_TRUE (host.field.hasKeyboardFocus (false)) << "after a panel closed";
    // The letter lands in the host field, so the panel stays closed.
    pressKey (juce::KeyPress ('i', {}, 'i'));
    EXPECT_EQ (host.field.getText(), "i");
    EXPECT_FALSE (editor->extraPanel.isVisible());

    // A click into the editor gives it the keys.
    click (*editor, {20, Editor::editorHeight - 20});
    // The click is 20 px in from the editor's left and bottom edges.
    EXPECT_TRUE (editor->hasKeyboardFocus (true));
    pressKey (juce::KeyPress ('i', {}, 'i'));
    EXPECT_TRUE (editor->extraPanel.isVisible());
    EXPECT_EQ (host.field.getText(), "i");

    // A dialog of the editor waits while the user types in the host: changes
    // from the host restack the editor but never take the keys, so they can
    // neither name a preset nor answer a question the user has not seen.
    int fieldReturns = 0;
    // The count accumulates over both passes of the loop below: 1 after the name dialog and 2
    // after the confirmation.
    host.field.onReturnKey = [&]
    { ++fieldReturns; };
    const auto typeOk = [&]
    {
        for (auto c : juce::String ("ok"))
            pressKey (juce::KeyPress (c, {}, c));
        pressKey (juce::KeyPress::returnKey);
        pump (20);
    };
    const auto dirtyMark = [&]
    { return editor->presetDisplayButton.getButtonText().endsWith ("*"); };
    auto& bypass = *processor.getParameterTree().getParameter (ParamIds::bypassOn);
    auto& inputGain = *processor.getParameterTree().getParameter (ParamIds::inputGain);
    juce::MemoryBlock cleanState;
    processor.getStateInformation (cleanState);

    // Each pass opens one dialog, which takes the focus, then moves the focus to the host field.
    // It then sets bypass on, changes input gain so the preset display gains its dirty mark, and
    // restores the saved clean state to clear both. Typing "ok" and Return must reach only the
    // host field and leave the dialog open and unanswered until a click on the veil.
    for (const bool asksForAName : {true, false})
    {
        const auto what = asksForAName ? "name dialog" : "delete confirmation";
        juce::String answer;
        if (asksForAName)
            QelDialog::showPresetNameDialog (editor.get(), "Save Preset", "Enter a name for the new preset", "My Preset",
                                             [&] (int r, const juce::String& t)
                                             { answer << r << ":" << t; });
        else
            QelDialog::showConfirmDialog (editor.get(), "Delete Preset", "Delete it?", "Delete", "Cancel",
                                          [&] (int r)
                                          { answer << r; });
        auto* dialog = editor->topDialog.getComponent();
        ASSERT_NE (dialog, nullptr);
        EXPECT_TRUE (dialog->hasKeyboardFocus (true)) << what << ": on opening";

        // Cleared after the click, so this pass's typing starts from an empty field.
        click (host.field);
        host.field.clear();
        ASSERT_TRUE (host.field.hasKeyboardFocus (false)) << what;
        bypass.setValueNotifyingHost (1.0f);
        EXPECT_TRUE (pumpUntil ([&]
                                { return editor->bypassOverlayShown; }))
            << what;
        inputGain.setValueNotifyingHost (0.8f);
        EXPECT_TRUE (pumpUntil (dirtyMark)) << what;
        // Restoring the state saved before the loop removes the dirty mark and the bypass overlay
        // again.
        processor.setStateInformation (cleanState.getData(), (int) cleanState.getSize());
        EXPECT_TRUE (pumpUntil ([&]
                                { return ! dirtyMark() && ! editor->bypassOverlayShown; }))
            << what;

        EXPECT_TRUE (host.field.hasKeyboardFocus (false)) << what;
        typeOk();
        EXPECT_EQ (host.field.getText(), "ok") << what;
        EXPECT_EQ (fieldReturns, asksForAName ? 1 : 2) << what;
        EXPECT_EQ (answer, "") << what;
        EXPECT_EQ (editor->topDialog.getComponent(), dialog) << what;
        EXPECT_EQ (editor->openDialogCount.load(), 1) << what;

        // A click on the veil, away from the card, gives the dialog the keys.
        click (*editor, {20, Editor::editorHeight - 20});
        typeOk();
        EXPECT_EQ (answer, asksForAName ? "1:ok" : "1") << what; // the proposed name was still selected
        // After the veil click, the host field keeps its earlier "ok", and Return closes the
        // dialog.
        EXPECT_EQ (host.field.getText(), "ok") << what;
        EXPECT_EQ (editor->openDialogCount.load(), 0) << what;
    }

    // Reports the deletion to the processor before destroying the editor, in the same order as the
    // fixture's close().
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

// Four parameterChanged calls from a worker thread change nothing visible until the message loop
// runs. One pending update then shows the overlay for the last bypass value, 1.
TEST_F (EditorTest, ParameterCallbacksFromAnotherThreadCollapseIntoOneUpdate)
{
    auto& e = ed();
    std::thread worker ([&]
                        {
        e.parameterChanged (ParamIds::bypassOn, 1.0f);
        e.parameterChanged (ParamIds::bypassOn, 0.0f);
        e.parameterChanged (ParamIds::bypassOn, 1.0f);
        e.parameterChanged (ParamIds::clipMode, 2.0f); });
    worker.join();
    EXPECT_FALSE (e.bypassOverlayShown); // nothing happens off the message thread
    EXPECT_TRUE (e.isUpdatePending());
    pump (20);
    EXPECT_FALSE (e.isUpdatePending());
    EXPECT_TRUE (e.bypassOverlayShown);
    EXPECT_TRUE (e.bypassOverlay.isVisible());

    // A change and its return before the update leave the veil as it was:
    // the update sees only the last value, so the veil neither fades out nor
    // in again.
    ASSERT_TRUE (pumpUntil ([&]
                            { return ! e.bypassOverlay.isAnimating(); }));
    // The alpha is taken only once the overlay has stopped animating, so the comparison below
    // checks a settled value.
    const auto alpha = e.bypassOverlay.getAlpha();
    e.parameterChanged (ParamIds::bypassOn, 0.0f);
    e.parameterChanged (ParamIds::bypassOn, 1.0f);
    EXPECT_TRUE (e.isUpdatePending());
    // Runs the pending update at once instead of waiting for the message loop; it sees only the
    // final 1.
    e.handleUpdateNowIfNeeded();
    EXPECT_TRUE (e.bypassOverlayShown);
    EXPECT_FALSE (e.bypassOverlay.isAnimating());
    EXPECT_EQ (e.bypassOverlay.getAlpha(), alpha);
}
