/*
 * Runs an AAX component's process procedure outside a real host. The constructor builds a context
 * array indexed by field index, with each slot pointing at zeroed storage suited to its field
 * kind: channel-pointer arrays, the block length, data ports, private data or meter taps. process
 * fills the channel pointers and the length, then calls processProc with that one context. post
 * can copy packets from another thread under packetLock, and deliverPackets moves them into port
 * memory at the start of the next block.
 */
#include "HostAlgorithm.h"

#include <algorithm>
#include <cstring>

namespace aaxhost
{

using Kind = HostComponentDescriptor::FieldKind;

HostAlgorithm::HostAlgorithm (const HostComponentDescriptor& componentToRun, int numChannels, int maxBlockSize)
    : component (componentToRun)
    , maxBlock (maxBlockSize)
    , inputPointers (static_cast<size_t> (numChannels))
    , outputPointers (static_cast<size_t> (numChannels))
{
    // Starting at -1 gives an empty context when there are no fields.
    AAX_CFieldIndex last = -1;
    for (const auto& field : component.fields)
        last = std::max (last, field.index);
    context.assign (static_cast<size_t> (last + 1), nullptr);

    for (const auto& field : component.fields)
    {
        // Fields with a negative index get no slot.
        if (field.index < 0)
            continue;

        auto& slot = context[static_cast<size_t> (field.index)];

        switch (field.kind)
        {
            case Kind::audioIn:
                slot = inputPointers.data();
                break;
            case Kind::audioOut:
                slot = outputPointers.data();
                break;
            case Kind::bufferLength:
                // The pointer is kept so process can write each block's length.
                slot = bufferLength = static_cast<int32_t*> (allocate (sizeof (int32_t)));
                break;
            case Kind::sideChainIn:
                slot = allocate (sizeof (int32_t)); // 0: no side chain connected
                break;
            case Kind::dataInPort:
                slot = allocate (field.size);
                // The port's size is stored so post can cut packets to fit.
                ports[field.index] = {slot, field.size};
                break;
            case Kind::privateData:
                slot = allocate (field.size);
                break;
            case Kind::meters:
            {
                // The slot points to one pointer, which points to field.size floats of zeroed
                // storage.
                auto* taps = static_cast<float**> (allocate (sizeof (float*)));
                *taps = static_cast<float*> (allocate (field.size * sizeof (float)));
                slot = taps;
                break;
            }
        }
    }
}

void* HostAlgorithm::allocate (size_t size)
{
    // Rounds up to whole max_align_t units, with at least one, so even a zero size gets its own
    // aligned block. For example, 20 bytes with a 16-byte unit takes 2 units.
    const auto units = std::max<size_t> (1, (size + sizeof (std::max_align_t) - 1) / sizeof (std::max_align_t));
    // Each block is a separate heap array, so pointers handed out earlier stay valid as more
    // blocks are added.
    blocks.emplace_back (new std::max_align_t[units]);
    std::memset (blocks.back().get(), 0, units * sizeof (std::max_align_t));
    return blocks.back().get();
}

bool HostAlgorithm::canProcess() const noexcept
{
    const auto has = [this] (Kind kind)
    {
        return std::any_of (component.fields.begin(), component.fields.end(), [kind] (const auto& f)
                            { return f.kind == kind; });
    };
    return component.processProc != nullptr && has (Kind::audioIn) && has (Kind::audioOut) && has (Kind::bufferLength);
}

AAX_Result HostAlgorithm::reset (const AAX_IEffectParameters& effect)
{
    // Stops at the first field whose reset fails and returns that result.
    for (const auto& field : component.fields)
        if (field.kind == Kind::privateData)
            if (const auto result = effect.ResetFieldData (field.index, context[static_cast<size_t> (field.index)], field.size);
                result != AAX_SUCCESS)
                return result;

    return AAX_SUCCESS;
}

void HostAlgorithm::post (AAX_CFieldIndex field, const void* data, uint32_t size)
{
    const auto port = ports.find (field);
    // Packets for unknown fields, or with null data, are dropped.
    if (port == ports.end() || data == nullptr)
        return;

    const auto* bytes = static_cast<const unsigned char*> (data);
    const std::lock_guard<std::mutex> guard (packetLock);
    // A newer packet replaces one not yet delivered, and anything longer than the port is cut.
    pendingPackets[field].assign (bytes, bytes + std::min (size, port->second.second));
}

void HostAlgorithm::deliverPackets()
{
    // The audio thread never waits: if post holds the lock, the packets wait for the next block.
    const std::unique_lock<std::mutex> guard (packetLock, std::try_to_lock);
    if (!guard.owns_lock())
        return;

    for (auto& [field, bytes] : pendingPackets)
        if (!bytes.empty())
        {
            // Only the received bytes are copied, so a short packet leaves the rest of the port as
            // it was.
            std::memcpy (ports.at (field).first, bytes.data(), bytes.size());
            bytes.clear(); // keeps its storage, so the next packet allocates nothing here
        }
}

void HostAlgorithm::process (float* const* inputs, float* const* outputs, int numSamples)
{
    // Blocks that are empty or longer than maxBlock are skipped, and the outputs are left
    // untouched.
    if (!canProcess() || numSamples < 1 || numSamples > maxBlock)
        return;

    deliverPackets();
    // The caller must pass at least as many channel pointers as were given at construction.
    std::copy (inputs, inputs + inputPointers.size(), inputPointers.begin());
    std::copy (outputs, outputs + outputPointers.size(), outputPointers.begin());
    *bufferLength = numSamples;

    void* const instances[] = {context.data()};
    // The procedure receives a begin/end range over a single instance.
    component.processProc (instances, instances + 1);
}

} // namespace aaxhost
