#pragma once

#include "AAX.h"

// Property ids of property maps. Registration copies the ids from
// AAX_eProperty_MinProp to AAX_eProperty_MaxProp when it duplicates a map.

enum AAX_EProperty : int32_t
{
    AAX_eProperty_NoID = 0,
    AAX_eProperty_MinProp = 10,

    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_PlugInID_TI = 15,

    // Pointer properties: kept by the library itself when the host's map cannot hold pointers.
    AAX_eProperty_NativeProcessProc = 36,
    AAX_eProperty_NativeInstanceInitProc = 37,
    AAX_eProperty_NativeBackgroundProc = 38,
    AAX_eProperty_TIDLLFileName = 39,
    AAX_eProperty_TIProcessProc = 40,
    AAX_eProperty_TIInstanceInitProc = 41,
    AAX_eProperty_TIBackgroundProc = 42,

    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_AudioBufferLength = 54,
    AAX_eProperty_SupportsSideChainInput = 56,

    AAX_eProperty_CanBypass = 70,
    AAX_eProperty_ObservesTransportState = 80,
    AAX_eProperty_UsesClientGUI = 150,
    AAX_eProperty_SupportsSaveRestore = 160,
    AAX_eProperty_Meter_Type = 200,
    AAX_eProperty_Meter_Orientation = 201,
    AAX_eProperty_Constraint_AlwaysProcess = 300,
    AAX_eProperty_Constraint_MultiMonoSupport = 301,
    AAX_eProperty_Constraint_DoNotApplyDefaultSettings = 302,

    AAX_eProperty_MaxProp = 401,

    // Stands for both the input and the output stem format.
    AAX_eProperty_StemFormat = 10001
};

/** Manufacturer, product and plug-in id of one plug-in type. */
struct AAX_SPlugInIdentifierTriad
{
    AAX_CPropertyValue mManufacturerID;
    AAX_CPropertyValue mProductID;
    AAX_CPropertyValue mPlugInID;
};
