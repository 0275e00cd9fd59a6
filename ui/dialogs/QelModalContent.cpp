/*
 * Gives every dialog card its shared look. The constructor sets a fixed window background colour
 * on the dialog look-and-feel, and paint draws the whole card as a panel with 12-px corners.
 */
#include "QelModalContent.h"

#include "widgets/PanelPainter.h"
#include "widgets/PanelStyle.h"

namespace QelDialog
{
QelModalContent::QelModalContent()
{
    dialogLookAndFeel.setColour (juce::ResizableWindow::backgroundColourId, juce::Colour::fromString ("FF4c4c4c"));
    // The rounded corners leave the bounds' corners unpainted, so the component must not claim to
    // be opaque.
    setOpaque (false);
}

QelModalContent::~QelModalContent() = default;

void QelModalContent::paint (juce::Graphics& g)
{
    auto style = defaultPanelStyle();
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}
} // namespace QelDialog
