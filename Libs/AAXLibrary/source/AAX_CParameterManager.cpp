/*
 * Keeps parameters in insertion order in an owning list and indexes them by identifier in a map
 * for lookup. Index lookup scans the list with strcmp, so indices match insertion order.
 */
#include "AAX_CParameterManager.h"

#include <cstring>

AAX_CParameterRegistry::~AAX_CParameterRegistry()
{
    RemoveAll();
}

bool AAX_CParameterRegistry::AddParameter (AAX_IParameter* parameter)
{
    // Null and duplicate identifiers are rejected and nothing is stored.
    if (parameter == nullptr || mParametersByID.count (parameter->Identifier()) != 0)
        return false;

    // Each added parameter is given the registry's automation delegate.
    parameter->SetAutomationDelegate (mAutomationDelegate);
    mParameters.emplace_back (parameter);
    mParametersByID.emplace (parameter->Identifier(), parameter);
    return true;
}

AAX_IParameter* AAX_CParameterRegistry::FindParameterByID (AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return nullptr;

    const auto found = mParametersByID.find (identifier);
    return found != mParametersByID.end() ? found->second : nullptr;
}

int32_t AAX_CParameterRegistry::FindParameterIndex (AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return -1;

    // Linear scan. It returns the first match, or -1 when the identifier is absent.
    for (size_t index = 0; index < mParameters.size(); ++index)
        if (std::strcmp (mParameters[index]->Identifier(), identifier) == 0)
            return static_cast<int32_t> (index);

    return -1;
}

AAX_IParameter* AAX_CParameterRegistry::ParameterAtIndex (int32_t index) const
{
    if (index < 0 || index >= NumParameters())
        return nullptr;

    return mParameters[static_cast<size_t> (index)].get();
}

void AAX_CParameterRegistry::RemoveAll()
{
    // The map is cleared first because it holds raw pointers into objects the list owns.
    mParametersByID.clear();
    mParameters.clear();
}
