#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX.h"
#include "AAX_CMutex.h"
#include "AAX_Errors.h"

class AAX_IController;
class AAX_IEffectParameters;

//==============================================================================
/** A block of bytes posted to the host for one field of the algorithm's context. */
class AAX_CPacket final
{
public:
    /** Dirty, no valid bytes, eight zero bytes of room. */
    explicit AAX_CPacket (AAX_CFieldIndex fieldIndex)
        : mID (fieldIndex)
    {
    }

    AAX_CFieldIndex GetID() const noexcept { return mID; }
    bool IsDirty() const noexcept { return mDirty; }
    void SetDirty (bool dirty) noexcept { mDirty = dirty; }
    uint32_t GetSize() const noexcept { return mDataSize; }
    const void* GetData() const noexcept { return mData.data(); }

    /** Makes the payload bytes of value, in the machine's byte order. */
    template <typename Payload>
    void Set (const Payload& value)
    {
        mData.resize (sizeof (Payload));
        std::memcpy (mData.data(), &value, sizeof (Payload));
        mDataSize = static_cast<uint32_t> (sizeof (Payload));
    }

private:
    AAX_CFieldIndex mID;
    bool mDirty = true;
    uint32_t mDataSize = 0;
    std::vector<unsigned char> mData = std::vector<unsigned char> (8, 0);
};

//==============================================================================
/** Fills a packet for a parameter identifier. */
class AAX_IPacketHandler
{
public:
    virtual ~AAX_IPacketHandler() {}

    virtual AAX_IPacketHandler* Clone() const = 0;
    virtual AAX_Result CallHandler (AAX_CParamID identifier, AAX_CPacket& packet) const = 0;
};

/** A handler that is a member function of a worker: one taking the identifier and
    the packet, or one taking only the packet. */
template <typename Worker>
class AAX_CPacketHandler final : public AAX_IPacketHandler
{
public:
    using ProcPtr = AAX_Result (Worker::*) (AAX_CPacket&);
    using ProcWithIDPtr = AAX_Result (Worker::*) (AAX_CParamID, AAX_CPacket&);

    AAX_CPacketHandler (Worker* worker, ProcPtr proc)
        : mWorker (worker)
        , mProc (proc)
    {
    }

    AAX_CPacketHandler (Worker* worker, ProcWithIDPtr proc)
        : mWorker (worker)
        , mProcWithID (proc)
    {
    }

    AAX_CPacketHandler* Clone() const override { return new AAX_CPacketHandler (*this); }

    /** -20004 when it has no procedure. */
    AAX_Result CallHandler (AAX_CParamID identifier, AAX_CPacket& packet) const override;

private:
    Worker* mWorker;
    ProcPtr mProc = nullptr;
    ProcWithIDPtr mProcWithID = nullptr;
};

//==============================================================================
/** One packet per context field, the links from parameter identifiers to the
    packets they feed, and the posting of every dirty packet to the host.

    Marking (from host-confirmed parameter changes) and posting (from the host's
    request for coefficients) may come from different threads: both containers are
    guarded by an owner mutex that the posting thread may re-enter from inside a
    handler or a post. Not for the audio thread: it allocates and waits.
*/
class AAX_CPacketDispatcher final
{
public:
    AAX_CPacketDispatcher();
    ~AAX_CPacketDispatcher();

    /** Where packets are posted and where handlers read parameters. */
    void Initialize (AAX_IController* controller, AAX_IEffectParameters* effectParameters);

    /** Links identifier to the packet of fieldIndex (created dirty when new) with a
        copy of handler; several links per identifier and per packet are allowed. */
    AAX_Result AddPacket (AAX_CParamID identifier, AAX_CFieldIndex fieldIndex, const AAX_IPacketHandler& handler);
    /** AddPacket with MakeValuePacket as the handler. */
    AAX_Result RegisterPacket (AAX_CParamID identifier, AAX_CFieldIndex fieldIndex);

    /** Marks every packet linked to identifier dirty. */
    AAX_Result MarkParameterDirty (AAX_CParamID identifier);

    /** Posts each dirty packet once, made by the first of its links in identifier
        order. A packet whose handler fails is left clean; one whose post fails
        stays dirty and goes again at the next call. Returns the first failure of
        a post, 0 when every post succeeded or nothing was posted. */
    AAX_Result PostDirtyPackets();

    /** The default handler: the parameter's value as 4 bytes (bool as 1 or 0,
        float, int32) or 8 bytes (double). -20004 without the parameter or a value
        kind it provides. */
    AAX_Result MakeValuePacket (AAX_CParamID identifier, AAX_CPacket& packet);

    AAX_CPacketDispatcher (const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator= (const AAX_CPacketDispatcher&) = delete;

private:
    struct Link
    {
        AAX_CPacket* packet;
        std::unique_ptr<AAX_IPacketHandler> handler;
    };

    std::map<AAX_CFieldIndex, std::unique_ptr<AAX_CPacket>> mPackets;
    std::multimap<std::string, Link> mLinks;
    AAX_IController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
    std::unique_ptr<AAX_COwnerMutex> mLockObject;
};

template <typename Worker>
AAX_Result AAX_CPacketHandler<Worker>::CallHandler (AAX_CParamID identifier, AAX_CPacket& packet) const
{
    if (mProcWithID != nullptr)
        return (mWorker->*mProcWithID) (identifier, packet);

    if (mProc != nullptr)
        return (mWorker->*mProc) (packet);

    return AAX_ERROR_NULL_OBJECT;
}
