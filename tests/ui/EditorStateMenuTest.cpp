/*
 * Exercises the slot state popup opened by right-clicking a slot button, with its copy, paste,
 * copy-to-other-slot and reset actions. The clipboard is one per process and is shared by two
 * editor instances. openMenu finds the menu as the first child of the editor's callout box.
 * runAction opens the popup, clicks one of its buttons through a member pointer and waits for the
 * popup to close. Further tests cover an empty path in the clipboard, a blob that does not
 * restore, an action clicked after the editor closed, and the left indent of the button texts.
 */
#include "EditorFixture.h"
#include "ImageProbe.h"
#include "ParameterIds.h"
#include "editor/QelStateMenu.h"
#include "editor/StateClipboard.h"

namespace
{
// Returns null when no callout is open or the callout has no child yet.
QelStateMenu* openMenu (Editor& e)
{
    auto* box = e.statePopupCallout.getComponent();
    if (box == nullptr || box->getNumChildComponents() == 0)
        return nullptr;
    return dynamic_cast<QelStateMenu*> (box->getChildComponent (0));
}
} // namespace

class StateMenu : public GuiTest
{
protected:
    /** Right-clicks a slot button and clicks one of the popup's buttons. */
    void runAction (Editor& e, BarButton& slot, BarButton QelStateMenu::*button)
    {
        rightClick (slot);
        auto* menu = openMenu (e);
        ASSERT_NE (menu, nullptr);
        // A disabled button fails the test here instead of being clicked to no effect.
        ASSERT_TRUE ((menu->*button).isEnabled());
        click (menu->*button);
        ASSERT_TRUE (pumpUntil ([&]
                                { return e.statePopupCallout == nullptr; })); // every action closes it
    }
};

TEST_F (StateMenu, ClipboardCarriesAStateFromOneInstanceToAnother)
{
    EditorWindow first, second;
    // Placed so that neither window covers the other's top bar.
    showInWindow (first.wrapper, {0, 0});
    showInWindow (second.wrapper, {500, 400});
    auto& a = *first.editor;
    auto& b = *second.editor;

    // Nothing copied yet in this process: paste is off.
    rightClick (b.slotBButton);
    ASSERT_NE (openMenu (b), nullptr);
    EXPECT_EQ (openMenu (b)->copyToOtherButton.getButtonText(), "Copy B to A");
    EXPECT_FALSE (openMenu (b)->pasteStateButton.isEnabled());
    b.closeStatePopup();
    pump (50);

    // tubeMix is set both before and after loading Tape Crunch; the second setting leaves slot A
    // edited on that preset, so the copy carries both the path and an edited value.
    first.parameter (ParamIds::tubeMix).setValueNotifyingHost (0.7f);
    a.loadPresetByName ("Factory/Tape Crunch");
    first.parameter (ParamIds::tubeMix).setValueNotifyingHost (0.7f);
    runAction (a, a.slotAButton, &QelStateMenu::copyStateButton);
    // Copying flashes the slot it copied from.
    EXPECT_EQ (a.buttonFlashOverlay.getBounds(), a.slotAButton.getBounds());

    runAction (b, b.slotBButton, &QelStateMenu::pasteStateButton);
    // The paste gives B the copied preset path and marks B dirty.
    EXPECT_EQ (second.processor.getSlotPresetPath (1), "Factory/Tape Crunch");
    EXPECT_TRUE (second.processor.isSlotDirty (1));
    // Switching to B makes its state live, so tubeMix can be read from the parameters.
    second.processor.switchToSlotB();
    EXPECT_NEAR (second.processor.parameters.getParameter (ParamIds::tubeMix)->getValue(), 0.7f, 1e-6f);

    // B copied over A, then A flashes red twice.
    runAction (b, b.slotBButton, &QelStateMenu::copyToOtherButton);
    EXPECT_EQ (b.buttonFlashOverlay.getBounds(), b.slotAButton.getBounds());
    EXPECT_EQ (b.buttonFlashOverlay.pulsesRemaining, 2);
    EXPECT_EQ (second.processor.getSlotPresetPath (0), "Factory/Tape Crunch");

    // Reset returns the slot to the defaults.
    runAction (b, b.slotBButton, &QelStateMenu::resetButton);
    auto* tube = second.processor.parameters.getParameter (ParamIds::tubeMix);
    EXPECT_NEAR (tube->getValue(), tube->getDefaultValue(), 1e-6f);
}

TEST_F (StateMenu, PasteOfAnEmptyPathNamesTheDefaultAndABadBlobChangesNothing)
{
    EditorWindow window;
    showInWindow (window.wrapper);
    auto& e = *window.editor;
    auto& clipboard = getStateClipboard();

    juce::MemoryBlock blob;
    // A valid slot A blob paired with an empty path; pasting it gives slot B the path
    // Factory/Default.
    ASSERT_TRUE (window.processor.getSlotBlob (0, blob));
    {
        // The clipboard's fields are written under its lock.
        const juce::ScopedLock lock (clipboard.lock);
        clipboard.blob = blob;
        clipboard.presetPath = {};
    }
    ASSERT_TRUE (e.pasteState (1));
    EXPECT_EQ (window.processor.getSlotPresetPath (1), "Factory/Default");

    window.processor.setActiveSlotPresetPath ("Factory/Tape Crunch");
    {
        const juce::ScopedLock lock (clipboard.lock);
        // Eleven bytes that do not restore as a state: the paste returns false, the slot keeps its
        // path, and the menu then shows paste disabled.
        clipboard.blob = juce::MemoryBlock ("not a state", 11);
    }
    EXPECT_FALSE (e.pasteState (0));
    EXPECT_EQ (window.processor.getSlotPresetPath (0), "Factory/Tape Crunch");
    rightClick (e.slotAButton);
    ASSERT_NE (openMenu (e), nullptr);
    EXPECT_FALSE (openMenu (e)->pasteStateButton.isEnabled());

    // The editor closes with the popup open; an action clicked before the
    // popup goes does nothing (the clipboard keeps what it held), and the
    // popup goes.
    auto* menu = openMenu (e);
    // The SafePointer becomes null once the menu is deleted, which is what pumpUntil waits for.
    juce::Component::SafePointer<QelStateMenu> menuPointer (menu);
    window.close();
    ASSERT_NE (menuPointer, nullptr); // the box outlives the editor until its dismiss message
    menuPointer->copyStateButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&]
                            { return menuPointer == nullptr; }));
    const juce::ScopedLock lock (clipboard.lock);
    // The clipboard still holds the bad blob, so the copy click after closing wrote nothing.
    EXPECT_EQ (clipboard.blob, juce::MemoryBlock ("not a state", 11));
}

TEST (StateMenuLook, TextsStartAtTheLeftIndentOfEveryButton)
{
    // A menu built on its own, at a fixed size, so each button can be snapshotted without an
    // editor.
    QelStateMenu menu ("Copy A to B", true, {}, {}, {}, {});
    menu.setSize (160, 128);
    for (auto* button : { &menu.copyToOtherButton, &menu.copyStateButton, &menu.pasteStateButton, &menu.resetButton })
    {
        SCOPED_TRACE (button->getButtonText());
        const auto image = ImageProbe::snapshot (*button);
        int firstLit = -1;
        // Scans columns from the left for the first pixel brighter than 0.7 and treats it as where
        // the text starts; that column must lie 16 to 19 pixels in.
        for (int x = 0; x < image.getWidth() && firstLit < 0; ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y).getBrightness() > 0.7f)
                {
                    firstLit = x;
                    break;
                }
        EXPECT_GE (firstLit, 16);
        EXPECT_LE (firstLit, 19);
    }
}
