#pragma once

#include "acfunknown.h"

/** The host's definition objects: what ACFRegisterPlugin hands back to the host
    describes the plug-in, and ACFRegisterComponent's answer (always null here)
    would describe a stand-alone component. */
class IACFDefinition : public IACFUnknown
{
protected:
    ~IACFDefinition() = default;
};

class IACFPluginDefinition : public IACFDefinition
{
protected:
    ~IACFPluginDefinition() = default;
};

class IACFComponentDefinition : public IACFDefinition
{
protected:
    ~IACFComponentDefinition() = default;
};
