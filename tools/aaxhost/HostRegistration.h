#pragma once

#include <deque>

#include "HostCollection.h"
#include "HostComponentDescriptor.h"
#include "HostDefinition.h"
#include "HostDescriptionHost.h"
#include "HostEffectDescriptor.h"
#include "HostPropertyMap.h"
#include "HostUnknown.h"

namespace aaxhost
{

/** Everything a host offers during registration: its unknown, whose factory makes
    the collection and, on every request, a new effect descriptor, component
    descriptor or property map with the versions chosen here. The objects made
    stay alive (and tracked by the ledger) as long as this host does. */
class HostRegistration final
{
public:
    struct Options
    {
        std::vector<int> effectDescriptorVersions{1, 2};
        std::vector<int> componentDescriptorVersions{1, 2, 3};
        std::vector<int> propertyMapVersions{1, 2, 3};
        bool describesItself = true; // description host and host definition
        bool makesEffectDescriptors = true;
        bool answersPluginDefinition = true;
    };

    HostRegistration (HostRefLedger& ledger, Options options);

    IACFUnknown* unknown() noexcept { return &host; }

    HostReleaseLog releases;
    HostUnknown host;
    HostCollection collection;
    HostDefinition pluginDefinition;
    HostDefinition hostDefinition;
    HostDescriptionHost descriptionHost;
    std::deque<HostEffectDescriptor> effectDescriptors;
    std::deque<HostComponentDescriptor> componentDescriptors;
    std::deque<HostPropertyMap> propertyMaps;

private:
    HostRefLedger& ledger;
    Options options;
};

} // namespace aaxhost
