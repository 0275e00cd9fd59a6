// quor_host: plays the host's part on Linux. It loads the plug-in binary (or
// creates the processor itself), sets parameters, streams a WAV file (or a
// generated test signal) through it in host-sized blocks, writes the result
// and prints the output levels.

#include "EditorHost.h"
#include "HostHelp.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "PlugInEffect.h"
#include "ProcessorEffect.h"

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

    if (options->plugIn != juce::File() && editorRequest->snapshot != juce::File())
    {
        std::cerr << "--snapshot draws the processor's own editor; leave out --plugin\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<HostedEffect> effect;
    if (options->plugIn != juce::File())
        effect = std::make_unique<PlugInEffect> (options->plugIn);
    else
        effect = std::make_unique<ProcessorEffect>();

    auto status = runHostSession (*options, *effect, editorRequest);
    if (const auto leftBehind = effect->finish(); leftBehind.isNotEmpty())
    {
        std::cerr << "the plug-in did not let go of everything:\n"
                  << leftBehind;
        status = status == 0 ? 1 : status;
    }
    return status;
}
