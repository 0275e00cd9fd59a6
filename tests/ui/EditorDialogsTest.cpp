#include "EditorFixture.h"
#include "dialogs/DialogRoutines.h"

namespace
{
struct EditorState
{
    bool stateA, bypass;
    float cleanMode;
    bool browserOpen;
    bool operator== (const EditorState& o) const
    {
        return stateA == o.stateA && bypass == o.bypass && juce::exactlyEqual (cleanMode, o.cleanMode) && browserOpen == o.browserOpen;
    }
};

using EditorDialogs = EditorTest;
} // namespace

// Letters that are editor shortcuts (A slot, B bypass, P browser, M mode) must
// not act on the editor while a dialog is open, whether the dialog's field or
// the dialog itself has the focus.
TEST_F (EditorDialogs, ShortcutsStayQuietWhileADialogIsOpen)
{
    const auto state = [&]
    {
        return EditorState { window.processor.isStateA.load(), parameter ("bypassOn").getValue() > 0.5f,
                             parameter ("cleanMode").getValue(), ed().presetCallout != nullptr };
    };
    const auto before = state();

    int answers = 0;
    QelDialog::showConfirmDialog (&ed(), "Delete preset", "Delete it?", "Delete", "Cancel", [&] (int) { ++answers; });
    EXPECT_EQ (ed().openDialogCount.load(), 1);
    for (auto c : juce::String ("abpm"))
        typeKey (c);
    pump (20);
    EXPECT_TRUE (state() == before) << "keys on the confirm card";
    pressKey (juce::KeyPress::escapeKey);
    pump (20);
    EXPECT_EQ (answers, 1);
    EXPECT_EQ (ed().openDialogCount.load(), 0);

    juce::String typed;
    QelDialog::showPresetNameDialog (&ed(), "Save preset", "Name the preset", "Default",
                                     [&] (int r, const juce::String& t) { typed = juce::String (r) + ":" + t; });
    auto* host = dynamic_cast<QelDialog::EmbeddedDialogHost*> (ed().topDialog.getComponent());
    ASSERT_NE (host, nullptr);
    auto* content = dynamic_cast<QelDialog::PresetNameContent*> (host->content);
    ASSERT_NE (content, nullptr);
    ASSERT_TRUE (content->textField.hasKeyboardFocus (false));

    typeKey ('a');
    typeKey ('b');
    // Host automation arrives meanwhile; the editor restacks but the field keeps the focus.
    parameter ("bypassOn").setValueNotifyingHost (before.bypass ? 0.0f : 1.0f);
    parameter ("cleanMode").setValueNotifyingHost (1.0f);
    pump (60);
    EXPECT_TRUE (content->textField.hasKeyboardFocus (false)) << "restacking kept the focus in the field";
    typeKey ('p');
    typeKey ('m');
    pump (20);
    EXPECT_EQ (content->textField.getText(), "abpm");
    EXPECT_EQ (window.processor.isStateA.load(), before.stateA);
    EXPECT_EQ (ed().presetCallout, nullptr);
    EXPECT_EQ (ed().openDialogCount.load(), 1);

    pressKey (juce::KeyPress::returnKey);
    pump (20);
    EXPECT_EQ (typed, "1:abpm");
    EXPECT_EQ (ed().openDialogCount.load(), 0);
    EXPECT_EQ (ed().topDialog.getComponent(), nullptr);
}

// The dialogs go with the editor; a result that still reaches one of their
// finish functions afterwards (a button or key handled late) acts on nothing.
TEST_F (EditorDialogs, EditorClosedWithDialogsOpen)
{
    int calls = 0;
    QelDialog::showPresetNameDialog (&ed(), "Save preset", "Name", "Default", [&] (int, const juce::String&) { ++calls; });
    QelDialog::showConfirmDialog (&ed(), "Problem", "Oops", "", "", [&] (int) { ++calls; });
    ASSERT_EQ (ed().openDialogCount.load(), 2);

    std::vector<juce::Component::SafePointer<juce::Component>> hosts;
    std::vector<std::function<void (int)>> answers;
    for (auto& host : ed().dialogStack)
    {
        hosts.emplace_back (host.get());
        answers.push_back (dynamic_cast<QelDialog::EmbeddedDialogHost&> (*host).onResult);
    }
    ASSERT_EQ (answers.size(), 2u);

    window.close();
    for (auto& host : hosts)
        EXPECT_EQ (host, nullptr);
    for (auto& answer : answers)
        answer (1);
    pump (20);
    EXPECT_EQ (calls, 0);
}
