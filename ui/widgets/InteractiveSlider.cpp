#include "InteractiveSlider.h"

#include "AnimationClock.h"
#include "ParseNumber.h"
#include "lookandfeel/EmbeddedFonts.h"

#include <cmath>

namespace
{
constexpr int readoutHoldMs = 1500;
constexpr int readoutFadeTickMs = 33;
constexpr float readoutFadeMs = 500.0f;

juce::String twoDecimals (double value)
{
    const juce::String text (value, 2);
    return text == "-0.00" ? juce::String ("0.00") : text;
}
} // namespace

//==============================================================================
void InteractiveSlider::InlineEditLabel::InlineConfirmTextEditor::returnPressed()
{
    if (returnCallback)
        returnCallback();
    else
        juce::TextEditor::returnPressed();
}

juce::TextEditor* InteractiveSlider::InlineEditLabel::createEditorComponent()
{
    auto* ed = new InlineConfirmTextEditor();
    ed->setOpaque (false);
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                     juce::TextEditor::focusedOutlineColourId, juce::TextEditor::highlightColourId })
        ed->setColour (id, juce::Colours::transparentBlack);
    for (auto id : { juce::TextEditor::textColourId, juce::TextEditor::highlightedTextColourId })
        ed->setColour (id, editorTextColour);
    ed->setColour (juce::CaretComponent::caretColourId, editorTextColour);
    ed->setJustification (juce::Justification::centred);
    ed->setFont (juce::Font (editorFont));
    ed->setMultiLine (false);
    ed->setReturnKeyStartsNewLine (false);
    ed->setSelectAllWhenFocused (false);
    ed->setScrollbarsShown (false);
    ed->setBorder (juce::BorderSize<int> (0));
    ed->setCaretVisible (true);
    return ed;
}

//==============================================================================
InteractiveSlider::InteractiveSlider()
{
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

InteractiveSlider::~InteractiveSlider()
{
    stopTimer();
    removeInlineEditor();
    inlineEditor = nullptr;
}

juce::String InteractiveSlider::getTextFromValue (double value)
{
    const auto& props = getProperties();
    juce::String text;

    if ((bool) props.getWithDefault ("integerDisplay", false))
        text = juce::String ((juce::int64) std::nearbyint (value)); // halves to even
    else
        text = twoDecimals (value);

    return text + props["valueSuffix"].toString();
}

double InteractiveSlider::getValueFromText (const juce::String& text)
{
    const double current = getValue();
    auto t = text.trim();
    if (t.isEmpty())
        return current;

    const auto suffix = getProperties()["valueSuffix"].toString();
    if (suffix.isNotEmpty() && t.endsWithIgnoreCase (suffix))
        t = t.dropLastCharacters (suffix.length()).trimEnd();

    const auto parsed = parseNumber (t);
    if (! parsed)
        return current;

    // Two decimals, truncated toward zero (0.29 gives 0.28: 0.29 * 100 is just below 29).
    return juce::jlimit (getMinimum(), getMaximum(), std::trunc (*parsed * 100.0) / 100.0);
}

juce::FontOptions InteractiveSlider::getReadoutFont() const
{
    const auto type = getProperties()["knob_type"].toString();
    const bool neutral = type == "black" || type == "white";
    return neutral ? montserratFont (readoutFontHeight) : jostFont (readoutFontHeight);
}

juce::Colour InteractiveSlider::readoutColour() const
{
    return findColour (juce::Slider::textBoxTextColourId); // own colour first, then the look-and-feel's
}

//==============================================================================
void InteractiveSlider::showReadout()
{
    stopTimer();
    readoutFading = false;
    readoutAlpha = 1.0f;
    repaint();
}

void InteractiveSlider::timerCallback()
{
    if (! readoutFading)
    {
        readoutFading = true;
        readoutFadeStart = AnimationClock::now();
        startTimer (readoutFadeTickMs);
        return;
    }

    const auto elapsed = (float) AnimationClock::elapsedMs (readoutFadeStart, AnimationClock::now());
    readoutAlpha = juce::jlimit (0.0f, 1.0f, 1.0f - elapsed / readoutFadeMs);
    repaint();

    if (elapsed >= readoutFadeMs)
    {
        stopTimer();
        readoutAlpha = 0.0f;
        repaint();
    }
}

//==============================================================================
int InteractiveSlider::chooseDragSensitivity (juce::ModifierKeys mods)
{
    const int pixels = mods.isShiftDown() ? dragPixelsFine : dragPixelsNormal;
    setMouseDragSensitivity (pixels);
    return pixels;
}

bool InteractiveSlider::isAnchoredDrag() const
{
    return getSliderStyle() == juce::Slider::RotaryHorizontalVerticalDrag && getThumbBeingDragged() >= 0;
}

void InteractiveSlider::anchorDrag (juce::Point<float> position, int pixels)
{
    dragAnchor = lastDragPosition = position;
    dragAnchorProportion = dragProportion;
    dragAnchorPixels = pixels;
}

bool InteractiveSlider::isVelocityDrag (juce::ModifierKeys mods) const
{
    // The framework's rule, with its default keys (never changed here): Ctrl,
    // Alt or Cmd held swaps the slider's own mode.
    return getVelocityBasedMode() != (getVelocityModeIsSwappable() && mods.testFlags (juce::ModifierKeys::ctrlAltCommandModifiers));
}

double InteractiveSlider::velocityStep (double movement) const
{
    // The framework's velocity curve: a proportion of the range that grows
    // with the speed of the movement. A rotary knob has no slider region of
    // its own, so the speed scale stays at the framework's floor of 200 px.
    constexpr double maxSpeed = 200.0;
    const auto speed = juce::jlimit (0.0, maxSpeed, std::abs (movement));
    if (juce::approximatelyEqual (speed, 0.0))
        return 0.0;

    const auto excess = juce::jmax (0.0, speed - getVelocityThreshold()) / maxSpeed;
    const auto step = 0.2 * getVelocitySensitivity() * (1.0 + std::sin (juce::MathConstants<double>::pi * (1.5 + juce::jmin (0.5, getVelocityOffset() + excess))));
    return movement < 0.0 ? -step : step;
}

void InteractiveSlider::mouseDown (const juce::MouseEvent& e)
{
    const int pixels = chooseDragSensitivity (e.mods);
    juce::Slider::mouseDown (e);
    dragProportion = valueToProportionOfLength (getValue());
    velocityDragging = false;
    anchorDrag (e.position, pixels);

    stopTimer();
    readoutFading = false;
    readoutAlpha = 1.0f;
    repaint();
}

void InteractiveSlider::mouseDrag (const juce::MouseEvent& e)
{
    const int pixels = chooseDragSensitivity (e.mods);

    if (! isEnabled())
        return;

    // The framework measures an ordinary drag from the press with one
    // sensitivity, so a change of Shift, or the end of a velocity drag, would
    // make the value jump; this style measures from an anchor that moves to
    // the current point whenever the rate or the mode changes.
    if (! isAnchoredDrag())
    {
        juce::Slider::mouseDrag (e);
        return;
    }

    const bool velocity = isVelocityDrag (e.mods);
    if (velocity)
    {
        // Each movement adds its own step, so the mode can start at any point.
        const auto step = velocityStep ((e.position.x - lastDragPosition.x) + (lastDragPosition.y - e.position.y));
        dragProportion += step;
        if (! juce::approximatelyEqual (step, 0.0))
            e.source.enableUnboundedMouseMovement (true, false); // as the framework: the cursor hides and never stops
    }
    else
    {
        if (velocityDragging)
            anchorDrag (e.position, pixels); // the release restored the cursor: measure from where it is now
        else if (pixels != dragAnchorPixels)
            anchorDrag (lastDragPosition, pixels); // the current value belongs to the previous point
        const auto distance = (e.position.x - dragAnchor.x) + (dragAnchor.y - e.position.y);
        dragProportion = dragAnchorProportion + distance / (double) pixels;
    }
    velocityDragging = velocity;
    lastDragPosition = e.position;

    dragProportion = getRotaryParameters().stopAtEnd ? juce::jlimit (0.0, 1.0, dragProportion)
                                                     : dragProportion - std::floor (dragProportion);
    setValue (snapValue (proportionOfLengthToValue (dragProportion), velocity ? juce::Slider::velocityDrag : juce::Slider::absoluteDrag),
              juce::sendNotificationSync);
}

void InteractiveSlider::modifierKeysChanged (const juce::ModifierKeys& mods)
{
    // Leaving the velocity mode with the cursor hidden, the framework shows the
    // cursor again and then moves the pointer once more, to where its own
    // press-relative measure would put the value. This knob measures from an
    // anchor instead, and would take that second move for a drag step. So it
    // shows the cursor itself, where the hidden pointer is (kept inside the
    // knob), and measures on from there: the move that puts the pointer back
    // lands on the anchor and changes nothing.
    if (isEnabled() && isAnchoredDrag() && ! isVelocityDrag (mods))
        for (auto& source : juce::Desktop::getInstance().getMouseSources())
            if (source.isUnboundedMouseMovementEnabled() && source.getComponentUnderMouse() == this)
            {
                source.enableUnboundedMouseMovement (false);
                velocityDragging = false;
                anchorDrag (getLocalPoint (nullptr, source.getScreenPosition()), chooseDragSensitivity (mods));
            }

    juce::Slider::modifierKeysChanged (mods);
}

void InteractiveSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    stopTimer();
    readoutFading = false;
    startTimer (readoutHoldMs);
}

//==============================================================================
void InteractiveSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    if (inlineEditing || readoutAlpha <= 0.0f)
        return;

    g.setColour (readoutColour().withMultipliedAlpha (readoutAlpha));
    g.setFont (getReadoutFont());
    g.drawText (getTextFromValue (getValue()), getLocalBounds(), juce::Justification::centred, false);
}

//==============================================================================
void InteractiveSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (inlineEditing)
        return;

    removeInlineEditor();
    inlineEditing = true;
    readoutAlpha = 0.0f;
    repaint();
    valueBeforeEdit = getValue();
    editCommitted = false;

    auto* label = new InlineEditLabel();
    label->editorTextColour = readoutColour();
    label->editorFont = getReadoutFont();
    const juce::Font font (label->editorFont);
    addAndMakeVisible (label);
    inlineEditor = label;

    const int g = juce::roundToInt (font.getHeight());
    label->setBounds (0, std::max ((getHeight() - g - 2) / 2, 0), getWidth(), g + 2);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::textColourId, label->editorTextColour);
    label->setJustificationType (juce::Justification::centred);
    label->setFont (font);
    label->setText ({}, juce::dontSendNotification);
    label->setEditable (true, true, true);
    label->showEditor();

    if (auto* ed = dynamic_cast<InlineEditLabel::InlineConfirmTextEditor*> (label->getCurrentTextEditor()))
    {
        ed->grabKeyboardFocus();
        ed->setCaretPosition (0);
        ed->setBorder (juce::BorderSize<int> (0));
        ed->setJustification (juce::Justification::centred);
        ed->setIndents (0, std::max ((int) std::roundf (((float) label->getHeight() - ed->getFont().getHeight()) * 0.5f), 0));
        ed->returnCallback = [this] { inlineEditCommit(); };
    }
    label->onEditorHide = [this] { inlineEditRemoval(); };
}

void InteractiveSlider::setValueAsOneGesture (double newValue)
{
    // The attachment sends a value change outside a drag without a gesture of
    // its own; the host must see a typed value as one complete gesture.
    if (juce::exactlyEqual (newValue, getValue()))
        return;

    const juce::Slider::ScopedDragNotification gesture (*this);
    setValue (newValue, juce::sendNotificationSync);
}

void InteractiveSlider::inlineEditCommit()
{
    auto* label = inlineEditor.getComponent();
    auto* ed = label != nullptr ? label->getCurrentTextEditor() : nullptr;
    if (ed == nullptr)
        return;

    setValueAsOneGesture (getValueFromText (ed->getText().trim()));
    editCommitted = true;

    // Return arrives inside the text field's own key handling; closing the
    // label deletes that field, so the close waits for the next message.
    juce::MessageManager::callAsync ([target = juce::Component::SafePointer<InlineEditLabel> (label)]
                                     {
                                         if (target != nullptr)
                                             target->hideEditor (true);
                                     });
}

void InteractiveSlider::inlineEditRemoval()
{
    if (! editCommitted)
        setValueAsOneGesture (valueBeforeEdit); // also undoes host changes made meanwhile

    stopTimer();
    auto* label = inlineEditor.getComponent();
    inlineEditor = nullptr;
    retire (label);

    inlineEditing = false;
    showReadout();
    startTimer (readoutHoldMs);
}

void InteractiveSlider::removeInlineEditor()
{
    const bool wasEditing = inlineEditing;

    if (auto* label = inlineEditor.getComponent())
    {
        label->onEditorHide = nullptr;
        label->setEditable (false, false, false);
        inlineEditor = nullptr;
        retire (label);
    }

    if (wasEditing)
    {
        inlineEditing = false;
        showReadout();
    }
}

void InteractiveSlider::retire (InlineEditLabel* label)
{
    if (label == nullptr)
        return;

    // The label may be in the middle of its own hideEditor or key handling:
    // take it out of the slider now and delete it on the next message (or
    // with the slider, whichever comes first).
    removeChildComponent (label);
    if (label->isCurrentlyModal (false))
        label->exitModalState (0);
    retiredEditors.add (label);

    juce::MessageManager::callAsync ([self = juce::Component::SafePointer<InteractiveSlider> (this)]
                                     {
                                         if (self != nullptr)
                                             self->retiredEditors.clear();
                                     });
}
