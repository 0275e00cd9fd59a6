// The host's effect descriptor as it arrives over ACF: two versions.
#pragma once

#include "AAX.h"
#include "AAX_Callbacks.h"
#include "AAX_Enums.h"
#include "ACF/acfunknown.h"

// AddComponent takes the component descriptor as IACFUnknown, so any of the three component
// descriptor versions can be passed.
class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result AddComponent (IACFUnknown* componentDescriptor) = 0;                                      // 1
    virtual AAX_Result AddName (const char* name) = 0;                                                           // 2
    // category is a bit set built from AAX_EPlugInCategory values with |.
    virtual AAX_Result AddCategory (uint32_t category) = 0;                                                      // 3
    virtual AAX_Result AddCategoryBypassParameter (uint32_t category, AAX_CParamID parameterID) = 0;             // 4
    // procPtr is passed as void*, so the host relies on procID, such as
    // kAAX_ProcPtrID_Create_EffectGUI (1), to know its real type.
    virtual AAX_Result AddProcPtr (void* procPtr, AAX_CProcPtrID procID) = 0;                                    // 5
    virtual AAX_Result SetProperties (IACFUnknown* properties) = 0;                                              // 6
    // resourceType chooses between the page-table and page-table-directory kinds for fileName.
    virtual AAX_Result AddResourceInfo (AAX_EResourceType resourceType, const char* fileName) = 0;               // 7
    virtual AAX_Result AddMeterDescription (AAX_CTypeID meterID, const char* name, IACFUnknown* properties) = 0; // 8

protected:
    ~AAX_IACFEffectDescriptor() = default;
};

class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
    // Adds position 9, after the eight inherited methods; the node is described by an
    // AAX_EMIDINodeType and a uint32_t channelMask.
    virtual AAX_Result AddControlMIDINode (AAX_CTypeID nodeID, AAX_EMIDINodeType nodeType, const char name[], uint32_t channelMask) = 0; // 9

protected:
    ~AAX_IACFEffectDescriptor_V2() = default;
};

/** {89872C2D-75BC-423F-401B-F9A1BAAD0CCA} */
inline constexpr acfIID AAXCompID_EffectDescriptor{0x89872C2D, 0x75BC, 0x423F, {0x40, 0x1B, 0xF9, 0xA1, 0xBA, 0xAD, 0x0C, 0xCA}};
/** {96D42C2D-EBBC-41EF-D1CB-499442E40FDA} */
inline constexpr acfIID IID_IAAXEffectDescriptorV1{0x96D42C2D, 0xEBBC, 0x41EF, {0xD1, 0xCB, 0x49, 0x94, 0x42, 0xE4, 0x0F, 0xDA}};
/** {41ECCC52-416B-4072-84BD-40B05210A74C} */
inline constexpr acfIID IID_IAAXEffectDescriptorV2{0x41ECCC52, 0x416B, 0x4072, {0x84, 0xBD, 0x40, 0xB0, 0x52, 0x10, 0xA7, 0x4C}};
