#include "HostOptions.h"

namespace
{
bool isNumber (const juce::String& text)
{
    return text.trim().isNotEmpty() && text.trim().containsOnly ("0123456789.-+eE");
}

bool readValue (const juce::StringArray& args, int& i, juce::String& value, juce::String& error)
{
    if (i + 1 >= args.size())
    {
        error = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}
} // namespace

juce::String hostUsage()
{
    return "usage: quor_host [options] [id=value ...]\n"
           "  --in FILE.wav        audio to process (default: a generated test signal)\n"
           "  --out FILE.wav       where to write the result\n"
           "  --rate HZ            sample rate of the generated signal (default 48000)\n"
           "  --seconds S          length of the generated signal (default 2)\n"
           "  --channels 1|2       channels of the generated signal (default 2)\n"
           "  --block N            host block size (default 512)\n"
           "  --preset PATH        load a preset first, e.g. \"Factory/Warm Vox\"\n"
           "  --load-state FILE    restore a saved processor state before rendering\n"
           "  --save-state FILE    save the processor state after rendering\n"
           "  id=value             set a parameter in plain units, e.g. tubeMix=40 clipMode=2\n";
}

std::optional<HostOptions> parseHostOptions (const juce::StringArray& args, juce::String& error)
{
    HostOptions o;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        juce::String value;
        if (arg.startsWith ("--") && ! readValue (args, i, value, error))
            return std::nullopt;

        if (arg == "--in")
            o.input = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--out")
            o.output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--preset")
            o.preset = value;
        else if (arg == "--load-state")
            o.loadState = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--save-state")
            o.saveState = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--rate" || arg == "--seconds" || arg == "--block" || arg == "--channels")
        {
            if (! isNumber (value) || value.getDoubleValue() <= 0.0)
            {
                error = arg + " needs a positive number";
                return std::nullopt;
            }
            if (arg == "--rate")
                o.sampleRate = value.getDoubleValue();
            else if (arg == "--seconds")
                o.seconds = value.getDoubleValue();
            else if (arg == "--block")
                o.blockSize = value.getIntValue();
            else
                o.channels = juce::jlimit (1, 2, value.getIntValue());
        }
        else if (arg.startsWith ("--"))
        {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        else if (arg.containsChar ('=') && isNumber (arg.fromFirstOccurrenceOf ("=", false, false)))
            o.parameters.emplace_back (arg.upToFirstOccurrenceOf ("=", false, false), arg.fromFirstOccurrenceOf ("=", false, false).getFloatValue());
        else
        {
            error = "not an option or id=value: " + arg;
            return std::nullopt;
        }
    }
    return o;
}
