// Writes the 21 factory preset files into the folder given on the command line.
// The files are kept in the repository under resources/presets/; run this tool
// only to change them. Values are kept as text so that each file carries exactly
// the digits written here.

#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace
{
// The parameters that differ between presets, in the column order of kPresets.
constexpr std::array<const char*, 16> kColumns{
    "depthGain", "toneTilt", "lowCutFreq", "highCutFreq", "fetMix", "tubeMix", "tapeMix", "ureiMix",
    "sslMix", "neveMix", "outputGain", "outputHpf", "outputLpf", "cleanMode", "clipMode", "clarityOn"};

// One factory preset. The name becomes the file name, and the values are the texts written for the
// columns of kColumns, one per column and in that order. The array's size follows kColumns, so a
// row with more entries than there are columns does not compile.
struct Preset
{
    const char* name;
    std::array<const char*, kColumns.size()> values;
};

// clang-format off
const Preset kPresets[] {
    { "Default",                 { "0.00",  "0.00",  "10.0",  "20000.0", "0.00",   "0.00",  "0.00",   "0.00",  "0.00",   "0.00",  "0.00",   "10.0", "20000.0", "0.0", "1.0", "1.0" } },
    { "666",                     { "6.66",  "0.00",  "10.0",  "20000.0", "6.66",   "6.66",  "6.66",   "6.66",  "6.66",   "6.66",  "0.00",   "10.0", "20000.0", "1.0", "2.0", "0.0" } },
    { "Add Juice To Loops",      { "1.17",  "0.67",  "71.0",  "9000.0",  "14.58",  "15.37", "6.68",   "13.04", "0.00",   "5.99",  "0.00",   "10.0", "20000.0", "0.0", "1.0", "1.0" } },
    { "Add Life To MIDI Drums",  { "3.00",  "2.00",  "45.0",  "20000.0", "10.00",  "5.00",  "5.00",   "10.00", "5.00",   "5.00",  "0.00",   "10.0", "20000.0", "0.0", "1.0", "1.0" } },
    { "Bass Bus",                { "3.21",  "1.06",  "71.0",  "9000.0",  "2.00",   "3.00",  "2.00",   "7.00",  "0.00",   "1.00",  "0.00",   "10.0", "20000.0", "0.0", "1.0", "1.0" } },
    { "Crunchy",                 { "2.49",  "8.10",  "181.0", "20000.0", "22.38",  "40.27", "44.80",  "23.65", "64.82",  "34.77", "-4.27",  "10.0", "20000.0", "0.0", "1.0", "0.0" } },
    { "Drum Bus",                { "2.00",  "2.00",  "27.0",  "20000.0", "5.00",   "5.00",  "2.00",   "5.00",  "1.00",   "1.00",  "0.00",   "10.0", "20000.0", "2.0", "1.0", "1.0" } },
    { "El Puncho",               { "0.00",  "-2.07", "10.0",  "20000.0", "20.00",  "50.00", "22.19",  "47.34", "100.00", "0.00",  "-10.76", "10.0", "20000.0", "1.0", "1.0", "0.0" } },
    { "Make It Crunchy",         { "0.00",  "0.00",  "10.0",  "20000.0", "0.00",   "50.00", "0.00",   "50.00", "0.00",   "50.00", "0.00",   "10.0", "20000.0", "2.0", "1.0", "1.0" } },
    { "Make That Kick Slap",     { "0.00",  "2.00",  "150.0", "9000.0",  "10.93",  "46.71", "0.00",   "31.41", "0.00",   "0.00",  "0.00",   "10.0", "20000.0", "2.0", "1.0", "1.0" } },
    { "Mix Bus Light Push",      { "1.00",  "1.00",  "20.0",  "20000.0", "1.00",   "6.69",  "1.44",   "6.93",  "4.40",   "8.91",  "0.00",   "10.0", "20000.0", "2.0", "1.0", "1.0" } },
    { "Mix Bus Magic",           { "0.00",  "0.50",  "30.0",  "20000.0", "0.50",   "5.00",  "0.00",   "2.94",  "3.00",   "3.00",  "0.00",   "30.0", "18000.0", "0.0", "1.0", "1.0" } },
    { "Old Radio",               { "2.49",  "-2.15", "400.0", "2781.0",  "29.28",  "55.92", "67.21",  "43.46", "64.82",  "34.77", "-4.27",  "10.0", "20000.0", "1.0", "1.0", "0.0" } },
    { "Overheads Shine",         { "0.00",  "2.97",  "393.0", "20000.0", "14.95",  "20.76", "10.49",  "15.93", "12.08",  "0.00",  "0.00",   "10.0", "20000.0", "0.0", "1.0", "1.0" } },
    { "QUOR Rooms",              { "5.47",  "0.00",  "59.0",  "4743.0",  "29.40",  "0.71",  "41.74",  "15.00", "0.00",   "9.86",  "0.00",   "10.0", "20000.0", "1.0", "2.0", "0.0" } },
    { "Pump It",                 { "0.00",  "-2.07", "10.0",  "20000.0", "100.00", "50.00", "0.00",   "50.00", "0.00",   "0.00",  "0.00",   "10.0", "20000.0", "1.0", "1.0", "0.0" } },
    { "Snare Sample To Organic", { "2.60",  "1.47",  "10.0",  "20000.0", "8.89",   "21.33", "27.26",  "23.45", "21.23",  "0.00",  "0.00",   "10.0", "20000.0", "0.0", "1.0", "1.0" } },
    { "Tape Crunch",             { "2.29",  "-1.04", "47.0",  "11001.0", "17.61",  "0.00",  "100.00", "0.00",  "0.00",   "0.00",  "0.00",   "10.0", "20000.0", "1.0", "1.0", "1.0" } },
    { "Vox Starting Point",      { "-2.40", "1.10",  "71.0",  "20000.0", "10.00",  "10.00", "0.00",   "10.00", "0.00",   "0.00",  "0.00",   "10.0", "20000.0", "0.0", "1.0", "1.0" } },
    { "Warm Vox",                { "0.00",  "-1.11", "102.0", "20000.0", "41.35",  "33.60", "16.39",  "25.82", "18.91",  "8.44",  "0.00",   "10.0", "20000.0", "0.0", "1.0", "1.0" } },
    { "What A Kick",             { "6.39",  "5.93",  "43.0",  "20000.0", "5.66",   "13.66", "30.37",  "11.34", "0.00",   "0.00",  "-4.27",  "10.0", "20000.0", "0.0", "1.0", "1.0" } },
};
// clang-format on

/** All 20 parameters of a preset, ordered by id as the files list them. */
std::map<std::string, std::string> parametersOf (const Preset& preset)
{
    // Parameters that every preset leaves at the same value are filled in here, so the table holds
    // only the 16 that differ. With these 4, each file lists 20 PARAM elements.
    std::map<std::string, std::string> values{
        {"autoGainOn", "0.0"}, {"bypassOn", "0.0"}, {"globalMix", "100.0"}, {"inputGain", "0.00"}};

    // Column i of the row is stored under the id kColumns[i]. std::map keeps its keys in byte
    // order, so a file lists autoGainOn first and the other ids after it in that order, whatever
    // the column order.
    for (size_t i = 0; i < kColumns.size(); ++i)
        values[kColumns[i]] = preset.values[i];

    return values;
}

// Builds the whole preset document as text: an XML declaration, a QuorlitharParamsV2 element and
// one PARAM element per parameter, with each line ending in a newline.
std::string documentFor (const Preset& preset)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<QuorlitharParamsV2>\n";

    // Values are pasted in as written, so a file holds "6.66" exactly and not the digits a float
    // would print.
    for (const auto& [id, value] : parametersOf (preset))
        text += "  <PARAM id=\"" + id + "\" value=\"" + value + "\"/>\n";

    return text + "</QuorlitharParamsV2>\n";
}

// True only when the file opened and every byte was flushed. A failed open leaves the stream
// failed, so flush reports false.
bool writeFile (const std::string& path, const std::string& text)
{
    // Binary mode writes the newlines as they are, so no platform turns them into other line
    // endings.
    std::ofstream out (path, std::ios::binary);
    out << text;
    return static_cast<bool> (out.flush());
}
} // namespace

int main (int argc, char** argv)
{
    // Exactly one argument, the output folder, is accepted. Otherwise the usage goes to standard
    // error and the exit status is 2.
    if (argc != 2)
    {
        std::cerr << "usage: presetgen <output folder>\n";
        return 2;
    }

    for (const auto& preset : kPresets)
    {
        // The folder and the preset name are joined with a slash: the folder out and the preset
        // Bass Bus give out/Bass Bus.qel, with the space kept.
        const auto path = std::string (argv[1]) + "/" + preset.name + ".qel";

        // The first file that fails ends the run with status 1, and the files written before it
        // stay on disk.
        if (!writeFile (path, documentFor (preset)))
        {
            std::cerr << "presetgen: cannot write " << path << "\n";
            return 1;
        }
    }

    return 0;
}
