// A plug-in binary built the way the framework's adaptor builds one: the library's
// entry points plus the effect description, here a stand-in that describes nothing.

#include <AAX_Exports.cpp>

AAX_Result GetEffectDescriptions (AAX_ICollection*)
{
    return AAX_SUCCESS;
}
