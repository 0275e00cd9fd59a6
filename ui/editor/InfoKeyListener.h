#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QelQuorlitharAudioProcessorEditor;

/** The editor's keyboard shortcuts: I, A, B, C, P, M in either case, and Shift
    with the left or right arrow. Keys are taken only while the processor's
    shortcuts flag is on and no text field has the focus; anything else goes on
    to the host. Message thread only. */
class InfoKeyListener final : public juce::KeyListener
{
public:
    explicit InfoKeyListener (QelQuorlitharAudioProcessorEditor& editor);
    ~InfoKeyListener() override;

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    /** The command id a key stands for, or 0. */
    static int commandForKey (const juce::KeyPress& key);

private:
    juce::Component::SafePointer<juce::Component> editorPointer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoKeyListener)
};

/** True when the focused component, or one of its parents, is a text field. */
bool isTextEditorFocused();

/** The editor the pointer holds, or null when it is empty or holds something else. */
QelQuorlitharAudioProcessorEditor* findParentEditor (const juce::Component::SafePointer<juce::Component>& pointer);
