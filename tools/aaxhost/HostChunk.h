#pragma once

#include <vector>

#include "AAX_Errors.h"
#include "AAX_IEffectParameters.h"

namespace aaxhost
{

/** A state chunk as a host keeps it: the header, then fSize bytes of data. */
using HostChunk = std::vector<unsigned char>;

inline const AAX_SPlugInChunk* asChunk (const HostChunk& chunk)
{
    return reinterpret_cast<const AAX_SPlugInChunk*> (chunk.data());
}

/** The effect's chunk `id`, asked for as a host does (its size, then the
    chunk, on one thread); empty, with the failure in result, when either call
    fails. */
HostChunk readChunk (const AAX_IEffectParameters& effect, AAX_CTypeID id, AAX_Result& result);

/** A chunk `id` holding a copy of the data, as a host hands it to SetChunk. */
HostChunk makeChunk (AAX_CTypeID id, const void* data, size_t size);

/** The data part of a chunk. */
inline const void* chunkData (const HostChunk& chunk)
{
    return chunk.data() + sizeof (AAX_SPlugInChunkHeader);
}

} // namespace aaxhost
