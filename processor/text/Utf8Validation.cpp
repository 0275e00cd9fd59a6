/*
 * Validates UTF-8 by stepping from one lead byte to the next. sequenceLength gives the sequence
 * length and, for the leads that need it, checks a narrowed range for the second byte. The loop
 * then requires every later byte of the sequence to be a continuation byte.
 */
#include "text/Utf8Validation.h"

#include <cstring>

namespace
{
bool isContinuation (unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

// Length of the sequence that starts with lead and whose second byte is next,
// or 0 when no well-formed sequence starts this way.
int sequenceLength (unsigned char lead, unsigned char next)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead == 0xe0)
        return next >= 0xa0 && next <= 0xbf ? 3 : 0;
    if (lead == 0xed)
        return next >= 0x80 && next <= 0x9f ? 3 : 0;
    if (lead >= 0xe1 && lead <= 0xef)
        return 3;
    if (lead == 0xf0)
        return next >= 0x90 && next <= 0xbf ? 4 : 0;
    if (lead >= 0xf1 && lead <= 0xf3)
        return 4;
    if (lead == 0xf4)
        return next >= 0x80 && next <= 0x8f ? 4 : 0;
    return 0;
}
} // namespace

bool isWellFormedUtf8 (const char* bytes, size_t numBytes)
{
    const auto* data = reinterpret_cast<const unsigned char*> (bytes);

    for (size_t i = 0; i < numBytes;)
    {
        // Past the end, 0 is passed as the second byte, which makes the range-checked leads fail.
        // Any other multi-byte lead is then rejected by the length bound below.
        const auto length = sequenceLength (data[i], i + 1 < numBytes ? data[i + 1] : 0);

        if (length == 0 || i + (size_t) length > numBytes)
            return false;

        for (int k = 1; k < length; ++k)
            if (! isContinuation (data[i + (size_t) k]))
                return false;

        i += (size_t) length;
    }

    return true;
}

bool isWellFormedUtf8 (const juce::String& text)
{
    const auto* raw = text.toRawUTF8();
    return isWellFormedUtf8 (raw, std::strlen (raw));
}
