#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of the editor's text-drawing look-and-feels: answers the framework's
    typeface request with the embedded typefaces, and hands out fonts that
    carry them from every per-widget font hook (labels and their edit fields,
    text buttons, combo boxes, pop-up menus, tooltips).

    The per-widget hooks matter because the framework resolves a font without
    a typeface through the process-wide default look-and-feel only, never
    through a component's own; the editor must not replace the process-wide one
    (other plug-ins may share the process). Message thread only. */
class EmbeddedFontLookAndFeel : public juce::LookAndFeel_V4
{
public:
    EmbeddedFontLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    juce::Font getLabelFont (juce::Label&) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

private:
    juce::TextLayout layoutTooltip (const juce::String& text, juce::Colour colour) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedFontLookAndFeel)
};
