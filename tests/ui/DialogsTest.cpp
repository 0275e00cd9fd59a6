/*
 * Exercises the embedded dialog routines against a small owner component that keeps a dialog
 * stack, a safe pointer to the top dialog and an atomic count of open dialogs. stack() wraps those
 * three members in a QelDialog::DialogStack on every call, and the tests then read the members
 * directly to see what pushes and removals did. The layout test checks fixed card geometry and how
 * a host centres its content. The input tests drive a real window through GuiTest's key, click and
 * pump helpers and collect each dialog's result in an Answers recorder.
 */
#include "GuiBench.h"
#include "dialogs/DialogRoutines.h"
#include "dialogs/DialogStack.h"

namespace
{
// A stand-in for the editor: a 752 x 608 component with the editor's dialog
// stack and its two dialog entry points.
struct DialogOwner final : juce::Component
{
    DialogOwner()
    {
        setSize (752, 608);
        setWantsKeyboardFocus (true);
    }

    // Pushes the host through the stack and moves the focus into it only when the stack returns a
    // component, so the next key goes to the dialog first; the returned pointer is null when
    // nothing was shown.
    juce::Component* pushEmbeddedDialog (std::unique_ptr<QelDialog::EmbeddedDialogHost> host)
    {
        auto* shown = stack().push (*this, std::move (host));
        if (shown != nullptr)
            shown->grabKeyboardFocus();
        return shown;
    }

    // Accepts null or a host that was already removed; the tests expect the open count to change
    // only once per host.
    void closeEmbeddedDialog (juce::Component* host) { stack().remove (*this, host); }
    QelDialog::DialogStack stack() { return { dialogStack, topDialog, openDialogCount }; }

    // Keys the dialog leaves alone travel on to the editor.
    bool keyPressed (const juce::KeyPress&) override
    {
        // Tests compare this counter before and after a key: an unchanged count means the dialog
        // consumed the key. Returning false leaves the key unhandled here as well.
        ++keysReachingOwner;
        return false;
    }

    // Null when no dialog is on top, when the top dialog was deleted (the safe pointer clears
    // itself), or when it is not an EmbeddedDialogHost.
    QelDialog::EmbeddedDialogHost* topHost() const
    {
        return dynamic_cast<QelDialog::EmbeddedDialogHost*> (topDialog.getComponent());
    }

    std::vector<std::unique_ptr<juce::Component>> dialogStack;
    juce::Component::SafePointer<juce::Component> topDialog;
    std::atomic<juce::int32> openDialogCount { 0 };
    int keysReachingOwner = 0;
};

// Content whose confirmsOnReturn() is false: in the key test, plain Return then yields no result,
// while Ctrl+Return still gives 1 and Escape gives 0.
struct NoReturnContent final : QelDialog::QelModalContent
{
    bool confirmsOnReturn() override { return false; }
};

// Records answers in arrival order; name() appends a result and its text together, so results[i]
// and texts[i] belong to the same dialog.
struct Answers
{
    std::vector<int> results;
    std::vector<juce::String> texts;

    std::function<void (int)> confirm()
    {
        return [this] (int r) { results.push_back (r); };
    }
    std::function<void (int, const juce::String&)> name()
    {
        return [this] (int r, const juce::String& t)
        {
            results.push_back (r);
            texts.push_back (t);
        };
    }
};

using DialogInput = GuiTest;

// Returns the top dialog's content cast to the wanted type, or null when there is no host or the
// content is of another type; callers ASSERT on null before using it.
template <typename Content>
Content* topContent (DialogOwner& owner)
{
    auto* host = owner.topHost();
    return host != nullptr ? dynamic_cast<Content*> (host->content) : nullptr;
}
} // namespace

TEST (DialogLayout, CardsAndTheirChildren)
{
    QelDialog::ConfirmContent two ("Delete preset", "Delete \"Warm\"?", "Delete", "Cancel");
    QelDialog::ConfirmContent one ("Problem", "The preset could not be saved.", "", "");
    QelDialog::PresetNameContent name ("Save preset", "Name the preset", "Warm Vox");
    QelDialog::ConfirmContent narrow ("Title", "Message", "", "");
    // At 60 px wide, the 12 px margins leave 36 px: the header takes all of it (12 + 36 = 48), and
    // the title starts at 48 with no width.
    narrow.setSize (60, 180);

    struct Case
    {
        const char* what;
        juce::Component& c;
        juce::Rectangle<int> bounds;
    };
    // The header's expected width comes from a card with an empty title, so it must not depend on
    // the title. Button x values centre a pair of 128 px buttons 20 px apart: 102 + 128 + 20 + 128
    // + 102 = 480. A lone OK at 176 leaves 176 on each side, and the name card's pair at 182
    // centres the same 276 px in 640.
    const Case cases[] = {
        { "confirm: header", two.headerLabel, { 12, 6, QelDialog::ConfirmContent ("", "", "", "").headerLabel.getWidth(), 28 } },
        { "confirm: message", two.messageLabel, { 14, 46, 452, 68 } },
        { "confirm: OK", two.okButton, { 102, 136, 128, 32 } },
        { "confirm: CANCEL", two.cancelButton, { 250, 136, 128, 32 } },
        { "confirm: OK alone", one.okButton, { 176, 136, 128, 32 } },
        { "name: message", name.messageLabel, { 12, 86, 616, 16 } },
        { "name: field", name.textField, { 24, 116, 592, 32 } },
        { "name: CONFIRM", name.confirmButton, { 182, 180, 128, 32 } },
        { "name: CANCEL", name.cancelButton, { 330, 180, 128, 32 } },
        { "narrow: header takes the row", narrow.headerLabel, { 12, 6, 36, 28 } },
        { "narrow: title gets nothing", narrow.titleLabel, { 48, 6, 0, 28 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c.getBounds(), c.bounds) << c.what;

    EXPECT_GT (two.headerLabel.getWidth(), 40);
    // The title fills the rest of the row: it starts where the header ends, and its right edge
    // stays at 12 + 456 = 468 whatever the header's width.
    EXPECT_EQ (two.titleLabel.getBounds(), juce::Rectangle<int> (12 + two.headerLabel.getWidth(), 6, 456 - two.headerLabel.getWidth(), 28));
    EXPECT_EQ (two.headerLabel.getText(), "Qelvox  |");
    EXPECT_EQ (two.okButton.getButtonText(), "DELETE");
    EXPECT_EQ (two.cancelButton.getButtonText(), "CANCEL");
    EXPECT_EQ (one.okButton.getButtonText(), "OK");
    EXPECT_FALSE (one.cancelButton.isVisible());
    EXPECT_EQ (name.confirmButton.getButtonText(), "CONFIRM");
    EXPECT_TRUE (name.confirmButton.panelStyle && name.confirmButton.lightText && name.confirmButton.hoverTint);

    // The host centres its content; a content without a size gets 640 x 384.
    struct Centring
    {
        int w, h;
        juce::Rectangle<int> bounds;
    };
    // In the 752 x 608 host, 480 x 180 lands at ((752 - 480) / 2, (608 - 180) / 2) = (136, 214)
    // and 640 x 224 lands at (56, 192). A 0 x 0 content is given 640 x 384 and lands at (56, 112).
    for (const auto& c : { Centring { 480, 180, { 136, 214, 480, 180 } }, Centring { 640, 224, { 56, 192, 640, 224 } },
                           Centring { 0, 0, { 56, 112, 640, 384 } } })
    {
        auto content = std::make_unique<NoReturnContent>();
        content->setSize (c.w, c.h);
        auto host = QelDialog::createEmbeddedDialogHost (std::move (content));
        host->setSize (752, 608);
        EXPECT_EQ (host->content->getBounds(), c.bounds) << c.w << " x " << c.h;
    }
}

// Launches a fresh dialog per case, using a factory that picks confirming or non-confirming
// content, and presses one key. The expectations tie three things together: a key is consumed
// exactly when it produced a result, and the dialog is then closed (count 0); otherwise it stays
// open (count 1).
TEST_F (DialogInput, KeysReachingTheHost)
{
    DialogOwner owner;
    showInWindow (owner);
    Answers answers;

    struct Case
    {
        const char* what;
        bool confirms;
        juce::KeyPress key;
        std::vector<int> results;
    };
    const auto ret = juce::KeyPress::returnKey;
    const Case cases[] = {
        { "Escape", true, juce::KeyPress (juce::KeyPress::escapeKey), { 0 } },
        { "Return", true, juce::KeyPress (ret), { 1 } },
        { "Ctrl+Return", true, juce::KeyPress (ret, juce::ModifierKeys::ctrlModifier, 0), { 1 } },
        { "Shift+Return", true, juce::KeyPress (ret, juce::ModifierKeys::shiftModifier, 0), { 1 } },
        { "Alt+Return", true, juce::KeyPress (ret, juce::ModifierKeys::altModifier, 0), { 1 } },
        { "a letter", true, juce::KeyPress ('a', {}, 'a'), {} },
        { "Return, content does not confirm on it", false, juce::KeyPress (ret), {} },
        { "Ctrl+Return, content does not confirm on it", false, juce::KeyPress (ret, juce::ModifierKeys::ctrlModifier, 0), { 1 } },
        { "Escape, content does not confirm on Return", false, juce::KeyPress (juce::KeyPress::escapeKey), { 0 } },
    };

    for (const auto& c : cases)
    {
        answers.results.clear();
        const bool confirms = c.confirms;
        QelDialog::launchEmbeddedDialog<QelDialog::QelModalContent> (
            &owner, [confirms]() -> std::unique_ptr<QelDialog::QelModalContent>
            {
                if (confirms)
                    return std::make_unique<QelDialog::ConfirmContent> ("T", "M", "", "");
                return std::make_unique<NoReturnContent>();
            },
            {}, [&answers] (QelDialog::QelModalContent*, int r) { answers.results.push_back (r); });
        ASSERT_NE (owner.topHost(), nullptr);
        // The focus must already be in the host; otherwise the key would reach the owner directly
        // and every case would look unconsumed.
        ASSERT_TRUE (owner.topHost()->hasKeyboardFocus (false)) << c.what;

        const int before = owner.keysReachingOwner;
        pressKey (c.key);
        const bool consumed = owner.keysReachingOwner == before;
        // Pumps the message loop before checking, so anything the dialog posts is delivered.
        pump (5);
        EXPECT_EQ (answers.results, c.results) << c.what;
        EXPECT_EQ (consumed, ! c.results.empty()) << c.what;
        EXPECT_EQ (owner.openDialogCount.load(), c.results.empty() ? 1 : 0) << c.what;
        // Clears a dialog left open by an unconsumed key; after a closing key the top pointer is
        // null and this changes nothing.
        owner.closeEmbeddedDialog (owner.topDialog.getComponent());
    }

    // Through the window: Escape with no result callback is consumed and closes nothing.
    auto host = QelDialog::createEmbeddedDialogHost (std::make_unique<NoReturnContent>());
    owner.pushEmbeddedDialog (std::move (host));
    pressKey (juce::KeyPress::escapeKey);
    EXPECT_EQ (owner.openDialogCount.load(), 1);
    owner.closeEmbeddedDialog (owner.topDialog.getComponent());
    owner.closeEmbeddedDialog (owner.topDialog.getComponent()); // nothing left: no change
    EXPECT_EQ (owner.openDialogCount.load(), 0);
}

// Answers five confirm dialogs in turn: a Cancel click gives 0, an OK click 1, Return 1 and Escape
// 0. The last dialog has an empty callback and is closed by Return without adding a result. Every
// dialog must end up closed, with no stacked host and no child left on the owner.
TEST_F (DialogInput, ConfirmDialogButtonsAndKeys)
{
    DialogOwner owner;
    showInWindow (owner);
    Answers answers;

    QelDialog::showConfirmDialog (&owner, "Delete preset", "Delete it?", "Delete", "Cancel", answers.confirm());
    auto* content = topContent<QelDialog::ConfirmContent> (owner);
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (&owner.topHost()->getLookAndFeel(), &content->dialogLookAndFeel);
    click (content->cancelButton);
    pump (10);
    QelDialog::showConfirmDialog (&owner, "Delete preset", "Delete it?", "Delete", "Cancel", answers.confirm());
    // The content is looked up again, because the earlier pointer belonged to the dialog that the
    // Cancel click closed.
    click (topContent<QelDialog::ConfirmContent> (owner)->okButton);
    pump (10);
    QelDialog::showConfirmDialog (&owner, "Problem", "Oops", "", "", answers.confirm());
    pressKey (juce::KeyPress::returnKey);
    QelDialog::showConfirmDialog (&owner, "Problem", "Oops", "", "", answers.confirm());
    pressKey (juce::KeyPress::escapeKey);
    QelDialog::showConfirmDialog (&owner, "Problem", "Oops", "", "", {}); // an empty callback still closes
    pressKey (juce::KeyPress::returnKey);
    pump (10);

    EXPECT_EQ (answers.results, (std::vector<int> { 0, 1, 1, 0 }));
    EXPECT_EQ (owner.openDialogCount.load(), 0);
    EXPECT_TRUE (owner.dialogStack.empty());
    EXPECT_EQ (owner.getNumChildComponents(), 0);
}

// Opens the name dialog four times and closes it four ways, giving (1, "Dark"), (1, "Warm Vox"),
// (0, "x") and (0, "Warm Vox"). Typing replaces the selected default, Shift+Return confirms the
// untouched default, Cancel reports the text typed so far, and Escape handled by the host reports
// the default.
TEST_F (DialogInput, PresetNameDialog)
{
    DialogOwner owner;
    showInWindow (owner);
    Answers answers;
    const auto open = [&]
    {
        QelDialog::showPresetNameDialog (&owner, "Save preset", "Name the preset", "Warm Vox", answers.name());
        return topContent<QelDialog::PresetNameContent> (owner);
    };

    auto* content = open();
    ASSERT_NE (content, nullptr);
    EXPECT_TRUE (content->textField.hasKeyboardFocus (false)) << "the field has the focus";
    // The range 0 to 8 spans all of "Warm Vox".
    EXPECT_EQ (content->textField.getHighlightedRegion(), juce::Range<int> (0, 8)) << "and its text is selected";
    for (auto c : juce::String ("Dark"))
        pressKey (juce::KeyPress ((int) c, {}, c));
    EXPECT_EQ (content->textField.getText(), "Dark") << "typing replaced the selection";
    pressKey (juce::KeyPress::escapeKey);
    pump (10);
    EXPECT_EQ (owner.openDialogCount.load(), 1) << "Escape in the field closes nothing";
    pressKey (juce::KeyPress::returnKey);
    pump (10);

    content = open();
    pressKey (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0));
    pump (10);

    content = open();
    pressKey (juce::KeyPress ('x', {}, 'x'));
    click (content->cancelButton);
    pump (10);

    content = open();
    content->grabKeyboardFocus(); // focus on the card: the key bubbles to the host
    // With the focus on the host itself, Escape is handled there and cancels with the default
    // text.
    owner.topHost()->grabKeyboardFocus();
    pressKey (juce::KeyPress::escapeKey);
    pump (10);

    EXPECT_EQ (answers.results, (std::vector<int> { 1, 1, 0, 0 }));
    EXPECT_EQ (answers.texts, (std::vector<juce::String> { "Dark", "Warm Vox", "x", "Warm Vox" }));
    EXPECT_EQ (owner.openDialogCount.load(), 0);
}

// The name dialog's handler opens a confirm dialog from inside its callback. Afterwards only the
// new host is stacked and on top, the count is 1, the message carries the first dialog's text
// ("Default" + " exists.") and the focus is inside the new host.
TEST_F (DialogInput, AHandlerThatOpensTheNextDialog)
{
    DialogOwner owner;
    showInWindow (owner);
    Answers answers;
    QelDialog::showPresetNameDialog (&owner, "Save preset", "Name", "Default",
                                     [&] (int, const juce::String& text)
                                     { QelDialog::showConfirmDialog (&owner, "Overwrite?", text + " exists.", "Overwrite", "Cancel", answers.confirm()); });
    auto* first = owner.topDialog.getComponent();
    pressKey (juce::KeyPress::returnKey);
    pump (10);

    ASSERT_EQ (owner.dialogStack.size(), 1u);
    EXPECT_NE (owner.topDialog.getComponent(), first);
    EXPECT_EQ (owner.topDialog.getComponent(), owner.dialogStack.back().get());
    EXPECT_EQ (owner.openDialogCount.load(), 1);
    auto* confirm = topContent<QelDialog::ConfirmContent> (owner);
    ASSERT_NE (confirm, nullptr);
    EXPECT_EQ (confirm->messageLabel.getText(), "Default exists.");
    EXPECT_TRUE (owner.topHost()->hasKeyboardFocus (true));

    // Closing the same host twice changes the count once.
    auto* host = owner.topDialog.getComponent();
    owner.closeEmbeddedDialog (host);
    owner.closeEmbeddedDialog (host);
    owner.closeEmbeddedDialog (nullptr);
    EXPECT_EQ (owner.openDialogCount.load(), 0);
    EXPECT_EQ (owner.topDialog.getComponent(), nullptr);
    // The confirm dialog was removed rather than answered, so no result is recorded.
    EXPECT_TRUE (answers.results.empty());
}

// Destroys the owner while two dialogs are open, then calls a copy of the name content's onConfirm
// taken beforehand; neither result callback may run. A null owner must open nothing and call
// nothing.
TEST_F (DialogInput, OwnerDestroyedWithDialogsOpen)
{
    auto owner = std::make_unique<DialogOwner>();
    showInWindow (*owner);
    int calls = 0;
    QelDialog::showConfirmDialog (owner.get(), "A", "B", "", "Cancel", [&] (int) { ++calls; });
    QelDialog::showPresetNameDialog (owner.get(), "C", "D", "E", [&] (int, const juce::String&) { ++calls; });
    auto* content = topContent<QelDialog::PresetNameContent> (*owner);
    ASSERT_NE (content, nullptr);
    const auto finish = content->onConfirm; // a finish function that outlives the editor
    // Destroying the owner also destroys its dialog stack and every host it owns.
    owner.reset();
    finish();
    pump (20);
    EXPECT_EQ (calls, 0);

    // The template argument is spelled out because a bare nullptr gives nothing to deduce the
    // owner type from.
    QelDialog::showConfirmDialog<DialogOwner> (nullptr, "A", "B", "", "", [&] (int) { ++calls; });
    EXPECT_EQ (calls, 0);
}
