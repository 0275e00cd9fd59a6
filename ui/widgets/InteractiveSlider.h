#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Every knob of the editor: a rotary slider bound to its parameter by a
    juce::SliderParameterAttachment and drawn by the knob look-and-feel, plus
      - drag sensitivity chosen per mouse event: dragPixelsNormal for the full
        range, dragPixelsFine while Shift is held, and the framework's velocity
        mode while Ctrl, Alt or Cmd is held (Alt at the press returns to the
        default instead); the drag is re-anchored whenever the rate or the
        mode changes, so it changes from the next movement on without a jump,
        and a key pressed or released with the mouse still never moves it;
      - a value readout over the knob: full opacity while pressed, held 1.5 s
        after release, then faded out over 0.5 s of animation-clock time;
      - its own value text ("integerDisplay" and "valueSuffix" properties) and
        parser (parseNumber, truncated to two decimals, clamped to the range);
      - an inline value editor opened by a double click: Return commits (one
        host gesture), Escape or a loss of focus restores the value.
    Message thread only. */
class InteractiveSlider final : public juce::Slider, // a juce::SettableTooltipClient already
                                public juce::Timer
{
public:
    /** The label that hosts the inline text field. */
    class InlineEditLabel final : public juce::Label
    {
    public:
        /** Calls returnCallback on Return instead of posting the framework's
            asynchronous return message. */
        class InlineConfirmTextEditor final : public juce::TextEditor
        {
        public:
            InlineConfirmTextEditor() = default;
            void returnPressed() override;

            std::function<void()> returnCallback;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlineConfirmTextEditor)
        };

        InlineEditLabel() = default;

        juce::Colour editorTextColour;
        juce::FontOptions editorFont;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlineEditLabel)
    };

    InteractiveSlider();
    ~InteractiveSlider() override;

    juce::String getTextFromValue (double value) override;
    double getValueFromText (const juce::String& text) override;

    /** Shows the readout at full opacity and keeps it there (no timer). */
    void showReadout();
    /** Closes the inline editor without committing and without restoring. */
    void removeInlineEditor();
    juce::FontOptions getReadoutFont() const;

    void timerCallback() override;

    juce::Component::SafePointer<InlineEditLabel> inlineEditor;
    bool readoutFading = false;
    juce::uint32 readoutFadeStart = 0;
    float readoutAlpha = 0.0f;
    bool inlineEditing = false;
    int dragPixelsNormal = 500;
    int dragPixelsFine = 4000;
    float readoutFontHeight = 18.0f;
    double valueBeforeEdit = 0.0;
    bool editCommitted = false;

protected:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void paint (juce::Graphics&) override;

private:
    int chooseDragSensitivity (juce::ModifierKeys mods);
    bool isAnchoredDrag() const;
    void anchorDrag (juce::Point<float> position, int pixels);
    bool isVelocityDrag (juce::ModifierKeys mods) const;
    double velocityStep (double movement) const;
    juce::Colour readoutColour() const;
    void setValueAsOneGesture (double newValue);
    void inlineEditCommit();
    void inlineEditRemoval();
    void retire (InlineEditLabel* label);

    // The drag's reference point: the value follows the distance from it.
    // dragProportion is the last step's position along the range before the
    // value snaps to its interval, so slow steps add up as the framework's do.
    juce::Point<float> dragAnchor, lastDragPosition;
    double dragAnchorProportion = 0.0, dragProportion = 0.0;
    int dragAnchorPixels = 0;
    bool velocityDragging = false;

    // Labels closed from inside their own callbacks, deleted on the next message.
    juce::OwnedArray<InlineEditLabel> retiredEditors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveSlider)
};
