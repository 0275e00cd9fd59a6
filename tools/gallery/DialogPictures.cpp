// The in-window dialog cards over the editor's background.
#include "GalleryPictures.h"

#include "BinaryData.h"
#include "dialogs/ConfirmContent.h"
#include "dialogs/EmbeddedDialogHost.h"
#include "dialogs/PresetNameContent.h"

namespace
{
/** The card in its host (veil included) over the editor's background. */
juce::Image overEditor (std::unique_ptr<QelDialog::QelModalContent> content)
{
    // The raw pointer is taken before the move, because content is empty after std::move. The card
    // is needed afterwards only for its dialog look-and-feel.
    auto* card = content.get();
    auto host = QelDialog::createEmbeddedDialogHost (std::move (content));
    host->setLookAndFeel (&card->dialogLookAndFeel);
    // The host and the picture are both 752 x 608, so drawing the host's snapshot at 0,0 covers
    // the whole background.
    host->setSize (752, 608);

    juce::Image picture (juce::Image::ARGB, 752, 608, true);
    juce::Graphics g (picture);
    // The background is scaled to fill the picture, with the card and its veil drawn over it next.
    g.drawImage (juce::ImageCache::getFromMemory (BinaryData::QUOR_BG_png, BinaryData::QUOR_BG_pngSize),
                 picture.getBounds().toFloat());
    g.drawImageAt (snapshotOf (*host), 0, 0);
    return picture;
}

juce::Image confirmTwoButtons()
{
    return overEditor (std::make_unique<QelDialog::ConfirmContent> ("Delete preset", "Delete \"User/Warm Vox\"? This cannot be undone.",
                                                                    "Delete", "Cancel"));
}

juce::Image confirmOneButton()
{
    // Both button labels are passed empty; this is the variant the gallery names one-button.
    return overEditor (std::make_unique<QelDialog::ConfirmContent> ("Problem", "The preset could not be saved.", "", ""));
}

juce::Image presetName()
{
    auto content = std::make_unique<QelDialog::PresetNameContent> ("Save preset", "Name the new preset", "Warm Vox 2");
    // Selecting the prefilled name makes the picture show the selection highlight in the text
    // field.
    content->textField.selectAll();
    return overEditor (std::move (content));
}
} // namespace

std::vector<GalleryPicture> dialogPictures()
{
    return {
        { "dialog-confirm", confirmTwoButtons },
        { "dialog-confirm-one-button", confirmOneButton },
        { "dialog-preset-name", presetName },
    };
}
