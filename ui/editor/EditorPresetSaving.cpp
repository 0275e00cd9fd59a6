// Saving the current settings as a user preset, and deleting the active one.
#include "QelQuorlitharAudioProcessorEditor.h"

#include "QelQuorlitharAudioProcessor.h"
#include "dialogs/DialogRoutines.h"
#include "presets/PresetManager.h"

namespace
{
// Upper bound on a cleaned name in characters. Longer names keep their first 64 characters, minus
// any spaces those end with.
constexpr int maxPresetNameLength = 64;

// A default-constructed File names nothing, so it is rejected before the file system is asked. A
// folder standing at the path also counts as no file.
bool isExistingFile (const juce::File& file)
{
    return file != juce::File() && file.existsAsFile();
}

/** Inside the presets folders and not a factory preset, by path or by real
    location: where a confirmed delete may remove a file. */
bool isDeletableLocation (const PresetManager& manager, const juce::File& file)
{
    // Both tests must pass. A path outside the root, or one the manager places in the factory
    // folder, is not deletable here.
    return file.isAChildOf (manager.getPresetsRoot()) && ! manager.isInFactoryFolder (file);
}

// Only the part before the first dot is compared, upper-cased, so "nul.txt" and "Com3" count as
// reserved. COM and LPT need exactly one digit from 1 to 9 after them, so "COM10" and "LPT0" pass.
bool isReservedDeviceName (const juce::String& name)
{
    const auto stem = name.toUpperCase().upToFirstOccurrenceOf (".", false, false);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;
    const auto last = stem.getLastCharacter();
    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT")) && last >= '1' && last <= '9';
}
} // namespace

juce::String QelQuorlitharAudioProcessorEditor::sanitisePresetName (const juce::String& typed)
{
    auto name = typed.trim();
    if (name.endsWithIgnoreCase (".qel"))
        name = name.dropLastCharacters (4).trim();

    juce::String spaced;
    for (auto c : name)
        spaced += (c < 32 || juce::String ("\"*/:<>?\\|").containsChar (c)) ? juce::juce_wchar (' ') : c;
    name = spaced.trim();

    // The loop is needed because one replace pass turns three spaces into two.
    while (name.contains ("  "))
        name = name.replace ("  ", " ");

    name = name.trimEnd();
    // Each dot removed may uncover spaces, which are trimmed before the next test, so "Tone. ."
    // ends as "Tone".
    while (name.endsWithChar ('.'))
        name = name.dropLastCharacters (1).trimEnd();

    if (name == "." || name == "..")
        return {};
    if (name.length() > maxPresetNameLength)
        name = name.substring (0, maxPresetNameLength).trimEnd();

    return isReservedDeviceName (name) ? juce::String() : name;
}

void QelQuorlitharAudioProcessorEditor::savePresetAs()
{
    // The suggested name comes from the active slot's stored path. A user preset is offered under
    // its own name, ready to overwrite, while a factory or empty path gets "My Preset".
    presetCatalogue.scanIfNeeded();

    juce::String initial ("My Preset");
    const auto path = processorRef.getSlotPresetPath (activeSlot()).trim();
    if (path.isNotEmpty() && ! PresetCatalogue::isFactoryPresetPath (path))
        initial = PresetCatalogue::presetNameOf (path);

    // The dialog answers later and the editor may be gone by then; the SafePointer turns the
    // callback into a no-op in that case.
    juce::Component::SafePointer<QelQuorlitharAudioProcessorEditor> self (this);
    QelDialog::showPresetNameDialog (this, "Save Preset", "Enter a name for the new preset", initial,
                                     [self] (int result, const juce::String& text)
                                     {
                                         if (self != nullptr)
                                             self->onSavePresetDialogResult (result, text);
                                     });
}

void QelQuorlitharAudioProcessorEditor::onSavePresetDialogResult (int result, const juce::String& text)
{
    // Result 1 is the confirming button; any other result only repaints.
    if (result == 1)
    {
        const auto name = sanitisePresetName (text);
        if (name.isEmpty())
        {
            showNotice ("Invalid Name", "Preset name cannot be empty (and cannot contain reserved characters).");
        }
        else if (! PresetManager::fitsInAFileName (::sanitisePresetName (name)))
        {
            showNotice ("Invalid Name", "Preset name is too long to be stored as a file.\n\nPlease use a shorter name.");
        }
        else if (presetManager != nullptr && isExistingFile (presetManager->getUserPresetFile (name)))
        {
            juce::Component::SafePointer<QelQuorlitharAudioProcessorEditor> self (this);
            QelDialog::showConfirmDialog (this, "Overwrite Preset", "\"" + name + "\" already exists. Overwrite it?",
                                          "Overwrite", "Cancel",
                                          [self, name] (int answer)
                                          {
                                              if (self == nullptr)
                                                  return;
                                              if (answer == 1)
                                                  self->writePresetFile (name);
                                              self->repaint();
                                          });
        }
        else
        {
            writePresetFile (name);
        }
    }
    // This repaints on every path, including cancel, and right away even while an overwrite
    // question is still open.
    repaint();
}

void QelQuorlitharAudioProcessorEditor::writePresetFile (const juce::String& name)
{
    if (presetManager == nullptr)
        return;

    // The store cleans once more (a cut at 64 characters can leave a trailing
    // dot it drops), so the file checked and loaded is the one it wrote.
    const auto stored = ::sanitisePresetName (name);
    const auto file = presetManager->getUserPresetFile (stored);
    // The save counts as failed when the cleaned name is empty, when the write reports failure, or
    // when no file stands at the path afterwards. No rescan happens in that case.
    if (stored.isEmpty() || ! presetManager->saveStateToFile (file) || ! isExistingFile (file))
    {
        showNotice ("Save Failed", "Could not write the preset file.\n\nPlease try a different name.");
        return;
    }

    // A full rescan puts the new file in the catalogue before it is loaded as "User/" plus the
    // stored name, which makes it the active preset.
    presetCatalogue.scanPresetFiles();
    loadPresetByName ("User/" + stored);
}

void QelQuorlitharAudioProcessorEditor::deletePreset()
{
    presetCatalogue.scanIfNeeded();
    const auto path = processorRef.getSlotPresetPath (activeSlot());

    // Empty and factory paths are refused with a notice before any confirmation opens; only a user
    // path reaches the dialog.
    if (path.isEmpty())
        showNotice ("Delete Preset", "No preset selected. Select a preset to delete.");
    else if (PresetCatalogue::isFactoryPresetPath (path))
        showNotice ("Delete Preset", "Factory presets cannot be deleted.");
    else
    {
        juce::Component::SafePointer<QelQuorlitharAudioProcessorEditor> self (this);
        QelDialog::showConfirmDialog (this, "Delete Preset",
                                      "Are you sure you want to permanently delete\n\"" + path + "\"?", "Delete", "Cancel",
                                      [self, path] (int result)
                                      {
                                          if (self != nullptr)
                                              self->deleteCurrentPresetFile (result, path);
                                      });
    }
}

void QelQuorlitharAudioProcessorEditor::deleteCurrentPresetFile (int result, const juce::String& confirmedPath)
{
    if (result == 1 && presetManager != nullptr)
    {
        // Something still stands at the path after the attempt (a folder, or a
        // file the system would not delete): the user is told, and the catalogue
        // and the active preset stay as they were.
        const auto file = presetManager->resolvePresetFile (confirmedPath);
        // A file outside the presets root or in the factory folder is left alone, and a path where
        // nothing exists counts as already gone. Both fall through to the rescan as if deleted.
        // Only a deletable location holding a non-file, or a file that won't delete, ends in the
        // notice.
        if (isDeletableLocation (*presetManager, file) && file.exists() && ! (file.existsAsFile() && file.deleteFile()))
        {
            showNotice ("Delete Failed", "Could not delete the preset file.");
            repaint();
            return;
        }

        // The rescan drops the deleted path from the browser list and the step order.
        presetCatalogue.scanPresetFiles();
        // The slot may have moved on while the dialog was open (a state restore,
        // another editor): its live settings then stay.
        if (processorRef.getSlotPresetPath (activeSlot()).trim() == confirmedPath.trim())
            loadPresetByName ("Factory/Default");
        else
            refreshPresetDisplay();
    }
    // This repaint also covers a cancelled confirmation.
    repaint();
}
