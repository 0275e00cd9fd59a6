/*
 * Mirrors parameter values into packets and posts them to the controller. AddPacket links an
 * identifier to the single packet of a field index, so identifiers on one field share a packet.
 * MarkParameterDirty flags the packets of an identifier, and PostDirtyPackets fills each dirty
 * packet through its handler and posts it. Registration, marking, posting and destruction hold the
 * owner mutex. Initialize must supply the controller and effect parameters before posting or value
 * packets can succeed.
 */
#include "AAX_CPacketDispatcher.h"

#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IParameter.h"

AAX_CPacketDispatcher::AAX_CPacketDispatcher()
    : mLockObject (AAX_COwnerMutex::Create())
{
}

AAX_CPacketDispatcher::~AAX_CPacketDispatcher()
{
    const AAX_COwnerMutexLock lock (mLockObject.get());
    // Cleared under the lock so no dispatcher call holding it sees the maps half torn down.
    mLinks.clear();
    mPackets.clear();
}

void AAX_CPacketDispatcher::Initialize (AAX_IController* controller, AAX_IEffectParameters* effectParameters)
{
    mController = controller;
    mEffectParameters = effectParameters;
}

AAX_Result AAX_CPacketDispatcher::AddPacket (AAX_CParamID identifier, AAX_CFieldIndex fieldIndex, const AAX_IPacketHandler& handler)
{
    const AAX_COwnerMutexLock lock (mLockObject.get());
    // operator[] makes an empty slot for a new field index, filled once; later calls for the same
    // field reuse that packet.
    auto& packet = mPackets[fieldIndex];

    if (packet == nullptr)
        packet = std::make_unique<AAX_CPacket> (fieldIndex);

    // A null identifier is stored as an empty string. A repeated identifier adds another link
    // rather than replacing one. The handler is cloned, so the caller's temporary handler may go
    // away.
    mLinks.emplace (identifier != nullptr ? identifier : "", Link{packet.get(), std::unique_ptr<AAX_IPacketHandler> (handler.Clone())});
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket (AAX_CParamID identifier, AAX_CFieldIndex fieldIndex)
{
    // The default handler fills the packet from the parameter's current value.
    return AddPacket (identifier, fieldIndex, AAX_CPacketHandler<AAX_CPacketDispatcher> (this, &AAX_CPacketDispatcher::MakeValuePacket));
}

AAX_Result AAX_CPacketDispatcher::MarkParameterDirty (AAX_CParamID identifier)
{
    if (identifier == nullptr)
        return AAX_SUCCESS;

    const AAX_COwnerMutexLock lock (mLockObject.get());
    // Every link for the identifier is marked, covering all fields it was registered on.
    const auto range = mLinks.equal_range (identifier);

    for (auto link = range.first; link != range.second; ++link)
        link->second.packet->SetDirty (true);

    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::PostDirtyPackets()
{
    const AAX_COwnerMutexLock lock (mLockObject.get());
    AAX_Result firstFailure = AAX_SUCCESS;
    std::vector<AAX_CPacket*> notPosted;

    for (auto& [identifier, link] : mLinks)
    {
        auto& packet = *link.packet;

        if (!packet.IsDirty())
            continue;

        // Clean before the post, so a shared packet goes at most once per call.
        packet.SetDirty (false);

        // A handler failure leaves the packet clean, so it is not retried until the parameter is
        // marked again.
        if (link.handler->CallHandler (identifier.c_str(), packet) != AAX_SUCCESS)
            continue;

        // With no controller, each dirty packet counts as a failed post.
        const auto posted = mController != nullptr ? mController->PostPacket (packet.GetID(), packet.GetData(), packet.GetSize())
                                                   : static_cast<AAX_Result> (AAX_ERROR_NULL_OBJECT);

        if (posted != AAX_SUCCESS)
        {
            notPosted.push_back (&packet);

            if (firstFailure == AAX_SUCCESS)
                firstFailure = posted;
        }
    }

    // Re-marked only after the loop, so a failed packet stays pending for the next call but is not
    // posted twice in this one.
    for (auto* packet : notPosted)
        packet->SetDirty (true);

    // Reports the first post failure; later failures only re-mark their packets.
    return firstFailure;
}

AAX_Result AAX_CPacketDispatcher::MakeValuePacket (AAX_CParamID identifier, AAX_CPacket& packet)
{
    AAX_IParameter* parameter = nullptr;

    if (mEffectParameters == nullptr || mEffectParameters->GetParameter (identifier, &parameter) != AAX_SUCCESS || parameter == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    bool asBool = false;
    float asFloat = 0.0f;
    int32_t asInt32 = 0;
    double asDouble = 0.0;

    // Bool is tried first. A parameter that answers as bool is sent as an int32, e.g. true becomes
    // 1, even if it could also answer as float.
    if (parameter->GetValueAsBool (&asBool))
        packet.Set (static_cast<int32_t> (asBool ? 1 : 0));
    else if (parameter->GetValueAsFloat (&asFloat))
        packet.Set (asFloat);
    else if (parameter->GetValueAsInt32 (&asInt32))
        packet.Set (asInt32);
    else if (parameter->GetValueAsDouble (&asDouble))
        packet.Set (asDouble);
    else
        return AAX_ERROR_NULL_OBJECT;

    return AAX_SUCCESS;
}
