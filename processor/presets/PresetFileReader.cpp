#include "presets/PresetFileReader.h"

#include "ParameterIds.h"
#include "text/DecimalText.h"
#include "text/SafeXml.h"
#include "text/Utf8Validation.h"

#include <cmath>
#include <optional>

namespace
{
// A preset is under 2 KB with some two dozen elements; these limits leave a
// wide margin for hand-edited files. The parser needs a few hundred bytes of
// stack per nesting level and every level needs a '<', so 256 of them keep it
// near 100 KB, safe on a host's message thread.
constexpr juce::int64 maxPresetFileBytes = 1 << 20;
constexpr int maxMarkupOpenings = 256;

const juce::String paramTag ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");
const juce::Identifier isStateAProperty ("isStateA");

std::optional<juce::String> readBoundedText (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return std::nullopt;

    // Pipes and devices report size 0 and are never opened, so a read cannot block.
    const auto size = file.getSize();

    if (size <= 0 || size > maxPresetFileBytes)
        return std::nullopt;

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return std::nullopt;

    juce::MemoryBlock bytes;

    if ((juce::int64) in.readIntoMemoryBlock (bytes, (ssize_t) maxPresetFileBytes + 1) > maxPresetFileBytes)
        return std::nullopt; // grew after the size check

    const auto* data = static_cast<const char*> (bytes.getData());
    const bool utf16 = bytes.getSize() >= 2
                       && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                           || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data));

    if (! utf16 && ! isWellFormedUtf8 (data, bytes.getSize()))
        return std::nullopt;

    return juce::String::createStringFromData (data, (int) bytes.getSize());
}

std::optional<double> parsePlainNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();
    int mantissaDigits = 0;

    if (*p == '+' || *p == '-')
        ++p;

    for (; p.isDigit(); ++p)
        ++mantissaDigits;

    if (*p == '.')
        for (++p; p.isDigit(); ++p)
            ++mantissaDigits;

    if (mantissaDigits == 0)
        return std::nullopt;

    if (*p == 'e' || *p == 'E')
    {
        ++p;

        if (*p == '+' || *p == '-')
            ++p;

        if (! p.isDigit())
            return std::nullopt;

        while (p.isDigit())
            ++p;
    }

    if (! p.isEmpty())
        return std::nullopt;

    return readFiniteDecimal (trimmed);
}

// The document's root attributes, except "isStateA", become the root
// properties, as they would if the document replaced the state as a whole.
void takeRootAttributes (const juce::XmlElement& preset, juce::ValueTree& state)
{
    state.removeAllProperties (nullptr);

    for (int i = 0; i < preset.getNumAttributes(); ++i)
        if (preset.getAttributeName (i) != isStateAProperty.toString())
            state.setProperty (preset.getAttributeName (i), preset.getAttributeValue (i), nullptr);
}

// Writes each valid PARAM value of the preset, except the bypass switch, into
// the matching child of state; returns how many were taken. A later duplicate wins, as it would in
// the framework's own state replacement.
int takeParameterValues (const juce::XmlElement& preset, juce::ValueTree& state,
                         const juce::AudioProcessorValueTreeState& parameterTree)
{
    int taken = 0;

    for (const auto* child : preset.getChildIterator())
    {
        if (child->getTagName() != paramTag)
            continue;

        const auto id = child->getStringAttribute (idProperty);
        auto* parameter = parameterTree.getParameter (id);
        auto target = state.getChildWithProperty (idProperty, id);
        const auto value = parsePlainNumber (child->getStringAttribute (valueProperty));

        // A preset never switches the bypass: the host would see it flip and
        // the audio could start a bypass fade. The files keep their value.
        if (parameter == nullptr || id == ParamIds::bypassOn || ! target.isValid() || ! value.has_value())
            continue;

        const auto& range = parameter->getNormalisableRange();
        target.setProperty (valueProperty, juce::jlimit ((double) range.start, (double) range.end, *value), nullptr);
        ++taken;
    }

    return taken;
}
} // namespace

juce::ValueTree readPresetState (const juce::File& file, juce::AudioProcessorValueTreeState& parameterTree)
{
    const auto text = readBoundedText (file);

    if (! text.has_value() || ! isSafeToParseXml (*text, maxMarkupOpenings))
        return {};

    const auto preset = juce::XmlDocument::parse (*text);

    if (preset == nullptr)
        return {};

    auto state = parameterTree.copyState();
    takeRootAttributes (*preset, state);

    if (takeParameterValues (*preset, state, parameterTree) == 0)
        return {};

    return state;
}
