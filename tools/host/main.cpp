// quor_host: plays the host's part on Linux. It creates the processor, prepares
// it, sets parameters, streams a WAV file (or a generated test signal) through
// it in host-sized blocks, writes the result and prints the output levels.

#include "EditorHost.h"
#include "HostHelp.h"
#include "HostOptions.h"
#include "HostSession.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <iostream>

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    if (args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << hostUsage() << editorUsage();
        return 0;
    }

    juce::String error;
    const auto editorRequest = takeEditorRequest (args, error);
    const auto options = editorRequest ? parseHostOptions (args, error) : std::nullopt;
    if (! options)
    {
        std::cerr << error << "\n(quor_host --help lists the options)\n";
        return 2;
    }

#ifdef SIGXFSZ
    // Past a file-size limit a write should fail and be reported, not end the process.
    std::signal (SIGXFSZ, SIG_IGN);
#endif

    juce::ScopedJuceInitialiser_GUI juce;
    AfterRender showEditor;
    if (editorRequest->wanted())
        showEditor = [&] (QelQuorlitharAudioProcessor& p, double rate, int block)
        { return runEditor (p, *editorRequest, rate, block); };
    return runHostSession (*options, showEditor);
}
