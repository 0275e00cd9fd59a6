// The host's plug-in collection as it arrives over ACF (one version). Effects,
// names and the package version are added to it during registration; its
// plug-in definition interface is what registration hands back to the host.
#pragma once

#include "AAX.h"
#include "ACF/acfdefinition.h"

class AAX_IACFCollection : public IACFUnknown
{
public:
    // Slots 1 to 4 belong to the host's older registration calls; the library never calls them.
    virtual AAX_Result ReservedSlot1() = 0;                                                 // 1
    virtual AAX_Result ReservedSlot2() = 0;                                                 // 2
    virtual AAX_Result ReservedSlot3() = 0;                                                 // 3
    virtual AAX_Result ReservedSlot4() = 0;                                                 // 4
    virtual AAX_Result AddEffect (const char* effectID, IACFUnknown* effectDescriptor) = 0; // 5
    virtual AAX_Result SetManufacturerName (const char* name) = 0;                          // 6
    virtual AAX_Result AddPackageName (const char* name) = 0;                               // 7
    virtual AAX_Result SetPackageVersion (uint32_t version) = 0;                            // 8
    virtual AAX_Result SetProperties (IACFUnknown* properties) = 0;                         // 9

protected:
    ~AAX_IACFCollection() = default;
};

/** {89882C2D-77BC-42EF-707B-7981B7BD0CCA} */
inline constexpr acfIID AAXCompID_AAXCollection{0x89882C2D, 0x77BC, 0x42EF, {0x70, 0x7B, 0x79, 0x81, 0xB7, 0xBD, 0x0C, 0xCA}};
/** {96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA} */
inline constexpr acfIID IID_IAAXCollectionV1{0x96D42C2D, 0xEBBC, 0x41DF, {0xB1, 0xAB, 0x99, 0x91, 0xA2, 0xEE, 0x0C, 0xCA}};
/** {950CF999-37AA-49DE-8DCC-BE7FA73E6AEE} */
inline constexpr acfIID AAXATTR_Client_Version{0x950CF999, 0x37AA, 0x49DE, {0x8D, 0xCC, 0xBE, 0x7F, 0xA7, 0x3E, 0x6A, 0xEE}};
