/*
 * Checks the editor's geometry and stacking: each child's fixed bounds, the back-to-front order of
 * backgrounds, knobs, meter, panels, bypass veil, top bar and hit box, how opening panels and
 * flashes change that order, the veil's state when an editor is built, and how call-outs and a top
 * dialog are raised over everything. Tests drive the editor through the fixture's click, typeKey
 * and pump helpers and read stacking back through orderOf, whose values are compared with
 * getNumChildComponents.
 */
#include "EditorFixture.h"
#include "ParameterIds.h"

// getBounds is relative to each component's parent, so controls inside a panel (mode buttons,
// output knobs, labels) are checked in that panel's coordinates, while both background overlays
// span 752 by 608 from the origin.
TEST_F (EditorTest, EveryChildHasItsBoundsAndTheStackingOrderHolds)
{
    struct Case
    {
        juce::Component& c;
        juce::Rectangle<int> bounds;
    };
    auto& e = ed();
    const Case cases[] = {
        {e.prevPresetButton, {172, 15, 34, 34}},
        {e.presetDisplayButton, {206, 15, 266, 34}},
        {e.nextPresetButton, {472, 15, 34, 34}},
        {e.slotAButton, {518, 15, 34, 34}},
        {e.slotBButton, {558, 15, 34, 34}},
        {e.extraPanelButton, {606, 15, 34, 34}},
        {e.bypassButton, {654, 15, 50, 34}},
        {e.fetMixKnob, {48, 112, 128, 128}},
        {e.tubeMixKnob, {208, 112, 128, 128}},
        {e.tapeMixKnob, {368, 112, 128, 128}},
        {e.sslMixKnob, {48, 304, 128, 128}},
        {e.ureiMixKnob, {208, 304, 128, 128}},
        {e.neveMixKnob, {368, 304, 128, 128}},
        {e.inputGainKnob, {48, 480, 64, 64}},
        {e.lowCutFreqKnob, {144, 480, 64, 64}},
        {e.depthGainKnob, {240, 480, 64, 64}},
        {e.toneTiltKnob, {336, 480, 64, 64}},
        {e.highCutFreqKnob, {432, 480, 64, 64}},
        {e.outputGainKnob, {552, 480, 64, 64}},
        {e.qelvoxPanelToggle, {32, 0, 128, 64}},
        {e.qelvoxPanel, {8, 72, 240, 288}},
        {e.extraPanel, {504, 72, 240, 328}},
        {e.ledBar, {560, 128, 48, 272}},
        {e.quorterBackgroundOverlay, {0, 0, 752, 608}},
        {e.cleanBackgroundOverlay, {0, 0, 752, 608}},
        {e.bypassOverlay, {0, 60, 752, 548}},
        {e.manualButton, {56, 152, 128, 32}},
        {e.websiteButton, {56, 192, 128, 32}},
        {e.shortcutsButton, {56, 232, 128, 32}},
        {e.cleanModeButton, {56, 24, 128, 32}},
        {e.clipModeButton, {56, 64, 128, 32}},
        {e.clarityButton, {56, 104, 128, 32}},
        {e.autoGainButton, {56, 144, 128, 32}},
        {e.outputHpfKnob, {16, 192, 64, 64}},
        {e.globalMixKnob, {88, 192, 64, 64}},
        {e.outputLpfKnob, {160, 192, 64, 64}},
        {e.hpfLabel, {16, 264, 64, 16}},
        {e.mixLabel, {88, 264, 64, 16}},
        {e.lpfLabel, {160, 264, 64, 16}},
        {e.versionLabel, {16, 296, 208, 16}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c.getBounds(), c.bounds) << c.c.getName() << " " << c.bounds.toString();

    // Back to front: backgrounds, knobs, meter and closed panels, veil, top bar, hit box.
    EXPECT_EQ (orderOf (e.cleanBackgroundOverlay), 0);
    // The two background overlays hold the bottom two slots, the clean one below the QUORTER one,
    // the same order the mode cross-fade test expects.
    EXPECT_EQ (orderOf (e.quorterBackgroundOverlay), 1);
    EXPECT_LT (orderOf (e.outputGainKnob), orderOf (e.bypassOverlay));
    EXPECT_LT (orderOf (e.ledBar), orderOf (e.bypassOverlay));
    EXPECT_LT (orderOf (e.extraPanel), orderOf (e.bypassOverlay)); // closed panels stay back
    EXPECT_LT (orderOf (e.bypassOverlay), orderOf (e.prevPresetButton));
    EXPECT_LT (orderOf (e.bypassButton), orderOf (e.qelvoxPanelToggle));
    EXPECT_EQ (e.versionLabel.getText(), "Quorlithar v1.2.0");
}

TEST_F (EditorTest, OpenPanelsLieOverTheVeilAndUnderTheTopBar)
{
    auto& e = ed();
    // Key i opens the extra panel and the hit box opens the left panel; the order is checked only
    // once both are visible.
    typeKey ('i');
    click (e.qelvoxPanelToggle);
    ASSERT_TRUE (e.extraPanel.isVisible());
    ASSERT_TRUE (e.qelvoxPanel.isVisible());
    EXPECT_LT (orderOf (e.bypassOverlay), orderOf (e.extraPanel));
    EXPECT_LT (orderOf (e.extraPanel), orderOf (e.qelvoxPanel));
    EXPECT_LT (orderOf (e.qelvoxPanel), orderOf (e.prevPresetButton));
    EXPECT_GT (orderOf (e.extraPanel), orderOf (e.ledBar)); // the open panel covers the meter

    // A flash over a panel button stays in that panel; one over the top bar is raised to the front.
    click (e.clarityButton);
    EXPECT_EQ (e.buttonFlashOverlay.getParentComponent(), &e.extraPanel);
    click (e.slotBButton);
    EXPECT_EQ (e.buttonFlashOverlay.getParentComponent(), &e);
    EXPECT_GT (orderOf (e.buttonFlashOverlay), orderOf (e.qelvoxPanelToggle));
}

TEST (EditorVeil, MatchesBypassAtOpenWithoutAFade)
{
    // Each bypass state is set on the parameter before the editor exists, so the veil must take it
    // from construction rather than from a later change; the fixture's first editor is closed
    // beforehand so only the new one is checked.
    for (const bool bypassed : {false, true})
    {
        EditorWindow window;
        window.close();
        window.parameter (ParamIds::bypassOn).setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
        window.editor.reset (dynamic_cast<Editor*> (window.processor.createEditor()));
        auto& veil = window.editor->bypassOverlay;
        EXPECT_EQ (veil.isVisible(), bypassed);
        // The tolerance is half of one 8-bit alpha step, so 0.8 must come through as 204 of 255
        // and nothing further off.
        EXPECT_NEAR (veil.getAlpha(), bypassed ? 0.8f : 0.0f, 0.5f / 255.0f);
        EXPECT_FALSE (veil.isAnimating());
        window.close();
    }
}

TEST (EditorVeil, NeverGetsANegativeHeight)
{
    EditorWindow window;
    // The veil starts 60 pixels down, so a 50 pixel tall editor would leave 50 minus 60, that is
    // -10; the expected height of 0 shows it is clamped.
    window.editor->setSize (752, 50);
    EXPECT_EQ (window.editor->bypassOverlay.getHeight(), 0);
}

TEST_F (EditorTest, CalloutsAndTheTopDialogStackOverEverything)
{
    auto& e = ed();
    EXPECT_FALSE (e.buttonFlashOverlay.isVisible()); // nothing flashes while the editor is built
    click (e.presetDisplayButton); // opens the preset browser; the display never flashes
    EXPECT_FALSE (e.buttonFlashOverlay.isVisible());
    ASSERT_NE (e.presetCallout.getComponent(), nullptr);

    // A focusable plain component set as topDialog lets restackOverlays be checked with a flash, a
    // call-out and a dialog all present at once.
    juce::Component dialog;
    dialog.setWantsKeyboardFocus (true);
    e.addAndMakeVisible (dialog);
    e.topDialog = &dialog;

    e.flashButton (e.slotAButton, 0.4f);
    e.restackOverlays();

    EXPECT_GT (orderOf (*e.presetCallout), orderOf (e.buttonFlashOverlay));
    EXPECT_GT (orderOf (dialog), orderOf (*e.presetCallout));
    // After restacking, the dialog takes the second-to-last child slot, its bounds cover the whole
    // editor and it holds keyboard focus.
    EXPECT_EQ (orderOf (dialog), e.getNumChildComponents() - 2);
    EXPECT_EQ (orderOf (e.tooltipWindow), e.getNumChildComponents() - 1); // tooltips show over a dialog's fields too
    EXPECT_EQ (dialog.getBounds(), e.getLocalBounds());
    EXPECT_TRUE (dialog.hasKeyboardFocus (false));

    // topDialog is cleared before the component is removed, and the call-out is dismissed and
    // pumped so its removal is processed before the local dialog and the fixture are destroyed.
    e.topDialog = nullptr;
    e.removeChildComponent (&dialog);
    e.presetCallout->dismiss();
    pump (50);
}
