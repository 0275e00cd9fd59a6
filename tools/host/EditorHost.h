#pragma once

#include <juce_core/juce_core.h>

#include <optional>

class QelQuorlitharAudioProcessor;

/** What the host stand-in is asked to do with the editor. */
struct EditorRequest
{
    bool showWindow = false; // --editor: a real window beside live processing
    juce::File snapshot;     // --snapshot FILE.png: a picture of the editor
    bool openPanels = false; // --panels: both slide-in panels open in the picture or window
    juce::String open;       // --open WHAT: the preset browser, the A/B popup or the save dialog

    bool wanted() const { return showWindow || snapshot != juce::File(); }
};

/** Takes --editor, --snapshot FILE, --panels and --open WHAT out of args; on a
    mistake returns nothing and sets error. */
std::optional<EditorRequest> takeEditorRequest (juce::StringArray& args, juce::String& error);

juce::String editorUsage();

/** Opens the editor on the processor as a host does, after the session has
    applied its preset, state and parameters, and deletes it as a host does
    (editorBeingDeleted first). Message thread. Returns a process exit code. */
int runEditor (QelQuorlitharAudioProcessor& processor, const EditorRequest& request, double sampleRate, int blockSize);
