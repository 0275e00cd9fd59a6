/*
 * Builds the --help text: the fixed option lines, then one line for each parameter of a freshly
 * made ParameterTreeProcessor, then the factory preset names. Each parameter line gives its id,
 * its display name, the plain ends of its range, its default converted back from the normalised
 * value, and a unit that unitOf picks from the parameter's type or, for a plain number, from its
 * id.
 */
#include "HostHelp.h"

#include "ParameterIds.h"
#include "ParameterTreeProcessor.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// A choice parameter lists each entry with the index it is set by, and a bool parameter reads as a
// switch; any other parameter gets a unit from its id.
juce::String unitOf (const juce::RangedAudioParameter& parameter)
{
    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
    {
        juce::StringArray entries;

        // Each entry is shown with its index, as "0 name", because id=value on the command line
        // takes the index rather than the name.
        for (int i = 0; i < choice->choices.size(); ++i)
            entries.add (juce::String (i) + " " + choice->choices[i]);

        return "choice (" + entries.joinIntoString (", ") + ")";
    }

    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
        return "switch (0 off, 1 on)";

    // Only the ids in these two lists get dB or Hz; every other continuous parameter falls through
    // to "%", so a new one measured in decibels or hertz must be added here.
    const juce::StringArray decibels { ParamIds::inputGain, ParamIds::outputGain, ParamIds::depthGain, ParamIds::toneTilt };
    const juce::StringArray hertz { ParamIds::lowCutFreq, ParamIds::highCutFreq, ParamIds::outputHpf, ParamIds::outputLpf };

    if (decibels.contains (parameter.paramID))
        return "dB";

    return hertz.contains (parameter.paramID) ? "Hz" : "%";
}

juce::String parameterTable()
{
    // A processor is made only to read its parameter tree; nothing is prepared or processed on it.
    ParameterTreeProcessor catalogue;
    juce::String table;

    for (auto* p : catalogue.getParameters())
    {
        // Every parameter of the catalogue is read as a ranged parameter, for its range and its
        // plain default.
        const auto& parameter = *dynamic_cast<juce::RangedAudioParameter*> (p);
        const auto& range = parameter.getNormalisableRange();
        // paddedRight only pads, so an id longer than 12 characters or a quoted name longer than
        // 15 pushes the later columns of its line to the right; the name itself is capped at 32
        // characters.
        table << "  " << parameter.paramID.paddedRight (' ', 12) << parameter.getName (32).quoted().paddedRight (' ', 15)
              << juce::String (range.start, 0) << " to " << juce::String (range.end, 0) << ", default "
              << juce::String (parameter.convertFrom0to1 (parameter.getDefaultValue()), 0) << ", " << unitOf (parameter) << "\n";
    }

    return table;
}

juce::String factoryPresetList()
{
    juce::String list;

    // The last four characters of each file name, its extension, are dropped, so each line reads
    // as a path that --preset takes.
    for (const auto& name : PresetManager::factoryPresetFileNames())
        list << "  Factory/" << name.dropLastCharacters (4) << "\n";

    return list;
}
} // namespace

juce::String hostUsage()
{
    // The parameter table and the preset list are built each time the text is asked for.
    return "usage: quor_host [options] [id=value ...]\n"
           "  --in FILE.wav        audio to process (default: a generated test signal)\n"
           "  --out FILE.wav       where to write the result (32-bit float WAV; an existing\n"
           "                       file is replaced only once the new one is complete, and\n"
           "                       never a folder, FIFO or device)\n"
           "  --rate HZ            sample rate of the generated signal, 8000 to 384000 (default 48000)\n"
           "  --seconds S          length of the generated signal, up to 600 (default 2)\n"
           "  --channels 1|2       channels of the generated signal (default 2)\n"
           "  --block N            host block size, 1 to 65536 samples (default 512)\n"
           "  --preset PATH        load a preset first, e.g. \"Factory/Warm Vox\"\n"
           "  --load-state FILE    restore a state saved with --save-state (not with --preset)\n"
           "  --save-state FILE    save the processor state after rendering\n"
           "  --plugin FILE        load the plug-in binary (build/plugin/Quorlithar.so) and drive it\n"
           "                       through its entry points, as a host does; blocks up to 1024\n"
           "  id=value             set a parameter in the unit below, after the preset or state;\n"
           "                       several are applied in the order given\n"
           "--rate, --seconds and --channels describe the generated signal and are refused with --in.\n"
           "Presets live in $HOME/.config/Qelvox/QUOR/Presets (Factory/ and User/).\n"
           "\nparameters (id, name, range, default, unit):\n"
           + parameterTable() + "\nfactory presets:\n" + factoryPresetList();
}
