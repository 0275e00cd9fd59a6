/*
 * Tests the animated parts of the editor: panels that open instantly the first time and fade
 * afterwards, a double toggle that must end closed, the left panel's auto-close on outside clicks,
 * the cross-fade of the mode backgrounds driven by a manual clock, and two editors whose
 * animations must not interfere. Each test runs on the fixture's editor except the last, which
 * builds two EditorWindow objects of its own.
 */
#include "EditorFixture.h"
#include "ParameterIds.h"

TEST_F (EditorTest, FirstOpeningIsInstantLaterOnesFade)
{
    auto& e = ed();
    auto& panel = e.qelvoxPanel;
    click (e.qelvoxPanelToggle);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_EQ (panel.getAlpha(), 1.0f); // never closed: shown at once

    click (e.qelvoxPanelToggle);
    EXPECT_FALSE (panel.isVisible()); // stops taking clicks as the close starts
    // Waiting for the close animation to end makes the next click a real reopen rather than a
    // reversal of a running fade.
    ASSERT_TRUE (pumpUntil ([&]
                            { return ! e.panelAnimator.isAnimating (&panel); }));

    click (e.qelvoxPanelToggle);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_LT (panel.getAlpha(), 0.5f); // fading in
    ASSERT_TRUE (pumpUntil ([&]
                            { return panel.getAlpha() >= 1.0f; },
                            1000));
}

TEST_F (EditorTest, TwoClicksOnPlusWithinAFadeEndClosed)
{
    auto& e = ed();
    click (e.extraPanelButton);
    click (e.extraPanelButton);
    // The second click comes before the first fade ends, yet the panel must be hidden at once and
    // still hidden after 200 ms, with the button back to its closed + text.
    EXPECT_FALSE (e.extraPanel.isVisible());
    EXPECT_FALSE (e.extraPanelButton.getToggleState());
    pump (200);
    EXPECT_FALSE (e.extraPanel.isVisible());
    EXPECT_EQ (e.extraPanelButton.getButtonText(), "+");
}

TEST_F (EditorTest, LeftPanelClosesOnClicksOutsideIt)
{
    auto& e = ed();
    auto open = [&]
    {
        // Opens only when closed, since a click on the toggle while open would close it.
        if (! e.qelvoxPanel.isVisible())
            click (e.qelvoxPanelToggle);
        ASSERT_TRUE (e.qelvoxPanel.isVisible());
    };

    open();
    click (e.shortcutsButton); // a click on the panel's own button keeps it open
    EXPECT_TRUE (e.qelvoxPanel.isVisible());
    click (e.shortcutsButton);

    click (e.qelvoxPanelToggle); // the hit box closes it once, not twice
    EXPECT_FALSE (e.qelvoxPanel.isVisible());

    open();
    click (e.tapeMixKnob); // anywhere else closes it
    EXPECT_FALSE (e.qelvoxPanel.isVisible());

    open();
    e.openDialogCount = 1; // not while a dialog is open
    click (e.tapeMixKnob);
    EXPECT_TRUE (e.qelvoxPanel.isVisible());
    // Reset so the clicks that follow count as outside clicks again.
    e.openDialogCount = 0;

    typeKey ('i'); // the extra panel has no auto-close
    click (e.tapeMixKnob);
    EXPECT_TRUE (e.extraPanel.isVisible());
}

TEST_F (EditorTest, ModeChangesCrossFadeTheBackgrounds)
{
    auto& e = ed();
    ManualClock clock;
    EXPECT_EQ (e.quorterBackgroundOverlay.getOpacity(), 0.0f);
    EXPECT_EQ (e.cleanBackgroundOverlay.getOpacity(), 0.0f);

    auto& mode = parameter (ParamIds::cleanMode);
    mode.setValueNotifyingHost (mode.convertTo0to1 (1.0f)); // QUORTER
    // pump delivers the parameter change to the editor; calling timerCallback after advancing the
    // manual clock by the full 150 ms then lands the opacity exactly on 1.
    pump (20);
    clock.advance (150);
    e.quorterBackgroundOverlay.timerCallback();
    EXPECT_EQ (e.quorterBackgroundOverlay.getOpacity(), 1.0f);
    EXPECT_EQ (e.cleanModeButton.getButtonText(), "QUORTER");

    mode.setValueNotifyingHost (mode.convertTo0to1 (2.0f)); // CLEAN: QUORTER out, CLEAN in
    pump (20);
    // 75 ms is half of the 150 ms fade, so the outgoing overlay is at 1 - 0.5 and the incoming one
    // at 0.5.
    clock.advance (75);
    for (auto* o : {&e.quorterBackgroundOverlay, &e.cleanBackgroundOverlay})
        o->timerCallback();
    EXPECT_NEAR (e.quorterBackgroundOverlay.getOpacity(), 0.5f, 1e-6f);
    EXPECT_NEAR (e.cleanBackgroundOverlay.getOpacity(), 0.5f, 1e-6f);
    EXPECT_LT (orderOf (e.cleanBackgroundOverlay), orderOf (e.quorterBackgroundOverlay));
}

//==============================================================================
class TwoEditors : public GuiTest
{
};

TEST_F (TwoEditors, ClosingOneLeavesTheOthersAnimationsRunning)
{
    EditorWindow first, second;
    showInWindow (first.wrapper, {20, 20});
    showInWindow (second.wrapper, {400, 20});
    auto& other = *second.editor;

    // The second editor has a panel fading in and a call-out fading on the desktop animator.
    other.togglePanelAnimated();
    other.togglePanelAnimated();
    pump (200);
    other.togglePanelAnimated();
    auto content = std::make_unique<juce::Component>();
    content->setSize (100, 60);
    auto* box = &juce::CallOutBox::launchAsynchronously (std::move (content), other.getLocalBounds(), &other);
    // A SafePointer guards the box, which deletes itself once dismissed.
    juce::Component::SafePointer<juce::CallOutBox> boxPointer (box);
    box->setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (box, 150);
    ASSERT_TRUE (other.panelAnimator.isAnimating (&other.qelvoxPanel));

    // The first editor closes while its own flash, fade and panel animation run.
    first.editor->togglePanelAnimated();
    first.editor->togglePanelAnimated();
    first.editor->flashButton (first.editor->slotAButton, 0.4f);
    first.editor->bypassOverlay.show (0.8f);
    first.close();

    EXPECT_TRUE (other.panelAnimator.isAnimating (&other.qelvoxPanel));
    EXPECT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating (box));
    ASSERT_TRUE (pumpUntil ([&]
                            { return other.qelvoxPanel.getAlpha() >= 1.0f; },
                            1000));
    // The box is dismissed only if it still exists, and the pump lets that dismissal be processed
    // before the test ends.
    if (boxPointer != nullptr)
        boxPointer->dismiss();
    pump (50);
}
