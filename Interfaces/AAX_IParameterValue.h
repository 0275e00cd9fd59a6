#pragma once

#include "AAX.h"

class AAX_IString;

/** A parameter's identifier and current value, copied out of the parameter. */
class AAX_IParameterValue
{
public:
    virtual ~AAX_IParameterValue() {}

    virtual AAX_IParameterValue* Clone() const = 0;
    virtual AAX_CParamID Identifier() const = 0;
    /** Each writes the value in its kind and returns true, or returns false and
        writes nothing when the value is of another kind. */
    virtual bool GetValueAsBool (bool* value) const = 0;
    virtual bool GetValueAsInt32 (int32_t* value) const = 0;
    virtual bool GetValueAsFloat (float* value) const = 0;
    virtual bool GetValueAsDouble (double* value) const = 0;
    virtual bool GetValueAsString (AAX_IString* value) const = 0;
};
