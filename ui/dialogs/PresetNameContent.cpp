/*
 * Builds and wires the card that asks for a preset name. The constructor makes a TextInputContent
 * whose Return confirms, fixes the card at 640 x 224 and sets the message font. resized places the
 * header, the message, the field and the two buttons from the card's size alone.
 * bindPresetNameContent connects CONFIRM, CANCEL and Return to one finish callback and gives the
 * field the keyboard focus.
 */
#include "PresetNameContent.h"

#include "CardStyle.h"
#include "lookandfeel/EmbeddedFonts.h"

#include <algorithm>

namespace QelDialog
{
// Passing true for returnConfirms makes the field single-line and lets Return run onConfirm.
PresetNameContent::PresetNameContent (const juce::String& title, const juce::String& message,
                                      const juce::String& initialText)
    : TextInputContent (title, message, initialText, true)
{
    // resized derives every position from this size, so a different size moves the whole layout
    // with it.
    setSize (640, 224);
    messageLabel.setFont (juce::Font (montserratFont (15.0f)));
}

PresetNameContent::~PresetNameContent() = default;

void PresetNameContent::resized()
{
    const int w = getWidth(), h = getHeight();
    // The header band is 48 px, clipped to the card height so that a very short card yields no
    // negative offsets.
    const int top = std::min (h, 48);
    const int rowWidth = std::max (w - 24, 0);

    // The header row gets the band less 12 px, which is 36 px at full size.
    layoutHeaderRow (headerLabel, titleLabel, w, std::max (top - 12, 0));

    // Message and field form one block centred between the header and the buttons.
    const int gap = std::max ((h - 44 - top - 68) / 2, 0);
    // The block is 68 px tall (message at +6, field at +36, 32 px high) and sits between the
    // header and the 44-px button band. At 224 px high the gap is (224 - 44 - 48 - 68) / 2 = 32,
    // so the message sits at y 86 and the field at y 116.
    messageLabel.setBounds (12, top + 6 + gap, rowWidth, 16);
    textField.setBounds (24, top + 36 + gap, std::max (w - 48, 0), 32);

    // Two 128-px buttons with a 20-px gap make 276 px, centred: at 640 wide, CONFIRM starts at 182
    // and CANCEL at 330.
    const int x0 = (w - 276) / 2;
    confirmButton.setBounds (x0, h - 44, 128, 32);
    cancelButton.setBounds (x0 + 148, h - 44, 128, 32);
}

void bindPresetNameContent (PresetNameContent* content, juce::Component* host, std::function<void (int)> finish)
{
    // A null content or host returns with nothing wired, so the buttons and Return then do
    // nothing.
    if (content == nullptr || host == nullptr)
        return;

    // finish receives 1 for confirm and 0 for cancel. Each lambda holds its own copy of finish.
    content->confirmButton.onClick = [finish] { finish (1); };
    content->cancelButton.onClick = [finish] { finish (0); };
    // The host then draws with the content's dialogLookAndFeel, which the content owns as a
    // member.
    if (&host->getLookAndFeel() != &content->dialogLookAndFeel)
        host->setLookAndFeel (&content->dialogLookAndFeel);
    content->textField.grabKeyboardFocus();
    // Selecting all of the text means the first key typed replaces the initial name.
    content->textField.selectAll();
    // TextInputContent's returnCallback runs onConfirm, so Return in the field gives finish (1),
    // exactly as CONFIRM does.
    content->onConfirm = [finish] { finish (1); };
}
} // namespace QelDialog
