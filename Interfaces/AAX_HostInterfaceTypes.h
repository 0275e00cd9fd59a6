#pragma once

#include "AAX.h"

// Value types that only the host interfaces pass.

/** A position on the host's time-of-day clock, in samples. */
using AAX_CTimeOfDay = int64_t;
/** A position on the host's transport counter, in samples. */
using AAX_CTransportCounter = int64_t;
/** Bit set of the platforms a plug-in instance can run on. */
using AAX_CTargetPlatform = uint32_t;

enum AAX_EDataInPortType : int32_t
{
    AAX_eDataInPortType_Unbuffered = 0,
    AAX_eDataInPortType_Buffered = 1,
    AAX_eDataInPortType_Incremental = 2
};

enum AAX_EPrivateDataOptions : uint32_t
{
    AAX_ePrivateDataOptions_DefaultOptions = 0,
    AAX_ePrivateDataOptions_KeepOnReset = 1u << 0,
    AAX_ePrivateDataOptions_External = 1u << 1
};

enum AAX_EFeetFramesRate : int32_t
{
    AAX_eFeetFramesRate_23976 = 0,
    AAX_eFeetFramesRate_24 = 1,
    AAX_eFeetFramesRate_25 = 2
};
