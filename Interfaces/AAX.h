#pragma once

#include <cstddef>
#include <cstdint>

// Base types shared by the library, the host interfaces and the framework's adaptor.

/** Result of every library and host operation: 0 success, negative failure (AAX_Errors.h). */
using AAX_Result = int32_t;
/** Four-character codes (first character in the most significant byte) and other type ids. */
using AAX_CTypeID = uint32_t;
/** A parameter identifier: zero-terminated text of at most 31 characters, compared byte for byte. */
using AAX_CParamID = const char*;
using AAX_CBoolean = uint8_t;
using AAX_CSampleRate = float;
/** Index of a field of the algorithm's context structure. */
using AAX_CFieldIndex = int32_t;
using AAX_CPropertyValue = int32_t;
using AAX_CPointerPropertyValue = const void*;
/** Parameter orientation flags OR-ed together (AAX_EParameterOrientationBits). */
using AAX_EParameterOrientation = int32_t;

/** Longest parameter identifier stored, terminating zero included. */
constexpr int32_t eParameterDefaultMaxIdentifierSize = 32;

#if defined(_WIN32)
#define AAX_CALLBACK __cdecl
#else
#define AAX_CALLBACK
#endif

/** Index of a pointer-sized member of an algorithm context structure (every member
    of such a structure is a pointer, without gaps). */
#define AAX_FIELD_INDEX(structType, member) (static_cast<AAX_CFieldIndex> (offsetof (structType, member) / sizeof (void*)))

struct AAX_Point
{
    float vert;
    float horz;
};

/** A state chunk as the host passes it: fSize bytes of data follow the header. */
struct AAX_SPlugInChunkHeader
{
    int32_t fSize;
    int32_t fVersion;
    AAX_CTypeID fManufacturerID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    char fName[32];
};

struct AAX_SPlugInChunk : AAX_SPlugInChunkHeader
{
    char fData[1];
};

struct AAX_CMidiPacket
{
    uint32_t mTimestamp = 0;
    uint32_t mLength = 0;
    unsigned char mData[4] = {};
    bool mIsImmediate = false;
};

struct AAX_CMidiStream
{
    uint32_t mBufferSize = 0;
    AAX_CMidiPacket* mBuffer = nullptr;
};
