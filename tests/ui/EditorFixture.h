#pragma once

// An editor on its processor, shown in a real window the way a host shows it:
// inside a wrapper component of the host's (the editor is not the top-level
// window), deleted the way a host deletes it.

#include "GuiBench.h"
#include "QelQuorlitharAudioProcessor.h"
#include "editor/QelQuorlitharAudioProcessorEditor.h"

using Editor = QelQuorlitharAudioProcessorEditor;

/** One processor with its editor in a host-like wrapper window. */
struct EditorWindow
{
    EditorWindow()
    {
        clearUserPresets();
        editor.reset (dynamic_cast<Editor*> (processor.createEditor()));
        wrapper.setSize (Editor::editorWidth, Editor::editorHeight);
        wrapper.addAndMakeVisible (*editor);
    }

    ~EditorWindow() { close(); }

    void close()
    {
        if (editor == nullptr)
            return;
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        wrapper.removeFromDesktop();
    }

    juce::RangedAudioParameter& parameter (const char* id) { return *processor.getParameterTree().getParameter (id); }

    /** Every test starts with an empty User folder and nothing beside the
        factory presets, whatever earlier tests of the process left. The
        factory presets stay: the store installs them once per process. */
    void clearUserPresets()
    {
        auto& manager = *processor.presetManager;
        for (const auto& child : manager.getPresetsRoot().findChildFiles (juce::File::findFilesAndDirectories, false))
            if (child != manager.getFactoryFolder())
                child.deleteRecursively();
        manager.getUserFolder().createDirectory();
    }

    QelQuorlitharAudioProcessor processor;
    juce::Component wrapper;
    std::unique_ptr<Editor> editor;
};

class EditorTest : public GuiTest
{
protected:
    void SetUp() override { showInWindow (window.wrapper); }
    void TearDown() override
    {
        window.close();
        GuiTest::TearDown();
    }

    Editor& ed() { return *window.editor; }
    juce::RangedAudioParameter& parameter (const char* id) { return window.parameter (id); }

    /** Presses a letter key as a user types it. */
    void typeKey (juce::juce_wchar c, juce::ModifierKeys mods = {})
    {
        pressKey (juce::KeyPress (static_cast<int> (juce::CharacterFunctions::toUpperCase (c)), mods, c));
    }

    /** Index of a child in the editor's back-to-front order. */
    int orderOf (juce::Component& c) { return ed().getIndexOfChildComponent (&c); }

    EditorWindow window;
};
