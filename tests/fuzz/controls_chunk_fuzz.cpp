// libFuzzer target for the controls chunk, the record a host hands back to the
// effect-parameters base. The first four bytes are the chunk id (in the host's
// byte order, so a real chunk starts with "kcle"), the rest is the chunk data;
// the record is sized exactly to its data, so AddressSanitizer catches a read
// past it. Each input is compared and restored into one long-lived effect,
// whose parameters must stay finite and within their range, and whose own next
// chunk must compare equal to itself and restore to the same values.
#include "AAX.h"
#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
/** Identifiers of every fill length, a 31-character one, and the master bypass
    that the chunk leaves out. */
class FuzzedEffect final : public AAX_CEffectParameters
{
public:
    FuzzedEffect()
    {
        EffectInit();
        ExcludeFromChunk (cDefaultMasterBypassID);
    }

    AAX_Result EffectInit() override
    {
        for (const auto* id : {cDefaultMasterBypassID, "a", "ab", "abc", "gain", "abcdefghijklmnopqrstuvwxyz01234"})
            mParameterManager.AddParameter (new AAX_CParameter<float> (id, AAX_CString (id), 0.5f, AAX_CLinearTaperDelegate<float, 0>(),
                                                                       AAX_CNumberDisplayDelegate<float, 3>(), true));
        return AAX_SUCCESS;
    }

    std::vector<float> values() const
    {
        std::vector<float> all;

        for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
        {
            float value = -1.0f;
            mParameterManager.ParameterAtIndex (i)->GetValueAsFloat (&value);
            all.push_back (value);
        }

        return all;
    }
};

struct Record
{
    explicit Record (size_t dataSize)
        : bytes (new char[sizeof (AAX_SPlugInChunkHeader) + dataSize]())
    {
    }

    AAX_SPlugInChunk* get() const noexcept { return reinterpret_cast<AAX_SPlugInChunk*> (bytes.get()); }

    std::unique_ptr<char[]> bytes;
};

void require (bool property)
{
    if (!property)
        std::abort();
}

void checkValues (const FuzzedEffect& effect)
{
    for (const auto value : effect.values())
        require (std::isfinite (value) && value >= 0.0f && value <= 1.0f);
}

/** The effect's own chunk equals itself, and restoring it changes nothing. */
void checkOwnChunk (FuzzedEffect& effect)
{
    uint32_t size = 0;
    require (effect.GetChunkSize ('elck', &size) == AAX_SUCCESS);
    Record own (size);
    require (effect.GetChunk ('elck', own.get()) == AAX_SUCCESS && own.get()->fSize == static_cast<int32_t> (size));
    own.get()->fChunkID = 'elck';

    AAX_CBoolean equal = 0;
    require (effect.CompareActiveChunk (own.get(), &equal) == AAX_SUCCESS && equal == 1);

    const auto before = effect.values();
    require (effect.SetChunk ('elck', own.get()) == AAX_SUCCESS);
    require (effect.values() == before);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static FuzzedEffect effect;

    if (size < sizeof (AAX_CTypeID))
        return 0;

    AAX_CTypeID chunkID = 0;
    std::memcpy (&chunkID, data, sizeof (chunkID));
    const auto dataSize = size - sizeof (chunkID);

    Record record (dataSize);
    auto* chunk = record.get();
    chunk->fSize = static_cast<int32_t> (dataSize);
    chunk->fVersion = -1;
    chunk->fChunkID = chunkID;
    if (dataSize > 0)
        std::memcpy (chunk->fData, data + sizeof (chunkID), dataSize);

    AAX_CBoolean equal = 7;
    require (effect.CompareActiveChunk (chunk, &equal) == AAX_SUCCESS && (equal == 0 || equal == 1));
    require (chunkID == 'elck' || equal == 1);

    const auto restored = effect.SetChunk (chunkID, chunk);
    require (restored == (chunkID == 'elck' ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_ID));

    checkValues (effect);
    checkOwnChunk (effect);
    return 0;
}
