#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The editor's flat, self-painted text button, in one of three styles: panel
    (side panels and dialogs), bar (top bar and the A/B state menu) or plain
    (neither flag). It animates a hover level and cross-fades its text over
    150 ms of animation-clock time, hands right clicks to onRightClick instead
    of clicking, never reacts to keys, and in its preset-display form (the
    "isPresetDisplay" property) draws the "presetName" property elided to fit,
    followed by "*" while "presetDirty" is set.

    The editor sets the public members and the properties once after
    construction. Message thread only. */
class BarButton final : public juce::Button, // a juce::SettableTooltipClient already
                        private juce::Timer
{
public:
    BarButton (const juce::String& name, const juce::Font& textFont);
    ~BarButton() override;

    void setCornerRadius (float radius);
    void setTextImmediate (const juce::String& newText);
    /** Cross-fades from the current text to the new one. */
    void setTextAnimated (const juce::String& newText);
    void setToggleVisual (bool shouldLookToggled);
    /** Animates the hover level from where it is to level (clamped to 0..1). */
    void setHoverTarget (float level);

    /** The longest prefix of s, plus "...", that fits maxWidth pixels in font;
        s itself when it fits, empty when nothing can be shown. */
    static juce::String elide (const juce::String& s, float maxWidth, const juce::Font& font);
    /** Width of s on one line, trailing spaces included, rounded up; 0 when empty. */
    static int textWidth (const juce::String& s, const juce::Font& font);

    void timerCallback() override;

    std::function<void (const juce::MouseEvent&)> onRightClick;
    juce::Font font;
    bool toggleVisual = false;
    bool drawOutline = false;
    bool lightText = false;
    float cornerRadius = 12.0f;
    bool roundTopLeft = true, roundTopRight = true, roundBottomLeft = true, roundBottomRight = true;
    bool panelStyle = false;
    bool barStyle = false;
    bool hoverTint = false;
    bool useCustomColours = false;
    juce::Colour customBackground, customText;
    bool rightClickActive = false;
    float hoverLevel = 0.0f;
    float hoverStart = 0.0f;
    float hoverTarget = 0.0f;
    juce::uint32 hoverStartTime = 0;
    juce::String fadeFromText;
    float textFade = 1.0f;
    juce::uint32 textFadeStartTime = 0;
    bool textFading = false;
    int justification = juce::Justification::centred;
    int textIndent = 0;

protected:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    struct Colours
    {
        juce::Colour body, text;
    };

    Colours chooseColours() const;
    juce::Path shapeOf (juce::Rectangle<float> area, float radius) const;
    void paintNormalText (juce::Graphics&, juce::Colour textColour, juce::Rectangle<float> area) const;
    void paintPresetDisplay (juce::Graphics&, juce::Colour textColour, juce::Rectangle<float> area) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarButton)
};
