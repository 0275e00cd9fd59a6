/*
 * Implements each AAX_IAutomationDelegate call as a line appended to the public calls vector, and
 * each call returns 0. GetTouchState is the one call that records nothing and leaves its output
 * unset.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "AAX_IAutomationDelegate.h"

/** Stands in for the automation wrapper where a test looks at one parameter:
    records each call as "name id [value]". */
class RecordingAutomationDelegate final : public AAX_IAutomationDelegate
{
public:
    AAX_Result RegisterParameter (AAX_CParamID id) override { return record ("register", id); }
    AAX_Result UnregisterParameter (AAX_CParamID id) override { return record ("unregister", id); }
    AAX_Result PostSetValueRequest (AAX_CParamID id, double value) const override { return record ("set", id, value); }
    AAX_Result PostCurrentValue (AAX_CParamID id, double value) const override { return record ("current", id, value); }
    AAX_Result PostTouchRequest (AAX_CParamID id) override { return record ("touch", id); }
    AAX_Result PostReleaseRequest (AAX_CParamID id) override { return record ("release", id); }
    AAX_Result GetTouchState (AAX_CParamID, AAX_CBoolean*) override { return 0; }
    AAX_Result ParameterNameChanged (AAX_CParamID id) override { return record ("renamed", id); }

    /* Declared mutable so the const overrides PostSetValueRequest and PostCurrentValue can record
       too. */
    mutable std::vector<std::string> calls;

private:
    AAX_Result record (const char* name, AAX_CParamID id) const
    {
        calls.push_back (std::string (name) + " " + id);
        return 0;
    }

    AAX_Result record (const char* name, AAX_CParamID id, double value) const
    {
        std::ostringstream line;
        /* Default stream formatting prints 0.25 as "0.25" and 0.5 as "0.5", the forms the tests
           expect. */
        line << name << ' ' << id << ' ' << value;
        calls.push_back (line.str());
        return 0;
    }
};
