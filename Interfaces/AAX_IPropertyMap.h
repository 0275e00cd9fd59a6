// A property map as the plug-in sees it: 32-bit values and pointer-sized values
// under numbered property ids.
#pragma once

#include "AAX.h"
#include "AAX_Properties.h"

class IACFUnknown;

class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() {}

    virtual AAX_CBoolean GetProperty (AAX_EProperty propertyID, AAX_CPropertyValue* outValue) const = 0;
    virtual AAX_CBoolean GetPointerProperty (AAX_EProperty propertyID, AAX_CPointerPropertyValue* outValue) const = 0;
    virtual AAX_Result AddProperty (AAX_EProperty propertyID, AAX_CPropertyValue value) = 0;
    // A text pointer (a file or symbol name) stored like any other pointer property.
    virtual AAX_Result AddPointerProperty (AAX_EProperty propertyID, const char* text) = 0;
    virtual AAX_Result AddPointerProperty (AAX_EProperty propertyID, AAX_CPointerPropertyValue value) = 0;
    virtual AAX_Result RemoveProperty (AAX_EProperty propertyID) = 0;
    virtual AAX_Result AddPropertyWithIDArray (AAX_EProperty propertyID, const AAX_SPlugInIdentifierTriad* ids, uint32_t count) = 0;
    virtual AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty propertyID, const AAX_SPlugInIdentifierTriad** outIDs, uint32_t* outCount) const = 0;

    // The host object behind the map (its newest version), as registration calls pass it on.
    virtual IACFUnknown* GetIUnknown() const = 0;
};
