/*
 * Builds state chunks as a host keeps them: a header followed by the data bytes, in one byte
 * vector. A chunk is either read from an effect or built from a copy of given data.
 */
#include "HostChunk.h"

#include <cstring>

namespace aaxhost
{

HostChunk readChunk (const AAX_IEffectParameters& effect, AAX_CTypeID id, AAX_Result& result)
{
    uint32_t size = 0;
    result = effect.GetChunkSize (id, &size);
    if (result != AAX_SUCCESS)
        return {};

    // Room for the header plus the size the effect reported; fSize is preset to that capacity
    // before GetChunk runs.
    HostChunk chunk (sizeof (AAX_SPlugInChunkHeader) + size);
    auto* header = reinterpret_cast<AAX_SPlugInChunk*> (chunk.data());
    header->fSize = static_cast<int32_t> (size);
    result = effect.GetChunk (id, header);
    if (result != AAX_SUCCESS)
        return {};

    // The effect may shrink fSize but may not make it negative or larger than it reported; for
    // example, with 100 reported and fSize 60, the vector below is trimmed to the header plus 60
    // bytes.
    if (header->fSize < 0 || static_cast<uint32_t> (header->fSize) > size)
    {
        result = AAX_ERROR_INCORRECT_CHUNK_SIZE;
        return {};
    }

    header->fChunkID = id;
    chunk.resize (sizeof (AAX_SPlugInChunkHeader) + static_cast<size_t> (header->fSize));
    return chunk;
}

HostChunk makeChunk (AAX_CTypeID id, const void* data, size_t size)
{
    HostChunk chunk (sizeof (AAX_SPlugInChunkHeader) + size);
    auto* header = reinterpret_cast<AAX_SPlugInChunk*> (chunk.data());
    header->fSize = static_cast<int32_t> (size);
    header->fChunkID = id;
    if (size > 0)
        std::memcpy (chunk.data() + sizeof (AAX_SPlugInChunkHeader), data, size);
    return chunk;
}

} // namespace aaxhost
