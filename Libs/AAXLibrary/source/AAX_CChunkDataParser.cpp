/*
 * Turns a list of named, typed values into a flat byte chunk and back again. Add* calls append
 * entries that hold a type, a name, the raw 64-bit value bits and any text. ComputeChunkSize and
 * GetChunkData share one layout: a four-byte marker, then for each entry a two-character type
 * prefix and a zero-terminated name padded to four bytes, followed by the big-endian value padded
 * to four bytes. LoadChunk clears the parser and reads that layout back, stopping at the first
 * damaged entry. The Find* lookups share the mLastFoundIndex cursor, which makes lookups done in
 * storage order cheap.
 */
#include "AAX_CChunkDataParser.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "AAX_Assert.h"
#include "AAX_Enums.h"

namespace AAXChunkData
{
constexpr int32_t failure = -333;
// Every chunk begins with these four bytes, and LoadChunk rejects data that does not start with
// them.
constexpr uint8_t marker[4] = {1, 1, 1, 1};
// Search window for a prefixed name and its zero byte, so a name longer than 254 characters
// including the prefix ends the reading.
constexpr int32_t maxNameWindow = 255;

// Rounds a non-negative count up to a multiple of four: 7 becomes 8 and 8 stays 8. The writer and
// the reader both pad with it, so every entry starts on a four-byte boundary.
int32_t roundUpTo4 (int32_t n) noexcept { return (n + 3) & ~3; }

// Gives the two bytes written before each name; LoadChunk maps the first letter back to the type.
const char* prefixOf (int32_t type) noexcept
{
    switch (type)
    {
        case AAX_CChunkDataParser::kFloatType:
            return "f_";
        case AAX_CChunkDataParser::kInt32Type:
            return "l_";
        case AAX_CChunkDataParser::kDoubleType:
            return "d_";
        case AAX_CChunkDataParser::kInt16Type:
            return "s_";
        default: // text; entries of unknown type are never written
            return "r_";
    }
}

// Gives the padded bytes a value takes in the chunk. Text counts its zero byte, so 5 characters
// give 6, rounded up to 8, and 16-bit values still take 4.
int32_t valueSize (const AAX_CChunkDataParser::DataValue& entry) noexcept
{
    switch (entry.mDataType)
    {
        case AAX_CChunkDataParser::kDoubleType:
            return 8;
        case AAX_CChunkDataParser::kStringType:
            return roundUpTo4 (static_cast<int32_t> (entry.mStringValue.Length()) + 1);
        default:
            return 4;
    }
}

// Writes the low `bytes` bytes of value most significant first, so the layout does not depend on
// the machine's byte order.
void writeBigEndian (uint64_t value, int bytes, char* out) noexcept
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<char> ((value >> (8 * (bytes - 1 - i))) & 0xff);
}

// Rebuilds a value from `bytes` big-endian bytes. The cast to uint8_t keeps a negative char from
// filling the upper bits.
uint64_t readBigEndian (const char* in, int bytes) noexcept
{
    uint64_t value = 0;

    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<uint8_t> (in[i]);

    return value;
}

/** Length of the zero-terminated text at data within window bytes, or -1 when
    the window holds no zero byte. */
int32_t boundedLength (const char* data, int32_t window) noexcept
{
    if (window <= 0)
        return -1;

    const auto* end = static_cast<const char*> (std::memchr (data, 0, static_cast<size_t> (window)));
    return end != nullptr ? static_cast<int32_t> (end - data) : -1;
}
} // namespace AAXChunkData

//==============================================================================
void AAX_CChunkDataParser::append (int32_t type, const char* name, uint64_t value, const char* text)
{
    // Both the raw bits and the text are stored, and the entry's type decides which of them
    // GetChunkData writes.
    DataValue entry;
    entry.mDataType = type;
    entry.mDataName = name;
    entry.mIntValue = value;
    entry.mStringValue = text;
    mDataValues.push_back (std::move (entry));
}

void AAX_CChunkDataParser::AddInt32 (const char* name, int32_t value)
{
    // The value is stored as its 32-bit unsigned pattern, so -1 is held as 0xFFFFFFFF and
    // FindInt32 turns it back into -1.
    append (kInt32Type, name, static_cast<uint32_t> (value), nullptr);
}

void AAX_CChunkDataParser::AddDouble (const char* name, double value)
{
    uint64_t bits = 0;
    // The double's bit pattern is copied rather than converted into the 64-bit slot, and
    // FindDouble copies it back the same way.
    std::memcpy (&bits, &value, sizeof (bits));
    append (kDoubleType, name, bits, nullptr);
}

void AAX_CChunkDataParser::AddString (const char* name, const char* text)
{
    append (kStringType, name, 0, text);
}

void AAX_CChunkDataParser::Clear()
{
    // Resets the lookup cursor along with the entries, so FindName never starts from an index past
    // the new list.
    mLastFoundIndex = -1;
    mChunkVersion = -1;
    mDataValues.clear();
}

//==============================================================================
int32_t AAX_CChunkDataParser::FindName (const char* name)
{
    // Searches round-robin from just after the last hit, so lookups made in the order the entries
    // were stored each match on the first step.
    const auto count = static_cast<int32_t> (mDataValues.size());
    const auto matches = [this, name] (int32_t i)
    { return mDataValues[static_cast<size_t> (i)].mDataName == name; };

    // Wraps the cursor when it sits at or past the last entry. With 3 entries and a cursor of 2
    // the search checks 0, 1, 2; with a cursor of 0 it checks 1, 2, 0. An empty list skips the
    // loop and yields -1 without a modulo by zero.
    if (mLastFoundIndex >= count - 1)
        mLastFoundIndex = -1;

    for (int32_t step = 1; step <= count; ++step)
    {
        const auto i = (mLastFoundIndex + step) % count;

        if (matches (i))
        {
            // With duplicate names, the match returned is the next one after the cursor, not
            // always the first.
            mLastFoundIndex = i;
            return i;
        }
    }

    return -1;
}

bool AAX_CChunkDataParser::FindInt32 (const char* name, int32_t* value)
{
    const auto i = FindName (name);

    // A name stored under another type counts as absent.
    if (i < 0 || mDataValues[static_cast<size_t> (i)].mDataType != kInt32Type)
        return false;

    // A null output still reports whether a matching entry exists.
    if (value != nullptr)
        *value = static_cast<int32_t> (static_cast<uint32_t> (mDataValues[static_cast<size_t> (i)].mIntValue));

    return true;
}

bool AAX_CChunkDataParser::FindDouble (const char* name, double* value)
{
    const auto i = FindName (name);

    if (i < 0 || mDataValues[static_cast<size_t> (i)].mDataType != kDoubleType)
        return false;

    if (value != nullptr)
        std::memcpy (value, &mDataValues[static_cast<size_t> (i)].mIntValue, sizeof (double));

    return true;
}

bool AAX_CChunkDataParser::FindString (const char* name, AAX_CString* text)
{
    const auto i = FindName (name);

    if (i < 0 || mDataValues[static_cast<size_t> (i)].mDataType != kStringType)
        return false;

    if (text != nullptr)
        *text = mDataValues[static_cast<size_t> (i)].mStringValue;

    return true;
}

//==============================================================================
int32_t AAX_CChunkDataParser::ComputeChunkSize() const
{
    // Starts with four bytes for the marker, then adds each known entry's padded prefixed name and
    // its padded value. For example, an int32 named gain takes roundUpTo4(2+4+1)=8 plus 4, so a
    // chunk holding only that entry is 16 bytes.
    int32_t size = 4;

    // Unknown entries are skipped here just as GetChunkData skips them, which keeps the computed
    // size and the written size equal.
    for (const auto& entry : mDataValues)
        if (entry.mDataType != kUnknownType)
            size += AAXChunkData::roundUpTo4 (2 + static_cast<int32_t> (entry.mDataName.Length()) + 1) + AAXChunkData::valueSize (entry);

    return size;
}

int32_t AAX_CChunkDataParser::GetChunkData (AAX_SPlugInChunk* chunk) const
{
    using namespace AAXChunkData;

    const auto size = ComputeChunkSize();

    if (chunk == nullptr || size < 4)
        return failure;

    char* data = chunk->fData;
    // The whole span is zeroed first, so padding between fields comes out as zero bytes; the
    // buffer at fData must hold at least size bytes.
    std::memset (data, 0, static_cast<size_t> (size));
    std::memcpy (data, marker, sizeof (marker));
    int32_t position = 4;

    for (const auto& entry : mDataValues)
    {
        // Entries of a kind the reader did not know have no value to write.
        if (entry.mDataType == kUnknownType)
            continue;

        const auto nameBytes = static_cast<int32_t> (entry.mDataName.Length()) + 1;
        // These unpadded byte counts serve only the overflow check; a 16-bit value needs 2 here
        // although it occupies 4.
        const auto valueBytes = entry.mDataType == kDoubleType   ? 8
                                : entry.mDataType == kInt16Type  ? 2
                                : entry.mDataType == kStringType ? static_cast<int32_t> (entry.mStringValue.Length()) + 1
                                                                 : 4;

        // Refuses to write an entry whose bytes would run past the size computed above, and fSize
        // is then left unset.
        if (position + 2 + nameBytes + valueBytes > size)
        {
            AAX_SendHostTrace (AAX_eTracePriorityHost_High, "AAX_CChunkDataParser::GetChunkData ERROR: %s", "aborting: chunk data will overflow buffer");
            return failure;
        }

        std::memcpy (data + position, prefixOf (entry.mDataType), 2);
        position += 2;
        std::memcpy (data + position, entry.mDataName.Get(), static_cast<size_t> (nameBytes));
        // In the gain example starting at offset 4, the prefix ends at 6 and the name with its
        // zero reaches 11, which rounds to 12, where the value starts.
        position = roundUpTo4 (position + nameBytes);

        switch (entry.mDataType)
        {
            case kDoubleType:
                writeBigEndian (entry.mIntValue, 8, data + position);
                position += 8;
                break;
            case kInt16Type:
                // Two big-endian bytes are written but four are skipped, matching the four that
                // LoadChunk skips.
                writeBigEndian (entry.mIntValue & 0xffff, 2, data + position);
                position += 4;
                break;
            case kStringType:
                // Copies the text with its zero byte, and the rounding then steps over the
                // zero-filled padding.
                std::memcpy (data + position, entry.mStringValue.Get(), static_cast<size_t> (valueBytes));
                position = roundUpTo4 (position + valueBytes);
                break;
            default:
                writeBigEndian (entry.mIntValue & 0xffffffffu, 4, data + position);
                position += 4;
                break;
        }
    }

    // fSize is set only when every entry was written.
    chunk->fSize = size;
    return 0;
}

void AAX_CChunkDataParser::LoadChunk (const AAX_SPlugInChunk* chunk)
{
    using namespace AAXChunkData;

    // Drops earlier entries, the cursor and the version first. A null chunk leaves an empty parser
    // with version -1, and a chunk with a bad marker keeps its version but holds no entries.
    Clear();

    if (chunk == nullptr)
        return;

    mChunkVersion = chunk->fVersion;
    const auto size = chunk->fSize;
    const char* data = chunk->fData;

    // Data of four bytes or fewer holds at most the marker and no entries.
    if (size <= 4 || std::memcmp (data, marker, sizeof (marker)) != 0)
        return;

    // A damaged entry (a name without its zero byte or shorter than its prefix,
    // or a value running past the data) ends the reading: the entries before
    // it are kept, nothing after it is trusted.
    for (int32_t position = 4; position < size;)
    {
        // The window is limited to the bytes left and to maxNameWindow, so a name whose zero byte
        // lies outside that span ends the reading.
        const auto nameLength = boundedLength (data + position, std::min (size - position, maxNameWindow));

        // A name shorter than two characters cannot hold the type prefix.
        if (nameLength < 2)
            return;

        const char* name = data + position;
        // nameLength counts the prefix. For example, l_gain at offset 4 has length 6, so its value
        // starts at roundUpTo4(4+6+1)=12, the same offset GetChunkData used.
        const auto valueAt = roundUpTo4 (position + nameLength + 1);
        const auto available = size - valueAt;
        DataValue entry;
        // The stored name drops the two-character prefix.
        entry.mDataName.Set (std::string (name + 2, static_cast<size_t> (nameLength - 2)).c_str());

        switch (name[0])
        {
            case 'd':
                entry.mDataType = kDoubleType;
                break;
            case 'f':
                entry.mDataType = kFloatType;
                break;
            case 'l':
                entry.mDataType = kInt32Type;
                break;
            case 's':
                entry.mDataType = kInt16Type;
                break;
            case 'r':
                entry.mDataType = kStringType;
                break;
            // Any other letter gives an entry without a value. It is kept in the list, but each
            // Find* rejects its type and GetChunkData leaves it out.
            default:
                entry.mDataType = kUnknownType;
                break;
        }

        if (entry.mDataType == kStringType)
        {
            // The text must end with a zero byte inside the remaining data.
            const auto textLength = boundedLength (data + valueAt, available);

            if (textLength < 0)
                return;

            entry.mStringValue.Set (data + valueAt); // zero-terminated within the data, checked above
            position = roundUpTo4 (valueAt + textLength + 1);
        }
        else if (entry.mDataType == kUnknownType)
        {
            // No value bytes are consumed, so the next entry is read from the padded offset right
            // after the name.
            position = valueAt;
        }
        else
        {
            // A float or int32 value takes 4 bytes here.
            const auto bytes = entry.mDataType == kDoubleType ? 8 : (entry.mDataType == kInt16Type ? 2 : 4);

            if (available < bytes)
                return;

            // The bits are kept raw: a double's pattern for FindDouble, or a 16- or 32-bit integer
            // in the low bits.
            entry.mIntValue = readBigEndian (data + valueAt, bytes);
            // A 16-bit value advances by 4, skipping its two padding bytes.
            position = valueAt + (entry.mDataType == kDoubleType ? 8 : 4);
        }

        mDataValues.push_back (std::move (entry));
    }
}
