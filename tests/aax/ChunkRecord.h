#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "AAX.h"

/** A host chunk record sized exactly to its header and data, so reading one
    byte past the data is caught under ASan. */
class ChunkRecord
{
public:
    static constexpr size_t headerSize = sizeof (AAX_SPlugInChunkHeader); // the data follows at once

    explicit ChunkRecord (size_t dataSize)
        : bytes (new char[headerSize + dataSize]())
        , capacity (dataSize)
    {
    }

    static ChunkRecord withData (const std::vector<unsigned char>& data, AAX_CTypeID chunkID = 'elck')
    {
        ChunkRecord record (data.size());
        record.get()->fSize = static_cast<int32_t> (data.size());
        record.get()->fChunkID = chunkID;
        if (!data.empty())
            std::memcpy (record.get()->fData, data.data(), data.size());
        return record;
    }

    AAX_SPlugInChunk* get() const noexcept { return reinterpret_cast<AAX_SPlugInChunk*> (bytes.get()); }
    std::vector<unsigned char> data() const
    {
        const auto* first = reinterpret_cast<const unsigned char*> (get()->fData);
        return {first, first + capacity};
    }

private:
    std::unique_ptr<char[]> bytes;
    size_t capacity;
};
