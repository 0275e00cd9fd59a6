#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "AAX_IEffectParameters.h"
#include "HostComponentDescriptor.h"

namespace aaxhost
{

/** One instance of a plug-in's registered algorithm as a host runs it. The
    context is built from the fields the component registered: audio in and
    out, the buffer length, data-in ports, private blocks (filled by the
    effect), meters and the side-chain index (0: none). Packets posted for a
    port reach it before the next block, as a host delivers them. */
class HostAlgorithm final
{
public:
    /** Channels per direction and the largest block process() is given. */
    HostAlgorithm (const HostComponentDescriptor& component, int numChannels, int maxBlockSize);

    /** True when a native process procedure and audio in, out and buffer
        length fields were registered. */
    bool canProcess() const noexcept;

    /** Has the effect fill every private block (its ResetFieldData); the first
        failure, else success. Host thread, before the first block. */
    AAX_Result reset (const AAX_IEffectParameters& effect);

    /** Keeps a packet for the data-in port `field` until the next block; bytes
        beyond the port's size are dropped. Any thread. */
    void post (AAX_CFieldIndex field, const void* data, uint32_t size);

    /** Runs numSamples (1 to maxBlockSize) of every channel through the process
        procedure. Inputs and outputs may be the same buffers. The audio thread:
        no allocation; a packet posted meanwhile waits for the next block rather
        than for the posting thread. */
    void process (float* const* inputs, float* const* outputs, int numSamples);

    HostAlgorithm (const HostAlgorithm&) = delete;
    HostAlgorithm& operator= (const HostAlgorithm&) = delete;

private:
    /** Zeroed storage aligned for any type, `size` bytes long. */
    void* allocate (size_t size);
    void deliverPackets();

    const HostComponentDescriptor& component;
    int maxBlock;
    std::vector<void*> context;
    std::vector<std::unique_ptr<std::max_align_t[]>> blocks;
    std::vector<float*> inputPointers, outputPointers;
    int32_t* bufferLength = nullptr;
    std::map<AAX_CFieldIndex, std::pair<void*, uint32_t>> ports; // field: block, size

    std::mutex packetLock;
    std::map<AAX_CFieldIndex, std::vector<unsigned char>> pendingPackets;
};

} // namespace aaxhost
