// The editor's construction and teardown.
#include "QelQuorlitharAudioProcessorEditor.h"

#include "BinaryData.h"
#include "ChoiceParameters.h"
#include "EditorCommandIds.h"
#include "InfoKeyListener.h"
#include "ModeColours.h"
#include "QelQuorlitharAudioProcessor.h"
#include "lookandfeel/EmbeddedFonts.h"

namespace
{
juce::Font buttonFont (float height)
{
    return juce::Font (montserratFont (height));
}

// The constructor adds these ids and the destructor removes the same list, so the two stay in
// step.
const char* const listenedParameters[] = {ParamIds::bypassOn, ParamIds::cleanMode, ParamIds::clipMode,
                                          ParamIds::clarityOn, ParamIds::autoGainOn};
} // namespace

// presetCatalogue asks the processor for the active slot's preset path each time it needs one, so
// it follows slot switches.
QelQuorlitharAudioProcessorEditor::QelQuorlitharAudioProcessorEditor (QelQuorlitharAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , processorRef (p)
    , presetManager (p.presetManager.get())
    , presetCatalogue (presetManager, [this]
                       { return processorRef.getSlotPresetPath (activeSlot()); })
    , presetDisplayButton ("Default", buttonFont (17.0f))
    , prevPresetButton ("<", buttonFont (18.0f))
    , nextPresetButton (">", buttonFont (18.0f))
    , slotAButton ("A", buttonFont (18.0f))
    , slotBButton ("B", buttonFont (18.0f))
    , extraPanelButton ("+", buttonFont (23.0f))
    , bypassButton ("BYP", buttonFont (18.0f))
    , manualButton ("MANUAL", buttonFont (15.0f))
    , websiteButton ("WEBSITE", buttonFont (15.0f))
    , shortcutsButton ("SHORTCUTS", buttonFont (15.0f))
    , clipModeButton ("SAFE", buttonFont (15.0f))
    , cleanModeButton ("CLEAN", buttonFont (15.0f))
    , clarityButton ("CLARITY", buttonFont (15.0f))
    , autoGainButton ("AUTO GAIN", buttonFont (15.0f))
    , ledBar (p)
{
    auto& tree = processorRef.getParameterTree();
    // The editor's look-and-feel is cleared with setLookAndFeel (nullptr) at the end of the
    // destructor.
    setLookAndFeel (&knobLookAndFeel);
    calloutLookAndFeel = std::make_unique<TransparentCalloutLaf_Global>();
    processorRef.addChangeListener (this);
    // true delivers mouse events from every nested child as well, so autoCloseListener sees clicks
    // anywhere in the editor.
    addMouseListener (&autoCloseListener, true);

    // Backgrounds.
    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::QUOR_BG_png, BinaryData::QUOR_BG_pngSize);
    quorterBackgroundOverlay.setImage (
        juce::ImageCache::getFromMemory (BinaryData::QUOR_BG_QUORTER_png, BinaryData::QUOR_BG_QUORTER_pngSize));
    cleanBackgroundOverlay.setImage (
        juce::ImageCache::getFromMemory (BinaryData::QUOR_BG_CLEAN_png, BinaryData::QUOR_BG_CLEAN_pngSize));
    // Both tone-mode overlays cover the whole editor. They are added before the knobs, so later
    // children stack above them.
    for (auto* overlay : {&quorterBackgroundOverlay, &cleanBackgroundOverlay})
    {
        addAndMakeVisible (*overlay);
        overlay->setBounds (0, 0, editorWidth, editorHeight);
    }

    // The twelve main knobs.
    struct MainKnob
    {
        InteractiveSlider& knob;
        const char* type;
        float readoutHeight;
        const char* parameterId;
        std::unique_ptr<SliderAttachment>& attachment;
        bool integerDisplay;
    };
    // Each row gives a knob its knob_type, readout height, parameter and attachment slot. The mix
    // knobs read out at 26, the rest at 14, and the two cut frequencies display whole numbers.
    const MainKnob mainKnobs[] = {
        {fetMixKnob, "pink", 26.0f, ParamIds::fetMix, fetMixAttachment, false},
        {tubeMixKnob, "red", 26.0f, ParamIds::tubeMix, tubeMixAttachment, false},
        {tapeMixKnob, "orange", 26.0f, ParamIds::tapeMix, tapeMixAttachment, false},
        {sslMixKnob, "green", 26.0f, ParamIds::sslMix, sslMixAttachment, false},
        {ureiMixKnob, "yellow", 26.0f, ParamIds::ureiMix, ureiMixAttachment, false},
        {neveMixKnob, "blue", 26.0f, ParamIds::neveMix, neveMixAttachment, false},
        {inputGainKnob, "black", 14.0f, ParamIds::inputGain, inputGainAttachment, false},
        {lowCutFreqKnob, "black", 14.0f, ParamIds::lowCutFreq, lowCutFreqAttachment, true},
        {depthGainKnob, "black", 14.0f, ParamIds::depthGain, depthGainAttachment, false},
        {toneTiltKnob, "black", 14.0f, ParamIds::toneTilt, toneTiltAttachment, false},
        {highCutFreqKnob, "black", 14.0f, ParamIds::highCutFreq, highCutFreqAttachment, true},
        {outputGainKnob, "white", 14.0f, ParamIds::outputGain, outputGainAttachment, false},
    };
    for (const auto& k : mainKnobs)
    {
        setupKnob (k.knob, k.type, k.readoutHeight);
        // The attachment slot is passed by reference, so attachKnob fills the member unique_ptr.
        attachKnob (k.knob, k.parameterId, k.attachment);
        // The attachment gives every slider an Alt-click return to its default;
        // the main knobs are meant to have none (only the panel knobs do).
        k.knob.setDoubleClickReturnValue (false, 0.0);
        if (k.integerDisplay)
            k.knob.getProperties().set ("integerDisplay", true);
    }
    // The output gain readout is black, overriding the white that setupKnob set.
    outputGainKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::black);

    // The two panels, hidden until asked for.
    for (auto* panel : {static_cast<juce::Component*> (&extraPanel), static_cast<juce::Component*> (&qelvoxPanel)})
    {
        // Both panels are children from the start but stay hidden until opened.
        addAndMakeVisible (*panel);
        panel->setOpaque (false);
        panel->setVisible (false);
    }

    // The invisible hit-box over the logo.
    qelvoxPanelToggle.setName ("qelvoxPanelToggleHitbox");
    addAndMakeVisible (qelvoxPanelToggle);
    qelvoxPanelToggle.setButtonText ({});
    // All four button colours are transparent, so the logo stays visible through the hit-box.
    for (auto id : {juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                    juce::TextButton::textColourOffId, juce::TextButton::textColourOnId})
        qelvoxPanelToggle.setColour (id, juce::Colours::transparentBlack);
    // The hit-box never takes the focus, so clicking the logo leaves the shortcuts with the
    // editor.
    qelvoxPanelToggle.setWantsKeyboardFocus (false);
    hitboxLookAndFeel = createHitboxLookAndFeel();
    // The hit-box borrows the look-and-feel held in hitboxLookAndFeel. The destructor detaches it
    // from the button before freeing it.
    qelvoxPanelToggle.setLookAndFeel (hitboxLookAndFeel.get());
    qelvoxPanelToggle.onClick = [this]
    { togglePanelAnimated(); };

    // The extra panel's switches and the left panel's buttons.
    for (auto [button, role] : {std::pair{&clipModeButton, "clip"}, std::pair{&cleanModeButton, "clean"}})
    {
        extraPanel.addAndMakeVisible (*button);
        button->addListener (this);
        button->getProperties().set ("role", role);
    }
    // These attachments report their first state while the editor is being built, which reaches
    // buttonClicked before the editor is showing.
    setupPanelToggle (clarityButton, ParamIds::clarityOn, clarityOnAttachment);
    setupPanelToggle (autoGainButton, ParamIds::autoGainOn, autoGainOnAttachment);
    for (auto [button, role] : {std::pair{&manualButton, "manual"}, std::pair{&websiteButton, "website"},
                                std::pair{&shortcutsButton, "shortcut"}})
    {
        qelvoxPanel.addAndMakeVisible (*button);
        button->addListener (this);
        button->getProperties().set ("role", role);
    }

    // The panel knobs and their captions.
    setupPanelKnob (outputHpfKnob, ParamIds::outputHpf);
    attachKnob (outputHpfKnob, ParamIds::outputHpf, outputHpfAttachment);
    setupPanelLabel (hpfLabel, "hpf");
    setupPanelKnob (globalMixKnob, ParamIds::globalMix);
    globalMixKnob.getProperties().set ("valueSuffix", "%");
    attachKnob (globalMixKnob, ParamIds::globalMix, globalMixAttachment);
    setupPanelLabel (mixLabel, "mix");
    setupPanelKnob (outputLpfKnob, ParamIds::outputLpf);
    attachKnob (outputLpfKnob, ParamIds::outputLpf, outputLpfAttachment);
    setupPanelLabel (lpfLabel, "lpf");

    extraPanel.addAndMakeVisible (versionLabel);
    versionLabel.setText ("Quorlithar v" + juce::String (QUOR_VERSION_STRING), juce::dontSendNotification);
    versionLabel.setFont (montserratBoldFont (16.0f));
    versionLabel.setColour (juce::Label::textColourId, juce::Colour::fromString ("FFD368AC"));
    versionLabel.setJustificationType (juce::Justification::centred);
    // The label lets clicks pass through to what lies beneath it.
    versionLabel.setInterceptsMouseClicks (false, false);

    // The top bar.
    setupBarButton (prevPresetButton);
    setupBarButton (nextPresetButton);
    // The arrows never take the focus away from the editor.
    prevPresetButton.setWantsKeyboardFocus (false);
    nextPresetButton.setWantsKeyboardFocus (false);
    setupBarButton (presetDisplayButton);
    presetDisplayButton.justification = juce::Justification::centred;
    presetDisplayButton.lightText = true;
    // The preset display fires on mouse down, so the menu opens on the press.
    presetDisplayButton.setTriggeredOnMouseDown (true);
    presetDisplayButton.getProperties().set ("isPresetDisplay", true);
    setupBarButton (slotAButton);
    setupBarButton (slotBButton);
    lightActiveSlot (processorRef.isStateA.load());
    // A right-click on A opens state popup 0, and on B popup 1.
    slotAButton.onRightClick = [this] (const juce::MouseEvent&)
    { showStatePopup (0, slotAButton); };
    slotBButton.onRightClick = [this] (const juce::MouseEvent&)
    { showStatePopup (1, slotBButton); };
    // The panel and bypass buttons flip their own toggle state on each click.
    setupBarButton (extraPanelButton, true);
    extraPanelButton.setTextImmediate (extraPanel.isVisible() ? "-" : "+");
    extraPanelButton.onClick = [this]
    { toggleExtraPanel(); };
    setupBarButton (bypassButton, true);

    for (auto* b : {&prevPresetButton, &nextPresetButton, &presetDisplayButton, &slotAButton, &slotBButton,
                    &extraPanelButton, &bypassButton})
    {
        b->barStyle = true;
        b->repaint();
        b->setCornerRadius (12.0f);
    }
    // The arrows lose their inner corners and the display has none, so the three buttons join into
    // one bar.
    prevPresetButton.roundTopRight = prevPresetButton.roundBottomRight = false;
    nextPresetButton.roundTopLeft = nextPresetButton.roundBottomLeft = false;
    presetDisplayButton.setCornerRadius (0.0f);
    for (auto* b : {&prevPresetButton, &nextPresetButton, &slotAButton, &slotBButton, &bypassButton})
        b->font = buttonFont (18.0f);
    extraPanelButton.font = buttonFont (23.0f);

    for (auto* b : {&clipModeButton, &cleanModeButton, &clarityButton, &autoGainButton, &manualButton,
                    &websiteButton, &shortcutsButton})
    {
        b->panelStyle = true;
        b->setCornerRadius (12.0f);
        b->repaint();
    }
    for (auto* b : {&manualButton, &websiteButton})
        applyToggleColours (*b, getShortcutsButtonColours (false));
    refreshShortcutsButton();

    // Bypass gets an attachment only if the tree has the parameter.
    if (tree.getParameter (ParamIds::bypassOn) != nullptr)
        bypassOnAttachment = std::make_unique<ButtonAttachment> (tree, ParamIds::bypassOn, bypassButton);

    addChildComponent (bypassOverlay);
    bypassOverlay.setVisible (false);
    // The veil lets clicks pass through to the controls beneath it.
    bypassOverlay.setInterceptsMouseClicks (false, false);
    bypassOverlay.colour = juce::Colours::black;
    bypassOverlay.setCornerRadius (0.0f);
    addChildComponent (presetLoadFlash);
    presetLoadFlash.setVisible (false);
    presetLoadFlash.colour = juce::Colours::white;
    presetLoadFlash.setCornerRadius (0.0f);

    addAndMakeVisible (ledBar);
    ledBar.setOpaque (false);

    // The bypass veil matches bypassOn at once, without a fade.
    if (auto* bypass = tree.getParameter (ParamIds::bypassOn))
    {
        // On above 0.5 shows the veil at 0.8 alpha at once. Off hides it.
        bypassOverlayShown = bypass->getValue() > 0.5f;
        bypassOverlay.setAlpha (bypassOverlayShown ? 0.8f : 0.0f);
        bypassOverlay.setVisible (bypassOverlayShown);
    }

    extraPanelButton.setTextImmediate (extraPanelButton.getToggleState() ? "-" : "+");
    // The mode and switch buttons are filled from the current parameter values.
    refreshClipModeButton();
    refreshCleanModeButton();
    refreshToggleButtons();
    updateToneModeBackground (false);

    keyListener = std::make_unique<InfoKeyListener> (*this);
    addKeyListener (keyListener.get());
    for (auto* id : listenedParameters)
        tree.addParameterListener (id, this);
    // This sets the baseline, so a first broadcast with an unchanged counter skips the restack.
    lastSeenChangeCounter = processorRef.changeCounter.load();
    refreshPresetDisplay();

    // A click into the window gives the editor the keyboard focus, so the
    // shortcuts work from then on (a hidden panel hands the focus of its
    // buttons back to the editor). The editor never takes the focus by
    // itself: until the user clicks into it, the host keeps its keys.
    setWantsKeyboardFocus (true);
    setSize (editorWidth, editorHeight);
}

QelQuorlitharAudioProcessorEditor::~QelQuorlitharAudioProcessorEditor()
{
    // Set first, so the change callback, the async update and the menu command ignore anything
    // that arrives during teardown.
    isClosing = true;

    // Every running fade of this editor ends at once. The desktop's animator is
    // shared by every editor in the process (call-outs fade on it), so only this
    // editor's own children are cancelled there, never the others' animations.
    panelAnimator.cancelAllAnimations (true);
    auto& desktopAnimator = juce::Desktop::getInstance().getAnimator();
    for (auto* child : getChildren())
        desktopAnimator.cancelAnimation (child, true);

    removeMouseListener (&autoCloseListener);
    // Clearing the panel knobs' callbacks stops any late slider event from reaching the editor.
    for (auto* knob : {&outputHpfKnob, &globalMixKnob, &outputLpfKnob})
    {
        knob->onValueChange = nullptr;
        knob->onDragStart = nullptr;
        knob->onDragEnd = nullptr;
        knob->setLookAndFeel (nullptr);
    }

    dialogStack.clear();
    topDialog = nullptr;
    openDialogCount = 0;
    // The inline editor is removed from all fifteen knobs.
    for (auto* knob : allKnobs())
        knob->removeInlineEditor();

    // The processor and tree listeners go before the editor's members are destroyed.
    processorRef.removeChangeListener (this);
    auto& tree = processorRef.getParameterTree();
    for (auto* id : listenedParameters)
        tree.removeParameterListener (id, this);

    if (keyListener != nullptr)
    {
        removeKeyListener (keyListener.get());
        keyListener.reset();
    }
    // Open call-outs (the browser, the A/B popup, or one already dismissed but
    // not yet deleted) outlive the editor until their dismiss message arrives.
    // They leave it here, while it is still whole: once the base class removes
    // them, a box that still had the editor as its listener would call into it.
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (getChildComponent (i)))
        {
            // The box is detached before it is removed, while the editor is still whole.
            detachCallout (*box);
            removeChildComponent (box);
        }
    presetCallout = nullptr;
    statePopupCallout = nullptr;
    // The callout look-and-feel is freed only once the boxes are gone. The hit-box's look-and-feel
    // is freed after its button has let go of it.
    calloutLookAndFeel.reset();
    qelvoxPanelToggle.setLookAndFeel (nullptr);
    hitboxLookAndFeel.reset();
    setLookAndFeel (nullptr);
}

//==============================================================================
void QelQuorlitharAudioProcessorEditor::setupKnob (InteractiveSlider& knob, const juce::String& knobType,
                                                   float readoutHeight)
{
    addAndMakeVisible (knob);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The slider shows no text box of its own. Its readout size comes from readoutFontHeight.
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.getProperties().set ("knob_type", knobType);
    knob.readoutFontHeight = readoutHeight;
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
}

void QelQuorlitharAudioProcessorEditor::setupPanelKnob (InteractiveSlider& knob, const juce::String& parameterId)
{
    extraPanel.addAndMakeVisible (knob);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.getProperties().set ("knob_type", "white");
    knob.getProperties().set ("integerDisplay", true);
    knob.readoutFontHeight = 16.0f;
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::black);
    setKnobDoubleClickDefault (knob, parameterId);
}

void QelQuorlitharAudioProcessorEditor::setKnobDoubleClickDefault (InteractiveSlider& knob,
                                                                   const juce::String& parameterId)
{
    // The default is stored normalised and mapped back into the slider's range. Nothing is set if
    // the parameter is missing.
    if (auto* parameter = processorRef.getParameterTree().getParameter (parameterId))
        knob.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()),
                                        juce::ModifierKeys::altModifier);
}

void QelQuorlitharAudioProcessorEditor::attachKnob (InteractiveSlider& knob, const juce::String& parameterId,
                                                    std::unique_ptr<SliderAttachment>& slot)
{
    auto& tree = processorRef.getParameterTree();
    // Any old attachment is destroyed first. A missing id leaves the slot empty and the knob
    // unattached.
    slot.reset();
    if (tree.getParameter (parameterId) != nullptr)
        slot = std::make_unique<SliderAttachment> (tree, parameterId, knob);
}

void QelQuorlitharAudioProcessorEditor::setupBarButton (BarButton& button, bool clickTogglesState)
{
    addAndMakeVisible (button);
    button.addListener (this);
    // Only buttons that ask for it flip their own toggle state on a click.
    if (clickTogglesState)
        button.setClickingTogglesState (true);
}

void QelQuorlitharAudioProcessorEditor::setupPanelToggle (BarButton& button, const juce::String& parameterId,
                                                          std::unique_ptr<ButtonAttachment>& slot)
{
    extraPanel.addAndMakeVisible (button);
    button.addListener (this);
    button.setClickingTogglesState (true);
    auto& tree = processorRef.getParameterTree();
    slot.reset();
    // An empty slot leaves the toggle unattached, just as in attachKnob.
    if (tree.getParameter (parameterId) != nullptr)
        slot = std::make_unique<ButtonAttachment> (tree, parameterId, button);
}

void QelQuorlitharAudioProcessorEditor::setupPanelLabel (juce::Label& label, const juce::String& text)
{
    extraPanel.addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setFont (montserratFont (16.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    label.setInterceptsMouseClicks (false, false);
}

// Lists the twelve main knobs and the three panel knobs, fifteen in all.
std::vector<InteractiveSlider*> QelQuorlitharAudioProcessorEditor::allKnobs()
{
    return {&fetMixKnob, &tubeMixKnob, &tapeMixKnob, &sslMixKnob, &ureiMixKnob,
            &neveMixKnob, &inputGainKnob, &lowCutFreqKnob, &toneTiltKnob, &highCutFreqKnob,
            &depthGainKnob, &outputGainKnob, &outputHpfKnob, &globalMixKnob, &outputLpfKnob};
}
