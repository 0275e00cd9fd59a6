#include "presets/PresetFileReader.h"

#include "ParameterIds.h"
#include "presets/RegularFile.h"
#include "slots/SlotBlob.h"
#include "text/DecimalText.h"
#include "text/SafeXml.h"
#include "text/Utf8Validation.h"

namespace
{
// A preset has some two dozen elements. The parser needs a few hundred bytes of
// stack per nesting level and every level needs a '<', so 256 of them keep it
// near 100 KB, safe on a host's message thread.
constexpr int maxMarkupOpenings = 256;

const juce::String paramTag ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");
const juce::Identifier isStateAProperty ("isStateA");

std::optional<juce::String> readBoundedText (const juce::File& file)
{
    const auto read = readRegularFile (file, maxPresetFileBytes);

    if (! read.has_value() || read->isEmpty())
        return std::nullopt;

    const auto& bytes = *read;
    const auto* data = static_cast<const char*> (bytes.getData());
    const bool utf16 = bytes.getSize() >= 2
                       && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                           || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data));

    if (! utf16 && ! isWellFormedUtf8 (data, bytes.getSize()))
        return std::nullopt;

    return juce::String::createStringFromData (data, (int) bytes.getSize());
}

// The document's root attributes, except "isStateA", become the root
// properties, as they would if the document replaced the state as a whole.
// They are read in one walk of the element's list (reading them by index walks
// it anew each time); the text scan has bounded their number and refused the
// "base64:" names that this reading would decode.
void takeRootAttributes (const juce::XmlElement& preset, juce::ValueTree& state)
{
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (preset);
    state.removeAllProperties (nullptr);

    for (const auto& attribute : attributes)
        if (attribute.name != isStateAProperty)
            state.setProperty (attribute.name, attribute.value, nullptr);
}

// Root properties ride along into every slot, state and preset written
// afterwards, and nothing here reads them: in the document's order, each is kept
// while all kept fit in this many bytes as written back; the rest are left
// out. A real preset has none.
constexpr int maxRootPropertyBytes = 1024;

// A value's text is kept only up to this length: longer ones (a run of
// zeros after the point) read as a number and are written as it.
constexpr int maxKeptValueTextBytes = 32;

// The bytes a property takes as written back: a space, its name, '="', its
// value with the references the framework writes, '"'.
int writtenPropertyBytes (const juce::Identifier& name, const juce::var& value)
{
    juce::XmlElement element ("x");
    element.setAttribute (name, value.toString());
    const auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
    return (int) element.toString (format).getNumBytesAsUTF8() - (int) juce::String ("<x/>").length();
}

void leaveOutRootPropertiesOverBound (juce::ValueTree& state)
{
    int bytes = 0;

    for (int i = 0; i < state.getNumProperties();)
    {
        const auto name = state.getPropertyName (i);
        const auto written = writtenPropertyBytes (name, state[name]);

        if (bytes + written > maxRootPropertyBytes)
        {
            state.removeProperty (name, nullptr);
            continue;
        }

        bytes += written;
        ++i;
    }
}

// Writes each PARAM value of the preset, except the bypass switch, into the
// matching child of state; returns how many were taken. A value is read as the framework reads it
// (leading blanks skipped, the number at the start, 0 when there is none) and
// a missing one as the parameter's default; one that is not finite is refused
// and the parameter keeps its value. A value inside the range keeps its text,
// which the framework reads and writes back unchanged, so a preset loaded and
// saved again keeps "0.00" as "0.00"; one outside it is limited to the range.
// A later duplicate wins, as it would in the framework's own state replacement.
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

        if (parameter == nullptr || ! target.isValid())
            continue;

        // A preset never switches the bypass: the host would see it flip and
        // the audio could start a bypass fade. The files keep their value; one
        // equal to the current switch is taken with its text.
        const bool isBypass = id == ParamIds::bypassOn;
        const auto& range = parameter->getNormalisableRange();

        if (! child->hasAttribute (valueProperty))
        {
            if (isBypass)
                continue;

            target.setProperty (valueProperty, (double) parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
            ++taken;
            continue;
        }

        const auto text = child->getStringAttribute (valueProperty);
        const auto value = readFiniteDecimal (text);

        if (! value.has_value() || (isBypass && (*value >= 0.5) != (parameter->getValue() >= 0.5f)))
            continue;

        if (*value >= range.start && *value <= range.end && (int) text.getNumBytesAsUTF8() <= maxKeptValueTextBytes)
            target.setProperty (valueProperty, text, nullptr);
        else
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
    leaveOutRootPropertiesOverBound (state);

    // The last test guards the live tree's own content (what slots applied
    // before brought), which the next capture takes along with the preset.
    if (takeParameterValues (*preset, state, parameterTree) == 0 || ! fitsInSlotBlob (state))
        return {};

    return state;
}
