/*
 * Reads the command line in one pass, strictly. A Parser walks the arguments with a shared index.
 * An argument starting with "--" consumes the next one as its value, and any other argument must
 * be id=value. The first mistake stops the walk and is the only one reported. Once every argument
 * has been read, the options that cannot go together are checked. Options already seen are
 * recorded in `given`, both to refuse an option given twice and to check which of them go
 * together.
 */
#include "HostOptions.h"

#include "text/DecimalText.h"

namespace
{
// A relative path is taken from the current working directory, and an absolute one stays as it is.
juce::File fileFromArgument (const juce::String& value)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (value);
}

std::optional<int> readWholeNumber (const juce::String& text, int min, int max)
{
    const auto trimmed = text.trim();

    // No sign, point or spaces inside are allowed; the 9-digit cap keeps getIntValue within int,
    // since the largest value, 999999999, is below 2^31. For example, " 512 " is accepted as 512,
    // while "-1" and "5e2" are refused.
    if (trimmed.isEmpty() || trimmed.length() > 9 || ! trimmed.containsOnly ("0123456789"))
        return std::nullopt;

    const auto value = trimmed.getIntValue();
    return value >= min && value <= max ? std::optional<int> (value) : std::nullopt;
}

std::optional<double> readNumberWithin (const juce::String& text, double min, double max)
{
    const auto value = readPlainNumber (text);
    return value.has_value() && *value >= min && *value <= max ? value : std::nullopt;
}

class Parser final
{
public:
    explicit Parser (const juce::StringArray& arguments) : args (arguments) {}

    // `index` is a member because take advances it past an option's value; the loop stops at the
    // first problem.
    std::optional<HostOptions> run (juce::String& error)
    {
        for (index = 0; index < args.size() && problem.isEmpty(); ++index)
            take (args[index]);

        if (problem.isEmpty())
            checkCombinations();

        if (problem.isNotEmpty())
        {
            error = problem;
            return std::nullopt;
        }

        return options;
    }

private:
    // An option counts as given before its value is checked, so a repeat is refused even when the
    // first value was bad.
    void take (const juce::String& arg)
    {
        if (! arg.startsWith ("--"))
            return takeParameter (arg);

        if (given.contains (arg))
            return fail (arg + " is given twice");

        given.add (arg);

        if (index + 1 >= args.size())
            return fail (arg + " needs a value");

        const auto value = args[++index];

        if (arg == "--in")
            options.input = fileFromArgument (value);
        else if (arg == "--out")
            options.output = fileFromArgument (value);
        else if (arg == "--preset")
            options.preset = value;
        else if (arg == "--load-state")
            options.loadState = fileFromArgument (value);
        else if (arg == "--save-state")
            options.saveState = fileFromArgument (value);
        else if (arg == "--plugin")
            options.plugIn = fileFromArgument (value);
        else if (arg == "--rate")
            takeNumber (arg, readNumberWithin (value, HostLimits::minSampleRate, HostLimits::maxSampleRate), options.sampleRate,
                        "a sample rate from 8000 to 384000 Hz");
        else if (arg == "--seconds")
            takeNumber (arg, readNumberWithin (value, 0.001, HostLimits::maxSeconds), options.seconds,
                        "a length from 0.001 to 600 seconds");
        else if (arg == "--block")
            takeNumber (arg, readWholeNumber (value, 1, HostLimits::maxBlockSize), options.blockSize,
                        "a whole number of samples from 1 to 65536");
        else if (arg == "--channels")
            takeNumber (arg, readWholeNumber (value, 1, 2), options.channels, "1 or 2");
        else
            fail ("unknown option " + arg);
    }

    // The message quotes the raw text, which is args[index] because take has already stepped onto
    // the value. For example, "--block 0: expected a whole number of samples from 1 to 65536".
    template <typename Value>
    void takeNumber (const juce::String& arg, std::optional<Value> value, Value& target, const char* expected)
    {
        if (value.has_value())
            target = *value;
        else
            fail (arg + " " + args[index] + ": expected " + expected);
    }

    // The text is split at the first '=', so everything after it, including any later '=', has to
    // read as the number. The id is not checked against the parameters here; the effect's
    // setParameter refuses an unknown one later.
    void takeParameter (const juce::String& arg)
    {
        const auto id = arg.upToFirstOccurrenceOf ("=", false, false);
        const auto text = arg.fromFirstOccurrenceOf ("=", false, false);
        const auto value = readPlainNumber (text);

        if (! arg.containsChar ('=') || id.isEmpty())
            return fail ("not an option or id=value: " + arg);

        if (! value.has_value())
            return fail (arg + ": '" + text + "' is not a plain number");

        // A repeated id is kept as a second entry, and entries are applied in order, so the later
        // value is the one that ends up set.
        options.parameters.emplace_back (id, *value);
    }

    // The generated signal's options mean nothing with an input file, and a
    // preset and a saved state would each set every parameter.
    void checkCombinations()
    {
        if (options.input != juce::File())
            for (const auto* generatorOption : { "--rate", "--seconds", "--channels" })
                if (given.contains (generatorOption))
                    return fail (juce::String (generatorOption) + " describes the generated signal and cannot be used with --in");

        if (given.contains ("--preset") && given.contains ("--load-state"))
            fail ("--preset and --load-state both set every parameter; give one of them");

        // This limit applies only with --plugin. Driving the processor directly accepts blocks up
        // to 65536.
        if (options.plugIn != juce::File() && options.blockSize > HostLimits::maxPlugInBlockSize)
            fail ("--block " + juce::String (options.blockSize) + ": the plug-in takes at most "
                  + juce::String (HostLimits::maxPlugInBlockSize) + " samples per call");
    }

    // The first message is kept and later ones are dropped, so the reason given is the earliest
    // mistake.
    void fail (const juce::String& message)
    {
        if (problem.isEmpty())
            problem = message;
    }

    // The parser holds a reference to the caller's arguments and must not outlive them;
    // parseHostOptions uses it only within one call.
    const juce::StringArray& args;
    int index = 0;
    HostOptions options;
    juce::StringArray given;
    juce::String problem;
};
} // namespace

std::optional<HostOptions> parseHostOptions (const juce::StringArray& args, juce::String& error)
{
    return Parser (args).run (error);
}
