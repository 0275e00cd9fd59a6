#pragma once

#include <juce_core/juce_core.h>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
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

/** Feeds a quiet swelling tone, block by block in real time, to `process` on
    its own thread (the host's audio thread) while a window is open, so the
    meter moves and every control is heard. */
class LiveAudio final : public juce::Thread
{
public:
    using Process = std::function<void (juce::AudioBuffer<float>&)>;

    LiveAudio (Process process, int numChannels, double sampleRate, int blockSize);
    void run() override;

private:
    Process process;
    int numChannels;
    double sampleRate;
    int blockSize;
};

/** What a window showing a plug-in's own view needs: attaching the view to
    the window's native handle once it is open (false: the run fails), an idle
    call between rounds of the host's messages, and detaching before it closes.
    Main thread, each of them. */
struct WindowHooks
{
    std::function<bool (void* nativeWindow)> opened;
    std::function<void()> idle;
    std::function<void()> closing;
};

/** Shows content in a host window beside live audio until the window is
    closed. Message thread. Returns a process exit code (1 without a display). */
int runHostWindow (juce::Component& content, LiveAudio& audio, const WindowHooks& hooks = {});
