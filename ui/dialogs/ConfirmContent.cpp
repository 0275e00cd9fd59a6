/*
 * Builds the confirmation card and wires it to its dialog host. The constructor styles the header,
 * title and message labels with the shared card helpers, upper-cases both buttons' text and fixes
 * the size at 480 x 180. It hides CANCEL when no cancel text is given. resized lays out a header
 * band, the message area and a centred row of one or two buttons. showsWhole measures whether a
 * message fits the message label as drawn. bindConfirmContent makes OK finish with 1 and CANCEL
 * with 0, and gives the host the content's look-and-feel.
 */
#include "ConfirmContent.h"

#include "CardStyle.h"
#include "lookandfeel/EmbeddedFonts.h"

#include <algorithm>
#include <set>

namespace QelDialog
{
namespace
{
juce::String orDefault (const juce::String& text, const char* fallback)
{
    // Only a truly empty string falls back; text made of spaces is kept as given.
    return text.isEmpty() ? juce::String (fallback) : text;
}
} // namespace

ConfirmContent::ConfirmContent (const juce::String& title, const juce::String& message, const juce::String& okText,
                                const juce::String& cancelText)
    : okButton (orDefault (okText, "OK"), juce::Font (montserratFont (16.0f)))
    , cancelButton (orDefault (cancelText, "CANCEL"), juce::Font (montserratFont (16.0f)))
{
    styleCardLabels (*this, headerLabel, titleLabel, messageLabel, title, message);

    for (auto* b : {&okButton, &cancelButton})
    {
        addAndMakeVisible (b);
        // The shown text comes from the button's component name, not from the text passed to its
        // constructor.
        b->setButtonText (b->getName().toUpperCase());
        styleDialogButton (*b);
    }
    // resized reads this visibility to choose between the one-button and two-button layouts.
    if (cancelText.isEmpty())
        cancelButton.setVisible (false);

    setSize (480, 180);
}

ConfirmContent::~ConfirmContent() = default;

void ConfirmContent::resized()
{
    const int w = getWidth(), h = getHeight();
    // At the normal height of 180, top is 40. The header row is then 28 high, and the message sits
    // at y 46 with a height of min (140, 80) - 12 = 68.
    const int top = std::min (h, 40);

    layoutHeaderRow (headerLabel, titleLabel, w, std::max (top - 12, 0));
    messageLabel.setBounds (14, top + 6, std::max (w - 28, 0), std::max (std::min (h - top, 80) - 12, 0));

    const bool twoButtons = cancelButton.isVisible();
    // Two buttons span 128 + 20 + 128 = 276, so at width 480 OK starts at x 102 and CANCEL at 250.
    // A lone OK starts at (480 - 128) / 2 = 176.
    const int x0 = (w - (twoButtons ? 276 : 128)) / 2;
    okButton.setBounds (x0, h - 44, 128, 32);
    if (twoButtons)
        cancelButton.setBounds (x0 + 148, h - 44, 128, 32);
}

bool ConfirmContent::showsWhole (const juce::String& message) const
{
    const auto area = messageLabel.getBorderSize().subtractedFrom (messageLabel.getLocalBounds()).toFloat();
    const auto font = messageLabel.getFont();
    // This is the number of whole text lines the area holds, never fewer than one; an area 68 high
    // with a 20-pixel font gives 3.
    const auto lines = std::max (1, (int) (area.getHeight() / font.getHeight()));

    juce::GlyphArrangement glyphs;
    // Wraps the text at the area's width, as the label itself would.
    glyphs.addJustifiedText (font, message, 0.0f, 0.0f, area.getWidth(), juce::Justification::left);

    std::set<float> baselines;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const auto& glyph = glyphs.getGlyph (i);
        // A visible glyph past the right edge means a word too long to wrap.
        if (!glyph.isWhitespace() && glyph.getRight() > area.getWidth())
            return false;
        baselines.insert (glyph.getBaselineY());
    }
    // Each distinct baseline is one wrapped line.
    return (int) baselines.size() <= lines;
}

void bindConfirmContent (ConfirmContent* content, juce::Component* host, std::function<void (int)> finish)
{
    if (content == nullptr || host == nullptr)
        return;

    content->okButton.onClick = [finish]
    { finish (1); };
    content->cancelButton.onClick = [finish]
    { finish (0); };
    // The host draws with a look-and-feel that the content owns. DialogStack::remove and the
    // host's destructor both set it back to null.
    if (&host->getLookAndFeel() != &content->dialogLookAndFeel)
        host->setLookAndFeel (&content->dialogLookAndFeel);
}
} // namespace QelDialog
