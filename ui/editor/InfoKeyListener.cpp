/*
 * Turns key presses into editor command ids and hands them to the editor's handleCommandMessage.
 * keyPressed first finds the editor through a SafePointer. It then declines keys while a text
 * field has the focus, a dialog is open, or the processor's shortcuts flag is off. Keys without a
 * command also return false, so they go on to the host.
 */
#include "InfoKeyListener.h"

#include "EditorCommandIds.h"
#include "QelQuorlitharAudioProcessor.h"
#include "QelQuorlitharAudioProcessorEditor.h"

InfoKeyListener::InfoKeyListener (QelQuorlitharAudioProcessorEditor& editor)
    : editorPointer (&editor)
{
}

InfoKeyListener::~InfoKeyListener()
{
    editorPointer = nullptr;
}

int InfoKeyListener::commandForKey (const juce::KeyPress& key)
{
    using namespace EditorCommandIds;
    // Letters are matched on the upper-cased typed character, so "i" and "I" both toggle the extra
    // panel. Letters are matched before modifiers, so Shift+A still switches state.
    switch (juce::CharacterFunctions::toUpperCase (key.getTextCharacter()))
    {
        case 'I':
            return cmdToggleExtraPanel;
        case 'A':
            return cmdSwitchState;
        case 'B':
            return cmdToggleBypass;
        case 'C':
            return cmdCopyState;
        case 'P':
            return cmdTogglePresetMenu;
        case 'M':
            return cmdCycleToneMode;
        default:
            break;
    }
    // Arrow keys carry no text character, so they fall past the switch and act only with Shift
    // held.
    if (key.getModifiers().isShiftDown())
    {
        if (key.getKeyCode() == juce::KeyPress::rightKey)
            return cmdNextPreset;
        if (key.getKeyCode() == juce::KeyPress::leftKey)
            return cmdPreviousPreset;
    }
    return 0;
}

bool InfoKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* editor = findParentEditor (editorPointer);
    // While a dialog is open, keys it leaves alone must not act on the editor behind it.
    if (editor == nullptr || isTextEditorFocused() || editor->openDialogCount.load() > 0
        || ! editor->processorRef.areUiShortcutsEnabled())
        return false;

    const auto command = commandForKey (key);
    if (command == 0)
        return false;
    editor->handleCommandMessage (command);
    return true;
}

bool isTextEditorFocused()
{
    // The walk goes up from the focused component, so focus on a child inside a TextEditor also
    // counts.
    for (auto* c = juce::Component::getCurrentlyFocusedComponent(); c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
            return true;
    return false;
}

QelQuorlitharAudioProcessorEditor* findParentEditor (const juce::Component::SafePointer<juce::Component>& pointer)
{
    // The dynamic_cast yields null both for an empty pointer and for a component of another type.
    return dynamic_cast<QelQuorlitharAudioProcessorEditor*> (pointer.getComponent());
}
