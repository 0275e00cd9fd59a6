#include "AAX_CParameter.h"

// The one value type the plug-in's parameters use, built once in the library.
template class AAX_CParameterValue<float>;
template class AAX_CParameter<float>;
