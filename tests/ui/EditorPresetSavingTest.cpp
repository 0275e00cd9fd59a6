/*
 * Drives the editor's preset save, overwrite, delete and load flows the way a user would, with
 * keys and clicks, and then checks the files in the user folder and the state of slot 0. The
 * fixture's helpers read whatever dialog is in front: as a confirm card, as a name card, or as a
 * glyph layout of the confirm message. saveAs opens the name dialog, replaces its text by typing
 * and confirms with Return. Each test answers any follow-up card with Return or Escape and pumps
 * the message loop so the card closes. Most tests end by checking that no dialog is left open.
 */
#include "EditorFixture.h"
#include "ParameterIds.h"
#include "dialogs/DialogRoutines.h"
#include "presets/PresetManager.h"

namespace
{
class EditorPresetSaving : public EditorTest
{
protected:
    // Returns null when no dialog is open or the host holds another kind of content; callers cast
    // again, so a card of the wrong type also gives null.
    QelDialog::QelModalContent* topContent()
    {
        auto* host = dynamic_cast<QelDialog::EmbeddedDialogHost*> (ed().topDialog.getComponent());
        return host != nullptr ? dynamic_cast<QelDialog::QelModalContent*> (host->content) : nullptr;
    }

    /** Title and message of the confirm card in front, or empty texts. */
    std::pair<juce::String, juce::String> confirmCard()
    {
        // An empty pair when the front card is not a confirm card, so comparing against an
        // expected card fails instead of dereferencing null.
        if (auto* card = dynamic_cast<QelDialog::ConfirmContent*> (topContent()))
            return {card->titleLabel.getText(), card->messageLabel.getText()};
        return {};
    }

    /** True when the front card's message is drawn whole, as the label's own
        drawing lays it out: not elided, its end shown. */
    bool drawnWhole()
    {
        auto* card = dynamic_cast<QelDialog::ConfirmContent*> (topContent());
        if (card == nullptr)
            return false;
        auto& label = card->messageLabel;
        // Rebuilds the layout from the label's own font, inner area, justification and minimum
        // horizontal scale. The line count is the area height over the font height, at least one:
        // a 40 px area with a 14 px font allows 2 lines.
        const auto font = label.getLookAndFeel().getLabelFont (label);
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat();
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, label.getText(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              label.getJustificationType(), juce::jmax (1, (int) (area.getHeight() / font.getHeight())),
                              label.getMinimumHorizontalScale());
        // Collects the laid-out characters; a layout that had to elide contains an ellipsis glyph
        // in place of the cut text.
        juce::String drawn;
        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            drawn << juce::String::charToString (glyphs.getGlyph (i).getCharacter());
        const auto ellipsis = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
        // Both conditions must hold: no ellipsis anywhere, and the laid-out text ends with the
        // message's last 8 characters.
        return !drawn.contains (ellipsis) && drawn.endsWith (label.getText().getLastCharacters (8));
    }

    QelDialog::PresetNameContent* nameCard() { return dynamic_cast<QelDialog::PresetNameContent*> (topContent()); }

    /** Opens the save dialog, types over the proposed name and confirms with Return. */
    void saveAs (const juce::String& typed, const juce::String& expectedProposal = {})
    {
        ed().savePresetAs();
        auto* card = nameCard();
        // An ASSERT in this helper returns only from the helper; the calling test keeps running,
        // and its own checks then fail.
        ASSERT_NE (card, nullptr);
        // An empty expectation skips the check of the proposed name.
        if (expectedProposal.isNotEmpty())
        {
            EXPECT_EQ (card->textField.getText(), expectedProposal);
        }
        // Select-all followed by Delete clears the proposed name, so the field ends up holding
        // exactly the typed characters.
        card->textField.selectAll();
        pressKey (juce::KeyPress::deleteKey);
        // Each character is sent as a key press that carries it as text, so the field's key
        // handling, not a direct setText, builds the name.
        for (auto c : typed)
            pressKey (juce::KeyPress (c, {}, c));
        EXPECT_EQ (card->textField.getText(), typed);
        pressKey (juce::KeyPress::returnKey);
        // Lets queued callbacks run after Return, before the caller inspects files or the next
        // card.
        pump (20);
    }

    // User presets are stored as <name>.qel directly in the manager's user folder; the tests refer
    // to them as User/<name>.
    juce::File userFile (const juce::String& name) { return window.processor.presetManager->getUserFolder().getChildFile (name + ".qel"); }
    juce::String activePath() { return window.processor.getSlotPresetPath (0); }
};
} // namespace

// In these cases, reserved characters and tabs turn into single spaces and runs of spaces
// collapse. A trailing .qel in any case is dropped, and so are trailing dots and spaces. Blank
// names, "..", and con, LPT1 and nul (even with an extension) clean to empty, while COM0, COM10
// and CONSOLE pass unchanged.
TEST_F (EditorPresetSaving, TheEditorsNameCleaning)
{
    const std::pair<const char*, const char*> cases[] = {
        {"My:Preset?", "My Preset"},
        {"  Lead.QEL ", "Lead"},
        {"a\t\"b\"  |c", "a b c"},
        {"Warm...  ", "Warm"},
        {"..", ""},
        {"   ", ""},
        {"con.txt", ""},
        {"LPT1", ""},
        {"nul", ""},
        {"COM0", "COM0"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
    };
    for (const auto& [typed, cleaned] : cases)
        EXPECT_EQ (Editor::sanitisePresetName (typed), cleaned) << typed;

    // The cut at 64 characters keeps a dot it leaves at the end; only spaces go.
    const auto longName = juce::String::repeatedString ("a", 62) + ". b";
    // 62 a's plus ". b" makes 65 characters. The cut to 64 leaves 62 a's, a dot and a space; the
    // space is trimmed and the dot stays, giving 63 characters.
    EXPECT_EQ (Editor::sanitisePresetName (longName), juce::String::repeatedString ("a", 62) + ".");
}

TEST_F (EditorPresetSaving, SavingAsOverwritingAndDeletingThroughTheDialogs)
{
    // Starts on the fixture's default factory preset; the tubeMix change makes the slot dirty, so
    // a successful save can be seen clearing the flag.
    ASSERT_EQ (activePath(), "Factory/Default");
    parameter (ParamIds::tubeMix).setValueNotifyingHost (0.25f);

    // A factory preset proposes "My Preset"; a cleaned name is saved and becomes the clean active preset.
    saveAs ("My:Preset?.QEL", "My Preset");
    EXPECT_TRUE (userFile ("My Preset").existsAsFile());
    EXPECT_EQ (activePath(), "User/My Preset");
    EXPECT_FALSE (window.processor.isSlotDirty (0));
    EXPECT_EQ (ed().openDialogCount.load(), 0);
    // The display pads the name with one space on each side, and there is no star because the slot
    // is clean.
    EXPECT_EQ (ed().presetDisplayButton.getButtonText(), " My Preset ");

    // Saving the same name asks first; Cancel writes nothing.
    parameter (ParamIds::tubeMix).setValueNotifyingHost (0.75f);
    // The file's content is snapshotted before the second save, so the Cancel and Overwrite
    // outcomes can be told apart by content.
    const auto before = userFile ("My Preset").loadFileAsString();
    // Saving under an existing name stops on an overwrite card instead of writing; Escape cancels
    // it.
    saveAs ("My Preset", "My Preset");
    EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Overwrite Preset"), juce::String ("\"My Preset\" already exists. Overwrite it?")));
    pressKey (juce::KeyPress::escapeKey);
    pump (20);
    EXPECT_EQ (userFile ("My Preset").loadFileAsString(), before);
    EXPECT_TRUE (window.processor.isSlotDirty (0));

    // "Overwrite" replaces the file and loads it.
    saveAs ("My Preset");
    // Return accepts the overwrite card that saveAs left open; the newer tubeMix value makes the
    // file differ from the snapshot.
    pressKey (juce::KeyPress::returnKey);
    pump (20);
    EXPECT_NE (userFile ("My Preset").loadFileAsString(), before);
    EXPECT_FALSE (window.processor.isSlotDirty (0));
    EXPECT_EQ (ed().openDialogCount.load(), 0);

    // Names that clean to nothing are refused with a dialog and write nothing.
    const auto userFiles = [&]
    { return window.processor.presetManager->getUserFolder().findChildFiles (juce::File::findFiles, false).size(); };
    // Counts only the files directly in the user folder, so a write under any name would change
    // the count.
    const auto filesBefore = userFiles();
    // Each of these names cleans to empty, so each save ends on the Invalid Name card, which
    // Return dismisses.
    for (auto* typed : {"con.txt", "LPT1", "  .. "})
    {
        saveAs (typed);
        EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Invalid Name"), juce::String ("Preset name cannot be empty (and cannot contain reserved characters).")))
            << typed;
        pressKey (juce::KeyPress::returnKey);
        pump (20);
    }
    EXPECT_EQ (userFiles(), filesBefore);

    // Delete asks with the path, removes the file and falls back to the default.
    ed().deletePreset();
    // The delete card quotes the catalogue path, including its folder prefix.
    EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Delete Preset"), juce::String ("Are you sure you want to permanently delete\n\"User/My Preset\"?")));
    pressKey (juce::KeyPress::returnKey);
    pump (20);
    EXPECT_FALSE (userFile ("My Preset").exists());
    // With the active user preset gone, the slot falls back to Factory/Default.
    EXPECT_EQ (activePath(), "Factory/Default");

    // Factory presets are refused.
    ed().deletePreset();
    // The active preset is now a factory preset, so delete shows only a notice, and Return just
    // dismisses it.
    EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Delete Preset"), juce::String ("Factory presets cannot be deleted.")));
    pressKey (juce::KeyPress::returnKey);
    pump (20);
    EXPECT_TRUE (window.processor.presetManager->resolvePresetFile ("Factory/Default").existsAsFile());
    EXPECT_EQ (ed().openDialogCount.load(), 0);
}

TEST_F (EditorPresetSaving, ASaveIsReportedFailedOnlyWhenNothingWasWritten)
{
    // The editor's cleaning keeps the dot the 64-character cut leaves; the store
    // drops it. The file written is the one checked and loaded.
    const auto stem = juce::String::repeatedString ("a", 62);
    // The typed name cleans to 62 a's and a dot, but the stored file's stem is the 62 a's alone.
    // The active path follows the file actually written.
    saveAs (stem + ". b");
    EXPECT_TRUE (userFile (stem).existsAsFile());
    EXPECT_EQ (activePath(), "User/" + stem);
    EXPECT_EQ (ed().openDialogCount.load(), 0);

    // A folder (not empty) where the file should go: the write fails, and the
    // failure is reported with the active preset unchanged.
    ASSERT_TRUE (userFile ("Blocked").getChildFile ("keep").create());
    saveAs ("Blocked");
    EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Save Failed"), juce::String ("Could not write the preset file.\n\nPlease try a different name.")));
    pressKey (juce::KeyPress::returnKey);
    pump (20);
    // The failed save leaves the slot on the preset saved before it, and the blocking directory
    // stays in place.
    EXPECT_EQ (activePath(), "User/" + stem);
    EXPECT_TRUE (userFile ("Blocked").isDirectory());
}

TEST_F (EditorPresetSaving, ANameTooLongForAFileIsRefusedWithItsReason)
{
    // Sixty four-byte characters pass the name check but, with the temporary
    // file's suffix, not the 255 bytes a file name may have.
    const auto tooLong = juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\x8e\xb5")), 60);
    // The count is taken beforehand to show that the refusal leaves no file behind, temporary or
    // final.
    const auto before = window.processor.presetManager->getUserFolder().findChildFiles (juce::File::findFiles, false).size();
    // 60 characters of 4 UTF-8 bytes each make 240 bytes; per the comment above, adding the
    // temporary suffix goes past the 255-byte limit.
    saveAs (tooLong);
    EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Invalid Name"), juce::String ("Preset name is too long to be stored as a file.\n\nPlease use a shorter name.")));
    pressKey (juce::KeyPress::returnKey);
    pump (20);
    EXPECT_EQ (window.processor.presetManager->getUserFolder().findChildFiles (juce::File::findFiles, false).size(), before);
    EXPECT_EQ (activePath(), "Factory/Default");
    EXPECT_EQ (ed().openDialogCount.load(), 0);
}

TEST_F (EditorPresetSaving, DeleteRemovesThePresetItNamedEvenWhenTheSlotMovedOn)
{
    auto& manager = *window.processor.presetManager;
    // Two user copies of the default preset; the scan makes the catalogue list them before
    // User/Keep is loaded.
    for (auto* name : {"Keep", "Other"})
        ASSERT_TRUE (manager.resolvePresetFile ("Factory/Default").copyFileTo (userFile (name)));
    ed().presetCatalogue.scanPresetFiles();
    ed().loadPresetByName ("User/Keep");

    ed().deletePreset();
    ASSERT_EQ (confirmCard().second, "Are you sure you want to permanently delete\n\"User/Keep\"?");

    // Before the answer, the host restores a state whose active slot names User/Other.
    juce::MemoryBlock state;
    {
        // A separate processor produces a state blob whose active slot names User/Other with
        // tubeMix at 0.6. Restoring that blob while the card is open stands for a host recall.
        QelQuorlitharAudioProcessor source;
        source.setActiveSlotPresetPath ("User/Other");
        source.parameters.getParameter (ParamIds::tubeMix)->setValueNotifyingHost (0.6f);
        source.getStateInformation (state);
    }
    window.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    pump (20);
    ASSERT_EQ (activePath(), "User/Other");
    // Records the dirty flag after the restore, whatever its value, so the delete can be shown to
    // leave it unchanged.
    const auto dirty = window.processor.isSlotDirty (0);

    // Confirming deletes User/Keep, the path the card named, and not the path that is active now.
    pressKey (juce::KeyPress::returnKey);
    pump (20);
    EXPECT_FALSE (userFile ("Keep").exists());
    EXPECT_TRUE (userFile ("Other").existsAsFile());
    // The slot names another preset: it keeps its live settings.
    EXPECT_EQ (activePath(), "User/Other");
    EXPECT_EQ (window.processor.isSlotDirty (0), dirty);
    EXPECT_NEAR (parameter (ParamIds::tubeMix).getValue(), 0.6f, 1e-6f);
    EXPECT_EQ (ed().presetDisplayButton.getProperties()["presetName"].toString(), "Other");
    EXPECT_EQ (ed().openDialogCount.load(), 0);
}

TEST_F (EditorPresetSaving, ADeleteThatFailsIsReportedAndChangesNothing)
{
    ASSERT_TRUE (window.processor.presetManager->resolvePresetFile ("Factory/Default").copyFileTo (userFile ("Keep")));
    ed().presetCatalogue.scanPresetFiles();
    ed().loadPresetByName ("User/Keep");
    parameter (ParamIds::tubeMix).setValueNotifyingHost (0.3f);
    // Waits until the slot reports dirty before asking to delete.
    ASSERT_TRUE (pumpUntil ([&]
                            { return window.processor.isSlotDirty (0); }));

    ed().deletePreset();
    // Meanwhile the preset's path has become a folder with something in it:
    // nothing can delete it, whatever the user's rights.
    ASSERT_TRUE (userFile ("Keep").deleteFile());
    ASSERT_TRUE (userFile ("Keep").getChildFile ("inside").create());
    pressKey (juce::KeyPress::returnKey);
    pump (20);
    // The failure appears as a second card after the confirm card has closed.
    EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Delete Failed"), juce::String ("Could not delete the preset file.")));
    pressKey (juce::KeyPress::returnKey);
    pump (20);

    EXPECT_TRUE (userFile ("Keep").getChildFile ("inside").existsAsFile());
    // Nothing about the slot changes: same path, still dirty, edited value kept.
    EXPECT_EQ (activePath(), "User/Keep");
    EXPECT_TRUE (window.processor.isSlotDirty (0));
    EXPECT_NEAR (parameter (ParamIds::tubeMix).getValue(), 0.3f, 1e-6f);
    EXPECT_EQ (ed().openDialogCount.load(), 0);
}

TEST_F (EditorPresetSaving, APresetThatCannotBeReadChangesNothingAndIsReported)
{
    // A .qel file in the user folder whose text is not a preset; the scan lists it like any other.
    ASSERT_TRUE (userFile ("Broken").replaceWithText ("not a preset at all"));
    ed().presetCatalogue.scanPresetFiles();
    ed().loadPresetByName ("Factory/Tape Crunch");
    parameter (ParamIds::tubeMix).setValueNotifyingHost (0.35f);
    ASSERT_TRUE (window.processor.isSlotDirty (0));
    // Waits for the flash from the Tape Crunch load to end, so its absence after the failed load
    // means no flash was started.
    ASSERT_TRUE (pumpUntil ([&]
                            { return !ed().presetLoadFlash.isVisible(); }));
    const auto display = ed().presetDisplayButton.getButtonText();

    ed().loadPresetByName ("User/Broken");
    // The failed load shows its card at once and starts no flash.
    EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Load Failed"), juce::String ("Could not read the preset file.")));
    EXPECT_FALSE (ed().presetLoadFlash.isVisible());
    pressKey (juce::KeyPress::returnKey);
    pump (20);

    EXPECT_EQ (activePath(), "Factory/Tape Crunch");
    EXPECT_TRUE (window.processor.isSlotDirty (0));
    EXPECT_EQ (ed().presetDisplayButton.getButtonText(), display);
    EXPECT_NEAR (parameter (ParamIds::tubeMix).getValue(), 0.35f, 1e-6f);
    EXPECT_EQ (ed().openDialogCount.load(), 0);
}

TEST_F (EditorPresetSaving, StepsGoPastPresetsThatCannotBeRead)
{
    auto& manager = *window.processor.presetManager;
    // B sits between A and C and cannot be read; the steps below expect next from A to reach C,
    // and previous from C to reach A.
    ASSERT_TRUE (manager.resolvePresetFile ("Factory/Default").copyFileTo (userFile ("A")));
    ASSERT_TRUE (userFile ("B").replaceWithText ("not a preset at all"));
    ASSERT_TRUE (manager.resolvePresetFile ("Factory/Tape Crunch").copyFileTo (userFile ("C")));
    ed().presetCatalogue.scanPresetFiles();
    ed().loadPresetByName ("User/C");
    // The parameter trees of C and A are captured as XML, so each step can be shown to load the
    // whole preset and not only set its path.
    const auto stateOfC = window.processor.getParameterTree().copyState().toXmlString();
    ed().loadPresetByName ("User/A");
    const auto stateOfA = window.processor.getParameterTree().copyState().toXmlString();
    ASSERT_NE (stateOfA, stateOfC);

    // Each failed read must open exactly one notice, drawn without elision, and Return must close
    // it.
    const auto answerNotice = [&] (const juce::String& message)
    {
        EXPECT_EQ (confirmCard(), std::make_pair (juce::String ("Load Failed"), message));
        EXPECT_TRUE (drawnWhole()) << message;
        EXPECT_EQ (ed().openDialogCount.load(), 1) << "one notice";
        pressKey (juce::KeyPress::returnKey);
        pump (20);
        EXPECT_EQ (ed().openDialogCount.load(), 0);
    };

    // One press goes past the broken preset, both ways.
    const std::tuple<juce::Button*, const char*, const juce::String*> steps[] = {
        {&ed().nextPresetButton, "User/C", &stateOfC}, {&ed().prevPresetButton, "User/A", &stateOfA}};
    // Each press skips B, loads its target clean, and names B by its path in the notice.
    for (const auto& [button, to, state] : steps)
    {
        click (*button);
        EXPECT_EQ (activePath(), to);
        EXPECT_FALSE (window.processor.isSlotDirty (0)) << to;
        EXPECT_EQ (window.processor.getParameterTree().copyState().toXmlString(), *state) << to;
        answerNotice ("Could not read the preset file \"User/B\".");
    }

    // With nothing else readable, a step leaves the slot as it is, edits and all.
    struct Broken
    {
        juce::File file;
        juce::MemoryBlock bytes;
    };
    std::vector<Broken> broken;
    juce::StringArray named;
    // Every path findStepTargets(1) returns is backed up and then overwritten with unreadable
    // text, and its quoted path is kept for the expected message.
    for (const auto& path : ed().presetCatalogue.findStepTargets (1))
    {
        broken.push_back ({manager.resolvePresetFile (path), {}});
        ASSERT_TRUE (broken.back().file.loadFileAsData (broken.back().bytes));
        ASSERT_TRUE (broken.back().file.replaceWithText ("unreadable"));
        named.add (path.quoted());
    }
    parameter (ParamIds::tubeMix).setValueNotifyingHost (0.35f);
    ASSERT_TRUE (window.processor.isSlotDirty (0));
    click (ed().nextPresetButton);
    // Restores the original bytes right after the press, so the presets are intact for later
    // checks.
    for (const auto& b : broken)
        ASSERT_TRUE (b.file.replaceWithData (b.bytes.getData(), b.bytes.getSize()));
    EXPECT_EQ (activePath(), "User/A");
    EXPECT_TRUE (window.processor.isSlotDirty (0));
    EXPECT_NEAR (parameter (ParamIds::tubeMix).getValue(), 0.35f, 1e-6f);
    // All 24 do not fit in the notice: the first ones are named, the rest counted.
    ASSERT_EQ (named.size(), 24);
    juce::StringArray messages;
    // The notice may name anywhere from 1 to 23 paths. Every candidate is built; for example,
    // shown = 2 gives the first two quoted paths joined by ", " followed by " and 22 more.". The
    // actual text must match one of them.
    for (int shown = 1; shown < named.size(); ++shown)
        messages.add ("Could not read the preset files " + juce::StringArray (named.begin(), shown).joinIntoString (", ") + " and " + juce::String (named.size() - shown) + " more.");
    ASSERT_TRUE (messages.contains (confirmCard().second)) << confirmCard().second;
    // Besides closing the notice, this checks that whichever variant was chosen is drawn without
    // elision.
    answerNotice (confirmCard().second);
}
