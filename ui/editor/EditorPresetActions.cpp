// Loading presets, stepping through them and showing the active one.
#include "QelQuorlitharAudioProcessorEditor.h"

#include "ParameterIds.h"
#include "QelQuorlitharAudioProcessor.h"
#include "dialogs/ConfirmContent.h"
#include "presets/PresetManager.h"

namespace
{
constexpr int loadFlashInMs = 50;
constexpr int loadFlashOutMs = 300;
constexpr float loadFlashLevel = 0.4f;

juce::String namedPresetsMessage (const juce::StringArray& paths, int named)
{
    juce::StringArray quoted;
    for (int i = 0; i < named; ++i)
        quoted.add (paths[i].quoted());

    const auto more = paths.size() - named;
    return (paths.size() == 1 ? "Could not read the preset file " : "Could not read the preset files ") + quoted.joinIntoString (", ") + (more > 0 ? " and " + juce::String (more) + " more." : juce::String ("."));
}

/** Names as many of the presets as fit in the notice, in order, and counts
    the rest; with no room for even one name, only their number. */
juce::String skippedPresetsMessage (const juce::StringArray& paths, const std::function<bool (const juce::String&)>& fits)
{
    auto message = paths.size() == 1 ? juce::String ("Could not read the preset file.")
                                     : "Could not read " + juce::String (paths.size()) + " preset files.";

    for (int named = 1; named <= paths.size(); ++named)
    {
        const auto candidate = namedPresetsMessage (paths, named);
        if (!fits (candidate))
            break;
        message = candidate;
    }
    return message;
}
} // namespace

bool QelQuorlitharAudioProcessorEditor::presetFileExists (const juce::String& path) const
{
    return presetCatalogue.presetExists (path);
}

void QelQuorlitharAudioProcessorEditor::stepPreset (int direction)
{
    // A preset that cannot be read is stepped over, so the buttons never stick
    // on it; the user hears of every one skipped in one notice.
    juce::StringArray skipped;
    for (const auto& target : presetCatalogue.findStepTargets (direction))
    {
        if (presetFileExists (target) && playPreset (target))
            break;
        skipped.add (target);
    }

    if (!skipped.isEmpty())
        showSkippedPresetsNotice (skipped);
}

void QelQuorlitharAudioProcessorEditor::showSkippedPresetsNotice (const juce::StringArray& skipped)
{
    const QelDialog::ConfirmContent card ("Load Failed", {}, "OK", {});
    showNotice ("Load Failed", skippedPresetsMessage (skipped, [&card] (const juce::String& message)
                                                      { return card.showsWhole (message); }));
}

void QelQuorlitharAudioProcessorEditor::loadPresetByName (const juce::String& path)
{
    if (presetManager == nullptr)
        return;

    auto name = path.trim();
    if (name.isEmpty())
        name = presetCatalogue.getDefaultPresetName();

    for (auto* fallback : {"Factory/Default", "Default"})
        if (!presetFileExists (name) && !name.equalsIgnoreCase (fallback) && presetFileExists (fallback))
            name = fallback;

    if (!presetFileExists (name))
    {
        processorRef.setActiveSlotPresetPath (presetCatalogue.getDefaultPresetName());
        refreshPresetDisplay();
        return;
    }

    if (!playPreset (name))
        showNotice ("Load Failed", "Could not read the preset file.");
}

bool QelQuorlitharAudioProcessorEditor::playPreset (const juce::String& name)
{
    if (auto* box = presetCallout.getComponent())
        box->dismiss();

    // A file that cannot be read leaves the settings as they were, so the
    // slot keeps its name, baseline and dirty mark too.
    if (!presetManager->loadPresetFile (presetManager->resolvePresetFile (name)))
        return false;

    // The store leaves the bypass alone on a load, so the veil only has to
    // show the switch as it stands.
    if (auto* bypass = processorRef.getParameterTree().getParameter (ParamIds::bypassOn))
    {
        const bool on = bypass->getValue() > 0.5f;
        pendingBypassValue = on;
        pendingBypass = true;
        bypassOverlayShown = on;
        if (on)
            bypassOverlay.show (0.8f);
        else
            bypassOverlay.hide();
        triggerAsyncUpdate();
    }

    processorRef.setActiveSlotPresetPath (name);
    refreshClipModeButton();
    refreshCleanModeButton();
    refreshToggleButtons();
    updateToneModeBackground (false);
    presetDisplayButton.setHoverTarget (0.0f);
    refreshPresetDisplay();
    flashPresetDisplay();
    restackOverlays();
    return true;
}

void QelQuorlitharAudioProcessorEditor::flashPresetDisplay()
{
    presetLoadFlash.setCornerRadius (presetDisplayButton.cornerRadius);
    presetLoadFlash.roundTopLeft = presetDisplayButton.roundTopLeft;
    presetLoadFlash.roundTopRight = presetDisplayButton.roundTopRight;
    presetLoadFlash.roundBottomLeft = presetDisplayButton.roundBottomLeft;
    presetLoadFlash.roundBottomRight = presetDisplayButton.roundBottomRight;
    presetLoadFlash.repaint();
    presetLoadFlash.setBounds (presetDisplayButton.getBounds());
    presetLoadFlash.toFront (false);
    presetLoadFlash.pulse (loadFlashInMs, loadFlashOutMs, loadFlashLevel, 1);
}

void QelQuorlitharAudioProcessorEditor::refreshPresetDisplay()
{
    presetCatalogue.scanIfNeeded();

    auto path = processorRef.getSlotPresetPath (activeSlot()).trim();
    if (presetCatalogue.getEntries().empty() || path.isEmpty() || !presetFileExists (path))
        path = presetCatalogue.getDefaultPresetName();

    const bool dirty = processorRef.isSlotDirty (activeSlot());
    auto name = PresetCatalogue::presetNameOf (path);

    // A name that several folders share is shown with its folder.
    const auto lowerName = name.toLowerCase();
    const auto sharing = std::count_if (presetCatalogue.getEntries().begin(), presetCatalogue.getEntries().end(),
                                        [&] (const auto& e)
                                        { return PresetCatalogue::presetNameOf (e.path).toLowerCase() == lowerName; });
    if (sharing > 1)
    {
        juce::String folder, part;
        name = (PresetCatalogue::splitPresetPath (path, folder, part) ? folder : juce::String ("User")) + juce::String (juce::CharPointer_UTF8 (" \xe2\x80\xa2 ")) + name;
    }

    presetDisplayButton.getProperties().set ("presetName", name);
    presetDisplayButton.getProperties().set ("presetDirty", dirty);
    presetDisplayButton.setTooltip (path);

    auto text = " " + name + " ";
    if (dirty)
        text << " *";
    if (text != presetDisplayButton.getButtonText())
    {
        presetDisplayButton.setButtonText (text);
        presetDisplayButton.repaint();
    }
}
