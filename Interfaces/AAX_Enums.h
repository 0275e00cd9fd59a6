/*
 * Declares the integer-backed enumerations passed across the host interfaces, along with three
 * macros that pack and unpack stem formats. A stem format puts an index in the upper 16 bits and a
 * channel count in the lower 16. AAX_STEM_FORMAT builds each AAX_EStemFormat value, and the two
 * reader macros take a value apart again. The modifier and plug-in category enumerations are bit
 * sets meant to be combined with |, while the others are plain selectors. Several members are
 * aliases that share another member's value: BottomLeft, Alt, Cntl, WINKEY and the buffer-length
 * Max.
 */
#pragma once

#include "AAX.h"

// Enumerations shared by the library, the host and the framework's adaptor. All
// are unscoped so that they convert to the integer types the interfaces pass on.

/** Priorities of the trace lines the library sends to the host. */
enum AAX_ETracePriorityHost : int32_t
{
    // Zero means no priority; each of the others is a single bit one position below the previous
    // one, so Critical > High > Normal holds numerically.
    AAX_eTracePriorityHost_None = 0,
    AAX_eTracePriorityHost_Critical = 0x10000000, // failures to read the parameter count
    AAX_eTracePriorityHost_High = 0x08000000,     // caught exceptions and structural faults
    AAX_eTracePriorityHost_Normal = 0x04000000    // AAX_CheckedResult throws
};

/** A stem format carries an index in its upper 16 bits and its channel count in the lower 16. */
#define AAX_STEM_FORMAT(index, channelCount) (static_cast<int32_t> ((static_cast<uint32_t> (index) << 16) | ((channelCount) &0xFFFF)))
// Example: Stereo is stored as (1 << 16) | 2 = 0x00010002, so this gives 2; a count above 65535
// loses its upper bits when packed.
#define AAX_STEM_FORMAT_CHANNEL_COUNT(stemFormat) (static_cast<uint16_t> ((stemFormat) &0xFFFF))
// Casting to int16_t turns the upper half back into a signed index: None, stored as 0xFFFF0000,
// reads back as -1 and Any reads back as -100, while an index above 32767 would read back
// negative.
#define AAX_STEM_FORMAT_INDEX(stemFormat) (static_cast<int16_t> (((stemFormat) >> 16) & 0xFFFF))

enum AAX_EStemFormat : int32_t
{
    // Indices run from 0 through 33 without gaps, one per packed format.
    AAX_eStemFormat_Mono = AAX_STEM_FORMAT (0, 1),
    AAX_eStemFormat_Stereo = AAX_STEM_FORMAT (1, 2),
    AAX_eStemFormat_LCR = AAX_STEM_FORMAT (2, 3),
    AAX_eStemFormat_LCRS = AAX_STEM_FORMAT (3, 4),
    // Quad and LCRS both carry 4 channels and differ only in index, so a channel count alone does
    // not identify a format; compare whole values.
    AAX_eStemFormat_Quad = AAX_STEM_FORMAT (4, 4),
    AAX_eStemFormat_5_0 = AAX_STEM_FORMAT (5, 5),
    AAX_eStemFormat_5_1 = AAX_STEM_FORMAT (6, 6),
    AAX_eStemFormat_6_0 = AAX_STEM_FORMAT (7, 6),
    AAX_eStemFormat_6_1 = AAX_STEM_FORMAT (8, 7),
    AAX_eStemFormat_7_0_SDDS = AAX_STEM_FORMAT (9, 7),
    AAX_eStemFormat_7_1_SDDS = AAX_STEM_FORMAT (10, 8),
    AAX_eStemFormat_7_0_DTS = AAX_STEM_FORMAT (11, 7),
    AAX_eStemFormat_7_1_DTS = AAX_STEM_FORMAT (12, 8),
    AAX_eStemFormat_7_0_2 = AAX_STEM_FORMAT (13, 9),
    AAX_eStemFormat_7_1_2 = AAX_STEM_FORMAT (14, 10),
    // For each Ambi_n format the channel count is (n + 1) squared: Ambi_1 gives 4, Ambi_3 gives 16
    // and Ambi_7 gives 64.
    AAX_eStemFormat_Ambi_1_ACN = AAX_STEM_FORMAT (15, 4),
    AAX_eStemFormat_Ambi_2_ACN = AAX_STEM_FORMAT (16, 9),
    AAX_eStemFormat_Ambi_3_ACN = AAX_STEM_FORMAT (17, 16),
    AAX_eStemFormat_5_0_2 = AAX_STEM_FORMAT (18, 7),
    AAX_eStemFormat_5_1_2 = AAX_STEM_FORMAT (19, 8),
    AAX_eStemFormat_5_0_4 = AAX_STEM_FORMAT (20, 9),
    AAX_eStemFormat_5_1_4 = AAX_STEM_FORMAT (21, 10),
    AAX_eStemFormat_7_0_4 = AAX_STEM_FORMAT (22, 11),
    AAX_eStemFormat_7_1_4 = AAX_STEM_FORMAT (23, 12),
    AAX_eStemFormat_7_0_6 = AAX_STEM_FORMAT (24, 13),
    AAX_eStemFormat_7_1_6 = AAX_STEM_FORMAT (25, 14),
    AAX_eStemFormat_9_0_4 = AAX_STEM_FORMAT (26, 13),
    AAX_eStemFormat_9_1_4 = AAX_STEM_FORMAT (27, 14),
    AAX_eStemFormat_9_0_6 = AAX_STEM_FORMAT (28, 15),
    AAX_eStemFormat_9_1_6 = AAX_STEM_FORMAT (29, 16),
    AAX_eStemFormat_Ambi_4_ACN = AAX_STEM_FORMAT (30, 25),
    AAX_eStemFormat_Ambi_5_ACN = AAX_STEM_FORMAT (31, 36),
    AAX_eStemFormat_Ambi_6_ACN = AAX_STEM_FORMAT (32, 49),
    AAX_eStemFormat_Ambi_7_ACN = AAX_STEM_FORMAT (33, 64),

    // A plain count of the 34 packed formats above, not itself packed: read through the macros it
    // would give index 0 and channel count 34, so keep it out of stem-format comparisons.
    AAX_eStemFormatNum = 34,

    // AAX_STEM_FORMAT (-1, 0) stores 0xFFFF0000, which is -65536 as int32_t; Any stores -100 in
    // the upper half the same way, giving 0xFF9C0000.
    AAX_eStemFormat_None = AAX_STEM_FORMAT (-1, 0),
    AAX_eStemFormat_Any = AAX_STEM_FORMAT (-100, 0),

    // Decoded through the macros this value gives index 32767 and channel count 65535, so it
    // matches no listed format.
    AAX_eStemFormat_INT32_MAX = 0x7FFFFFFF
};

enum AAX_EMeterType : int32_t
{
    AAX_eMeterType_Input = 0,
    AAX_eMeterType_Output = 1,
    AAX_eMeterType_CLGain = 2,
    AAX_eMeterType_EGGain = 3,
    AAX_eMeterType_Analysis = 4,
    AAX_eMeterType_Other = 5,
    // Values 6 through 30 are unassigned between Other and None.
    AAX_eMeterType_None = 31
};

enum AAX_EMeterOrientation : int32_t
{
    AAX_eMeterOrientation_Default = 0,
    // Has the same value as Default, so a switch cannot list both as separate cases.
    AAX_eMeterOrientation_BottomLeft = AAX_eMeterOrientation_Default,
    AAX_eMeterOrientation_TopRight = 1,
    AAX_eMeterOrientation_Center = 2,
    AAX_eMeterOrientation_PhaseDot = 3
};

enum AAX_EHighlightColor : int32_t
{
    AAX_eHighlightColor_Red = 0,
    AAX_eHighlightColor_Blue = 1,
    AAX_eHighlightColor_Green = 2,
    AAX_eHighlightColor_Yellow = 3,
    // Implicitly 4, the number of colors declared before it, so it can size an array indexed by
    // color.
    AAX_eHighlightColor_Num
};

enum AAX_EModifiers : uint32_t
{
    AAX_eModifiers_None = 0,
    // Each member is a single bit, so members combine with |; for example, Shift | Command is 1 |
    // 8 = 9.
    AAX_eModifiers_Shift = 1u << 0,
    AAX_eModifiers_Control = 1u << 1,
    AAX_eModifiers_Option = 1u << 2,
    AAX_eModifiers_Command = 1u << 3,
    AAX_eModifiers_SecondaryButton = 1u << 4,
    // These three are aliases: Alt tests bit 2 like Option, Cntl tests bit 3 like Command, and
    // WINKEY tests bit 1 like Control, so a mask cannot tell an alias from the member it copies.
    AAX_eModifiers_Alt = AAX_eModifiers_Option,
    AAX_eModifiers_Cntl = AAX_eModifiers_Command,
    AAX_eModifiers_WINKEY = AAX_eModifiers_Control
};

enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
    AAX_eMIDINodeType_Global = 2,
    AAX_eMIDINodeType_Transport = 3
};

/** Who caused a parameter update. */
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3
};

enum AAX_EFrameRate : int32_t
{
    // The values form a running sequence from 0 to 19 rather than rates, so they cannot be used as
    // numbers of frames per second.
    AAX_eFrameRate_Undeclared = 0,
    AAX_eFrameRate_24Frame = 1,
    AAX_eFrameRate_25Frame = 2,
    AAX_eFrameRate_2997NonDrop = 3,
    AAX_eFrameRate_2997DropFrame = 4,
    AAX_eFrameRate_30NonDrop = 5,
    AAX_eFrameRate_30DropFrame = 6,
    AAX_eFrameRate_23976 = 7,
    AAX_eFrameRate_47952 = 8,
    AAX_eFrameRate_48Frame = 9,
    AAX_eFrameRate_50Frame = 10,
    AAX_eFrameRate_5994NonDrop = 11,
    AAX_eFrameRate_5994DropFrame = 12,
    AAX_eFrameRate_60NonDrop = 13,
    AAX_eFrameRate_60DropFrame = 14,
    AAX_eFrameRate_100Frame = 15,
    AAX_eFrameRate_11988NonDrop = 16,
    AAX_eFrameRate_11988DropFrame = 17,
    AAX_eFrameRate_120NonDrop = 18,
    AAX_eFrameRate_120DropFrame = 19
};

/** Payload of the 'ASPv' notification: where an offline pass stands. */
enum AAX_EProcessingState : int32_t
{
    AAX_eProcessingState_StartPass = 0,
    AAX_eProcessingState_EndPass = 1,
    AAX_eProcessingState_BeginPassGroup = 2,
    AAX_eProcessingState_EndPassGroup = 3
};

enum AAX_ECurveType : AAX_CTypeID
{
    // None is 0, and because the enumeration's underlying type is AAX_CTypeID, its values compare
    // directly with type ids.
    AAX_eCurveType_None = 0,
    AAX_eCurveType_EQ = 0x45517043,       // 'EQpC'
    AAX_eCurveType_Dynamics = 0x44796E43, // 'DynC'
    AAX_eCurveType_Reduction = 0x52656443 // 'RedC'
};

enum AAX_EResourceType : int32_t
{
    AAX_eResourceType_None = 0,
    AAX_eResourceType_PageTable = 1,
    AAX_eResourceType_PageTableDir = 2
};

/** Block lengths as powers of two: 1 << value samples. */
enum AAX_EAudioBufferLength : int32_t
{
    // Undefined is -1 and must be checked before shifting, since 1 << -1 is undefined in C++;
    // otherwise, for example, value 7 gives 1 << 7 = 128 samples.
    AAX_eAudioBufferLength_Undefined = -1,
    AAX_eAudioBufferLength_1 = 0,
    AAX_eAudioBufferLength_2 = 1,
    AAX_eAudioBufferLength_4 = 2,
    AAX_eAudioBufferLength_8 = 3,
    AAX_eAudioBufferLength_16 = 4,
    AAX_eAudioBufferLength_32 = 5,
    AAX_eAudioBufferLength_64 = 6,
    AAX_eAudioBufferLength_128 = 7,
    AAX_eAudioBufferLength_256 = 8,
    AAX_eAudioBufferLength_512 = 9,
    AAX_eAudioBufferLength_1024 = 10,
    // Alias of the 1024 entry (value 10), the longest length listed.
    AAX_eAudioBufferLength_Max = AAX_eAudioBufferLength_1024
};

enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3
};

/** Category bits, as the framework's build maps category names to them. */
enum AAX_EPlugInCategory : uint32_t
{
    AAX_ePlugInCategory_None = 0,
    // Bits 0 to 13 and bit 16 are used, while bits 14 and 15 are not; members combine with | into
    // the uint32_t that AddCategory takes, so EQ | Dynamics = 3.
    AAX_ePlugInCategory_EQ = 1u << 0,
    AAX_ePlugInCategory_Dynamics = 1u << 1,
    AAX_ePlugInCategory_PitchShift = 1u << 2,
    AAX_ePlugInCategory_Reverb = 1u << 3,
    AAX_ePlugInCategory_Delay = 1u << 4,
    AAX_ePlugInCategory_Modulation = 1u << 5,
    AAX_ePlugInCategory_Harmonic = 1u << 6,
    AAX_ePlugInCategory_NoiseReduction = 1u << 7,
    AAX_ePlugInCategory_Dither = 1u << 8,
    AAX_ePlugInCategory_SoundField = 1u << 9,
    AAX_ePlugInCategory_HWGenerators = 1u << 10,
    AAX_ePlugInCategory_SWGenerators = 1u << 11,
    AAX_ePlugInCategory_WrappedPlugin = 1u << 12,
    AAX_EPlugInCategory_Effect = 1u << 13,
    AAX_ePlugInCategory_MIDIEffect = 1u << 16
};
