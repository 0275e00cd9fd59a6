// The preset browser: a call-out under the preset bar listing the catalogue.
#include "QelQuorlitharAudioProcessorEditor.h"

#include "EditorCommandIds.h"
#include "QelQuorlitharAudioProcessor.h"
#include "dialogs/PresetCalloutContent.h"
#include "widgets/AnimationClock.h"

namespace
{
// For 220 ms after a toggle dismisses the browser, a further toggle does not reopen it; browserGap
// is the pixel gap between the preset bar and the browser.
constexpr juce::uint32 reopenBlockMs = 220;
constexpr int browserGap = 6;

// One row per preset, in the given order, marked active when its path equals activePath ignoring
// case, and flagged when it is a factory path.
std::vector<PresetBrowserEntry> presetRows (const std::vector<PresetListEntry>& presets, const juce::String& activePath)
{
    std::vector<PresetBrowserEntry> rows;
    for (const auto& p : presets)
        rows.push_back ({ PresetBrowserEntry::preset, p.path, p.label, p.path.equalsIgnoreCase (activePath),
                          PresetCatalogue::isFactoryPresetPath (p.path) });
    return rows;
}

void append (std::vector<PresetBrowserEntry>& to, std::vector<PresetBrowserEntry> rows)
{
    to.insert (to.end(), std::make_move_iterator (rows.begin()), std::make_move_iterator (rows.end()));
}
} // namespace

bool QelQuorlitharAudioProcessorEditor::isPresetMenuReopenBlocked() const
{
    // Blocked only within the block's own 220 ms, counted in unsigned
    // arithmetic: right across the counter's wrap, and never for a block that
    // was not set (the member starts at 0 while the counter may be far on).
    const juce::uint32 remaining = presetMenuReopenBlockedUntil - AnimationClock::now();
    // Example: blocked at now 1000, so until is 1220; at now 1100 remaining is 120 and the menu
    // stays shut; at 1300 remaining wraps to 2^32 - 80 and it may open.
    return remaining > 0 && remaining <= reopenBlockMs;
}

void QelQuorlitharAudioProcessorEditor::blockPresetMenuReopen()
{
    presetMenuReopenBlockedUntil = AnimationClock::now() + reopenBlockMs;
}

// An open browser is sent a dismiss message and the reopen block starts; otherwise the browser
// opens unless a block is still running.
void QelQuorlitharAudioProcessorEditor::togglePresetMenu()
{
    if (isClosing)
        return;
    if (auto* box = presetCallout.getComponent())
    {
        box->postCommandMessage (EditorCommandIds::callOutBoxDismissCommandId);
        blockPresetMenuReopen();
        return;
    }
    if (! isPresetMenuReopenBlocked())
        showPresetMenu();
}

// Rows come in this order: each non-user folder under its own upper-case header, in orderFolders'
// order; then one USER PRESETS header holding every user folder and the root presets; then a
// separator and the save and delete rows, which are always present.
std::vector<PresetBrowserEntry> QelQuorlitharAudioProcessorEditor::buildPresetBrowserRows (const juce::String& activePath) const
{
    const auto grouped = presetCatalogue.buildPresetList();
    const auto folders = PresetCatalogue::orderFolders (grouped);

    std::vector<PresetBrowserEntry> rows;
    for (const auto& folder : folders)
    {
        if (PresetCatalogue::isUserFolder (folder))
            continue;
        rows.push_back ({ PresetBrowserEntry::header, folder, folder.toUpperCase() });
        append (rows, presetRows (grouped.folders.at (folder), activePath));
    }

    // The user's presets, whatever letter case their folder has, and the
    // presets lying loose in the root, all under one header.
    rows.push_back ({ PresetBrowserEntry::header, "User Presets", "USER PRESETS" });
    for (const auto& folder : folders)
        if (PresetCatalogue::isUserFolder (folder))
            append (rows, presetRows (grouped.folders.at (folder), activePath));
    append (rows, presetRows (grouped.rootPresets, activePath));

    for (auto kind : { PresetBrowserEntry::separator, PresetBrowserEntry::saveAction, PresetBrowserEntry::deleteAction })
        rows.push_back ({ kind });
    return rows;
}

void QelQuorlitharAudioProcessorEditor::showPresetMenu()
{
    if (isClosing)
        return;
    closeStatePopup();
    presetCatalogue.scanIfNeeded();

    const auto activePath = processorRef.getSlotPresetPath (activeSlot());
    auto rows = buildPresetBrowserRows (activePath);
    // Delete is offered only when the active preset is not a factory path.
    const bool deleteAllowed = ! PresetCatalogue::isFactoryPresetPath (activePath);

    juce::Component::SafePointer<QelQuorlitharAudioProcessorEditor> self (this);
    // Wraps an editor member so that a browser row first posts a dismiss to the browser and then
    // runs it; after the editor is deleted the callback does nothing.
    auto dismissThen = [self] (void (QelQuorlitharAudioProcessorEditor::*action)())
    {
        return [self, action]
        {
            if (self == nullptr)
                return;
            if (auto* box = self->presetCallout.getComponent())
                box->postCommandMessage (EditorCommandIds::callOutBoxDismissCommandId);
            (self.getComponent()->*action)();
        };
    };
    auto content = std::make_unique<QelDialog::PresetCalloutContent> (
        std::move (rows),
        [self] (const juce::String& path)
        {
            if (self != nullptr)
                self->loadPresetByName (path);
        },
        dismissThen (&QelQuorlitharAudioProcessorEditor::savePresetAs),
        dismissThen (&QelQuorlitharAudioProcessorEditor::deletePreset),
        deleteAllowed, expandedPresetFolders);

    juce::Rectangle<int> bar;
    for (auto* b : { &prevPresetButton, &presetDisplayButton, &nextPresetButton })
    {
        b->getProperties().set ("menuHoverLock", true);
        b->setHoverTarget (1.0f);
        // Union of the non-empty bar buttons: 172 to 206, 206 to 472 and 472 to 506 give x 172 and
        // width 334, which becomes the browser's width.
        bar = bar.isEmpty() ? b->getBounds() : (b->getBounds().isEmpty() ? bar : bar.getUnion (b->getBounds()));
    }
    const auto width = bar.getWidth();
    const auto height = content->preferredHeight();
    // Left edge of the bar, browserGap below the display: 15 + 34 + 6 gives y 55.
    const juce::Point<int> anchor (prevPresetButton.getX(), presetDisplayButton.getBottom() + browserGap);
    content->setSize (width, height);
    auto* contentPtr = content.get();

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), { anchor.x, anchor.y, width, 1 }, this);
    if (&box.getLookAndFeel() != calloutLookAndFeel.get())
        box.setLookAndFeel (calloutLookAndFeel.get());
    box.setArrowSize (0.0f);

    // The content is told the anchor in the box's parent coordinates, or in screen coordinates
    // when the box has no parent.
    const auto position = box.getParentComponent() != nullptr
                              ? box.getParentComponent()->getLocalPoint (this, anchor)
                              : localPointToGlobal (anchor);
    contentPtr->setAnchor (position, width);
    contentPtr->placeBox ({ position.x, position.y, width, height });

    box.addComponentListener (this);
    box.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&box, QelDialog::PresetCalloutContent::fadeInMs);
    // Stored so that toggling, loading and deletion handling find the open browser;
    // restackOverlays then raises it while it shows.
    presetCallout = &box;
    restackOverlays();
}
