/*
 * Wires the host unknown's factory so that a registering plug-in gets the collection plus freshly
 * made descriptors and property maps, each built with the versions in options.
 */
#include "HostRegistration.h"

#include "AAX_IACFCollection.h"
#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IACFPropertyMap.h"

namespace aaxhost
{

HostRegistration::HostRegistration (HostRefLedger& ledgerToUse, Options optionsToUse)
    : host (ledgerToUse)
    , collection (ledgerToUse, &releases)
    , pluginDefinition (ledgerToUse, "plug-in definition", {IID_IACFPluginDefinition})
    , hostDefinition (ledgerToUse, "host definition", {IID_IACFDefinition})
    , descriptionHost (ledgerToUse)
    , ledger (ledgerToUse)
    , options (std::move (optionsToUse))
{
    if (options.answersPluginDefinition)
        collection.pluginDefinition = &pluginDefinition;

    if (options.describesItself)
    {
        // Queries on the host unknown for these ids are then passed on to the description host and
        // the host definition.
        host.attach (descriptionHost, {IID_IAAXDescriptionHostV1});
        host.attach (hostDefinition, {IID_IACFDefinition});
    }

    auto& factory = host.factory();
    factory.install (AAXCompID_AAXCollection, [this] (const acfIID& iid, void** ppOut)
                     { return collection.QueryInterface (iid, ppOut); });

    factory.install (AAXCompID_EffectDescriptor, [this] (const acfIID& iid, void** ppOut)
                     {
        // Refusing leaves effectDescriptors empty, which HostPlugIn reports as no effect
        // registered.
        if (! options.makesEffectDescriptors)
            return ACF_E_NOINTERFACE;

        // A deque keeps earlier descriptors at fixed addresses as new ones are added, and the
        // plug-in holds pointers to them.
        auto& made = effectDescriptors.emplace_back (ledger, &releases, "effect descriptor", options.effectDescriptorVersions);
        return made.QueryInterface (iid, ppOut); });

    factory.install (AAXCompID_ComponentDescriptor, [this] (const acfIID& iid, void** ppOut)
                     {
        // Names count from 1, so the first request makes "component descriptor 1".
        const auto name = "component descriptor " + std::to_string (componentDescriptors.size() + 1);
        auto& made = componentDescriptors.emplace_back (ledger, &releases, name, options.componentDescriptorVersions);
        // The new object stays in the deque even when the query fails for an id it does not offer.
        return made.QueryInterface (iid, ppOut); });

    factory.install (AAXCompID_PropertyMap, [this] (const acfIID& iid, void** ppOut)
                     {
        const auto name = "property map " + std::to_string (propertyMaps.size() + 1);
        auto& made = propertyMaps.emplace_back (ledger, &releases, name, options.propertyMapVersions);
        return made.QueryInterface (iid, ppOut); });
}

} // namespace aaxhost
