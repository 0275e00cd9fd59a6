#include "AAX_Init.h"

#include <exception>

#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_VCollection.h"

namespace AAXInit
{
AAX_Result caught (const char* message, AAX_Result result)
{
    AAX_SendHostTrace (AAX_eTracePriorityHost_High, "AAXRegisterPlugin exception caught: %s", message);
    return result;
}
} // namespace AAXInit

// The framework's adaptor (GetEffectDescriptions) opens its own description scope,
// asks the host for the stem-format feature, makes the effect descriptor, fills it
// and names the effect, its maker, package and version; this function only wraps
// the host's collection around that and hands back the plug-in definition.
AAX_Result AAXRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition)
{
    try
    {
        AAX_VCollection collection (pUnkHost);
        AAX_CheckedResult result (GetEffectDescriptions (&collection));

        *ppPluginDefinition = nullptr;
        auto* collectionObject = collection.GetIUnknown();
        const auto answer = collectionObject != nullptr
                                ? collectionObject->QueryInterface (IID_IACFPluginDefinition, reinterpret_cast<void**> (ppPluginDefinition))
                                : AAX_ERROR_NULL_OBJECT;
        result = answer == ACF_OK ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
        return AAX_SUCCESS;
    }
    catch (const AAX::Exception::ResultError& e)
    {
        return AAXInit::caught (e.What().c_str(), e.Result());
    }
    catch (const AAX::Exception::Any& e)
    {
        return AAXInit::caught (e.What().c_str(), AAX_ERROR_UNKNOWN_EXCEPTION);
    }
    catch (const std::exception& e)
    {
        return AAXInit::caught (e.what(), AAX_ERROR_UNKNOWN_EXCEPTION);
    }
    catch (...)
    {
        return AAXInit::caught ("unknown", AAX_ERROR_UNKNOWN_EXCEPTION);
    }
}
