/*
 * Runs the plugin's editor without a real host. takeEditorRequest moves the editor flags out of
 * the command line into an EditorRequest. runEditor builds the editor, may write a snapshot PNG,
 * and may then show the editor in a HostWindow while LiveAudio feeds a generated tone through the
 * processor on its own thread. runHostWindow pumps the message loop in 20 ms slices until the
 * window's close button is pressed, calling the optional hooks on open, on each idle slice and
 * before closing. The snapshot and window paths both use openOnEditor, so panels and popups open
 * through the editor's own calls.
 */
#include "EditorHost.h"

#include "QelQuorlitharAudioProcessor.h"
#include "XErrorHandler.h"
#include "editor/QelQuorlitharAudioProcessorEditor.h"

#include <iostream>

namespace
{
using Editor = QelQuorlitharAudioProcessorEditor;

/** The host's window around the editor; closing it ends the run. */
class HostWindow final : public juce::DocumentWindow
{
public:
    explicit HostWindow (juce::Component& content)
        : juce::DocumentWindow ("Quorlithar", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        // The window does not own the editor, and it resizes itself to fit the editor.
        setContentNonOwned (&content, true);
        setTopLeftPosition (60, 60);
        setVisible (true);
    }

    // Closing only sets a flag. The loop in runHostWindow polls this flag and ends the run.
    void closeButtonPressed() override { closed = true; }
    bool closed = false;
};

void openBothPanels (Editor& editor)
{
    // Slides in the first panel with its animation. Then it sets the extra panel's toggle state
    // silently and opens that panel by a direct call.
    editor.togglePanelAnimated();
    editor.extraPanelButton.setToggleState (true, juce::dontSendNotification);
    editor.toggleExtraPanel();
}

// The only values --open accepts; takeEditorRequest rejects any other.
const juce::StringArray openables { "browser", "browser-folded", "state-popup", "save-dialog" };

/** Opens what --open names, as the user's click or key would. */
void openOnEditor (Editor& editor, const juce::String& what)
{
    if (what == "browser-folded")
        (*editor.expandedPresetFolders)["Factory"] = false;
    if (what.startsWith ("browser"))
        editor.showPresetMenu();
    else if (what == "state-popup")
    {
        // Slot 0's state is copied before the popup for slot 1 opens beside the B button.
        editor.copyState (0);
        editor.showStatePopup (1, editor.slotBButton);
    }
    else if (what == "save-dialog")
        editor.savePresetAs();
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    // The status check also catches write errors that the stream reports after the PNG encoder
    // returns.
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out) && out.getStatus().wasOk();
}

void settle (int milliseconds)
{
    // Runs the message loop for the given time, so timers, async updates and animations can
    // advance.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace

LiveAudio::LiveAudio (Process processToUse, int channels, double rate, int block)
    : juce::Thread ("QuorHostAudio")
    , process (std::move (processToUse))
    , numChannels (channels)
    , sampleRate (rate)
    , blockSize (block)
{
}

void LiveAudio::run()
{
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    double phase = 0.0, time = 0.0;
    // Integer milliseconds per block, truncated. For example, 512 samples at 48000 Hz gives 10 ms
    // instead of 10.67.
    const auto blockMs = static_cast<int> (1000.0 * blockSize / sampleRate);
    while (! threadShouldExit())
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // The amplitude swings between 0.1 and 0.5 with a 2-second period, so the meter keeps
            // moving.
            const auto swell = 0.1 + 0.4 * std::abs (std::sin (juce::MathConstants<double>::pi * 0.5 * time));
            const auto value = static_cast<float> (swell * std::sin (phase));
            // A 220 Hz sine, with the same sample written to every channel.
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.setSample (ch, i, value);
            phase += juce::MathConstants<double>::twoPi * 220.0 / sampleRate;
            time += 1.0 / sampleRate;
        }
        process (buffer);
        // The wait ends early when stopThread signals the thread, so shutdown does not stall for a
        // full block.
        wait (blockMs);
    }
}

int runHostWindow (juce::Component& content, LiveAudio& audio, const WindowHooks& hooks)
{
    // Installed before the window opens, as the handler requires.
    installQuietXErrorHandler();
    int status = 0;
    audio.startThread();
    {
        // The inner scope destroys the window before the audio thread is stopped.
        HostWindow window (content);
        auto* peer = window.getPeer();
        // A window with no native peer means there is no display to show it on.
        if (peer == nullptr)
        {
            std::cerr << "no display to open the editor on\n";
            status = 1;
        }
        else if (hooks.opened && ! hooks.opened (peer->getNativeHandle()))
            status = 1;

        // The loop is skipped when setup failed. Otherwise it runs until the close button sets the
        // flag, calling the idle hook after each 20 ms slice.
        while (status == 0 && ! window.closed)
        {
            settle (20);
            if (hooks.idle)
                hooks.idle();
        }
        if (hooks.closing)
            hooks.closing();
        // Detaches the editor before the window is destroyed. The window does not own it, so the
        // editor stays alive for the caller.
        window.clearContentComponent();
    }
    audio.stopThread (2000);
    return status;
}

// Consumes recognised flags and their values from args and leaves every other argument in place.
// Index i advances only past arguments it keeps, because each removal shifts the next one into
// slot i.
std::optional<EditorRequest> takeEditorRequest (juce::StringArray& args, juce::String& error)
{
    EditorRequest request;
    for (int i = 0; i < args.size();)
    {
        if (args[i] == "--editor")
            request.showWindow = true;
        else if (args[i] == "--panels")
            request.openPanels = true;
        else if (args[i] == "--open")
        {
            if (i + 1 >= args.size() || ! openables.contains (args[i + 1]))
            {
                error = "--open needs one of: " + openables.joinIntoString (", ");
                return std::nullopt;
            }
            request.open = args[i + 1];
            // The value is removed first, then the flag itself at the end of this pass.
            args.remove (i + 1);
        }
        else if (args[i] == "--snapshot")
        {
            if (i + 1 >= args.size() || ! args[i + 1].endsWithIgnoreCase (".png"))
            {
                error = "--snapshot needs a file name ending in .png";
                return std::nullopt;
            }
            request.snapshot = juce::File::getCurrentWorkingDirectory().getChildFile (args[i + 1]);
            args.remove (i + 1);
        }
        else
        {
            ++i;
            continue;
        }
        args.remove (i);
    }
    return request;
}

juce::String editorUsage()
{
    return "  --editor             open the editor in a window beside live processing (needs a display)\n"
           "  --snapshot FILE.png  write a picture of the editor after the settings are applied\n"
           "  --panels             open both slide-in panels in the window or picture\n"
           "  --open WHAT          open the preset browser (browser, or browser-folded with the factory\n"
           "                       folder folded), the A/B popup (state-popup) or the save dialog (save-dialog)\n";
}

int runEditor (QelQuorlitharAudioProcessor& processor, const EditorRequest& request, double sampleRate, int blockSize)
{
    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (processor.createEditor()));
    if (editor == nullptr)
    {
        std::cerr << "the processor made no editor\n";
        return 1;
    }
    if (request.openPanels)
        openBothPanels (*editor);

    int status = 0;
    // A default File means --snapshot was not given.
    if (request.snapshot != juce::File())
    {
        settle (300); // the meter reads the last levels, flashes end
        if (request.open.isNotEmpty())
        {
            // With no window on screen a call-out closes itself after 200 ms;
            // its fade is ended at once and the picture taken well before that.
            openOnEditor (*editor, request.open);
            // true moves each animated child to its final position, so the picture shows the
            // settled layout.
            for (auto* child : editor->getChildren())
                juce::Desktop::getInstance().getAnimator().cancelAnimation (child, true);
            settle (50);
        }
        if (writePng (editor->createComponentSnapshot (editor->getLocalBounds()), request.snapshot))
            std::cout << "wrote " << request.snapshot.getFullPathName() << "\n";
        else
        {
            std::cerr << "cannot write " << request.snapshot.getFullPathName() << "\n";
            status = 1;
        }
    }

    // The window opens only if --editor was given and any snapshot was written.
    if (request.showWindow && status == 0)
    {
        // The processor is prepared before the audio thread starts calling processBlock.
        processor.prepareToPlay (sampleRate, blockSize);
        LiveAudio audio ([&processor] (juce::AudioBuffer<float>& buffer)
                         {
                             juce::MidiBuffer midi;
                             processor.processBlock (buffer, midi); },
                         processor.getTotalNumOutputChannels(), sampleRate, blockSize);
        WindowHooks hooks;
        // The opener runs once the window has a native handle, so the popup opens on a visible
        // editor.
        if (request.open.isNotEmpty())
            hooks.opened = [&editor, &request] (void*)
            {
                openOnEditor (*editor, request.open);
                return true;
            };
        status = runHostWindow (*editor, audio, hooks);
        processor.releaseResources();
    }

    // The processor is told before the editor is destroyed, while the pointer still refers to a
    // live editor.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return status;
}
