#pragma once

#include "AAX.h"
#include "ACF/acfdefinition.h"

class AAX_ICollection;

/** Describes the plug-in's effects into the collection; supplied by the plug-in
    (the framework's adaptor). */
AAX_Result GetEffectDescriptions (AAX_ICollection* collection);

/** Registers the plug-in with the host and hands back the collection's plug-in
    definition. Called only by ACFRegisterPlugin; converts the library's own
    exceptions into result codes. */
AAX_Result AAXRegisterPlugin (IACFUnknown* pUnkHost, IACFPluginDefinition** ppPluginDefinition);
