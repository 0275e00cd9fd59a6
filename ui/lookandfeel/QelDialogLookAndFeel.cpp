/*
 * Draws dialog text fields as rounded fills in the editor's background colour. A 2 px white
 * rounded ring is added only while the field or one of its children has keyboard focus.
 */
#include "QelDialogLookAndFeel.h"

namespace
{
constexpr float fieldCornerSize = 12.0f;
}

void QelDialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                     juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), fieldCornerSize);
}

void QelDialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.hasKeyboardFocus (true))
        return;

    juce::Path ring;
    // The half-pixel inset and the reduced size keep the stroke centred just inside the field's
    // bounds, with the same corners as the fill.
    ring.addRoundedRectangle (0.5f, 0.5f, static_cast<float> (width - 1), static_cast<float> (height - 1),
                              fieldCornerSize, fieldCornerSize, true, true, true, true);
    g.setColour (juce::Colours::white);
    g.strokePath (ring, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
