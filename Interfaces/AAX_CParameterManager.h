#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX_IParameter.h"

class AAX_IAutomationDelegate;

/** The effect's parameters, owned, in the order they were added, and found by
    identifier (compared byte for byte) or index. Not guarded: used on the host
    thread of each call. */
class AAX_CParameterRegistry final
{
public:
    AAX_CParameterRegistry() = default;
    ~AAX_CParameterRegistry();

    /** The delegate every parameter added from now on receives. */
    void SetAutomationDelegate (AAX_IAutomationDelegate* automationDelegate) noexcept { mAutomationDelegate = automationDelegate; }

    /** Takes ownership of parameter and registers it with the host. A null
        parameter, or one whose identifier is taken, is not added and stays the
        caller's: returns false then. */
    bool AddParameter (AAX_IParameter* parameter);

    AAX_IParameter* FindParameterByID (AAX_CParamID identifier) const;
    /** The name the framework's adaptor uses for FindParameterByID. */
    AAX_IParameter* GetParameterByID (AAX_CParamID identifier) const { return FindParameterByID (identifier); }
    /** -1 when absent. */
    int32_t FindParameterIndex (AAX_CParamID identifier) const;
    AAX_IParameter* ParameterAtIndex (int32_t index) const;
    int32_t NumParameters() const noexcept { return static_cast<int32_t> (mParameters.size()); }

    /** Deletes every parameter (each unregisters itself from the host). */
    void RemoveAll();

    AAX_CParameterRegistry (const AAX_CParameterRegistry&) = delete;
    AAX_CParameterRegistry& operator= (const AAX_CParameterRegistry&) = delete;

private:
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
    std::map<std::string, AAX_IParameter*> mParametersByID;
};

/** The framework's adaptor knows the registry by this name. */
using AAX_CParameterManager = AAX_CParameterRegistry;
