#include "AAX_Init.h"

#include "AAX_Errors.h"

AAX_Result AAXRegisterPlugin (IACFUnknown*, IACFPluginDefinition** ppPluginDefinition)
{
    if (ppPluginDefinition != nullptr)
        *ppPluginDefinition = nullptr;

    return AAX_ERROR_UNIMPLEMENTED;
}
