/*
 * Drives a plug-in binary through loading, ACFStartup and ACFRegisterPlugin against the host
 * registration objects. The first failure is stored in problem, and the remaining steps are
 * skipped. After registration, the procedure table of the first effect descriptor builds effects
 * and GUIs. Component descriptors are matched to stem formats through the property maps the
 * plug-in filled. The destructor shuts down only what was started.
 */
#include "HostPlugIn.h"

#include "AAX_Callbacks.h"
#include "AAX_Properties.h"

namespace aaxhost
{

HostPlugIn::HostPlugIn (HostRefLedger& ledger, const std::string& path, HostRegistration::Options options)
    : services (ledger, {1, 2, 3})
    , registration (ledger, std::move (options))
    , handle (openLibrary (path.c_str()))
{
    // Host services go into the factory before the library is opened, so they are there when
    // ACFStartup runs.
    services.installIn (registration.host);

    if (handle == nullptr)
    {
        problem = "cannot load " + path + ": " + lastLoadError();
        return;
    }

    auto* startup = entry<ACFRESULT (IACFUnknown*)> ("ACFStartup");
    auto* registerPlugIn = entry<ACFRESULT (IACFUnknown*, IACFPluginDefinition**)> ("ACFRegisterPlugin");

    if (startup == nullptr || registerPlugIn == nullptr)
    {
        problem = path + " is not a plug-in binary (no ACFStartup or ACFRegisterPlugin)";
        return;
    }

    if (const auto result = startup (registration.unknown()); result != ACF_OK)
    {
        problem = "ACFStartup failed with " + std::to_string (result);
        return;
    }

    // From here on the destructor calls ACFShutdown, even if registration fails below.
    started = true;
    IACFPluginDefinition* definition = nullptr;
    const auto result = registerPlugIn (registration.unknown(), &definition);

    // The returned definition carries a reference for the host, which is given back at once.
    if (definition != nullptr)
        definition->Release();

    // The feature object came with a reference for the host.
    if (registration.descriptionHost.feature.references() > 0)
        registration.descriptionHost.feature.Release();

    // A successful call that made no effect descriptor still counts as a failure.
    if (result != ACF_OK)
        problem = "ACFRegisterPlugin failed with " + std::to_string (result);
    else if (registration.effectDescriptors.empty())
        problem = "the plug-in registered no effect";
}

HostPlugIn::~HostPlugIn()
{
    if (started)
        if (auto* shutdown = entry<ACFRESULT (IACFUnknown*)> ("ACFShutdown"))
            shutdown (nullptr);

    if (handle != nullptr)
        closeLibrary (handle);
}

void* HostPlugIn::registeredProc (AAX_CProcPtrID id) const
{
    // After any failure nothing is looked up, even if descriptors were made.
    if (!problem.empty() || registration.effectDescriptors.empty())
        return nullptr;

    const auto& procs = registration.effectDescriptors.front().procs;
    const auto found = procs.find (id);
    return found == procs.end() ? nullptr : found->second;
}

AAX_IEffectParameters* HostPlugIn::createEffect()
{
    auto* create = reinterpret_cast<AAX_IEffectParameters* (*) ()> (registeredProc (kAAX_ProcPtrID_Create_EffectParameters));
    auto* effect = create == nullptr ? nullptr : create();
    void* reference = nullptr;

    // The query adds the reference the caller ends up holding; the pointer it writes is not used.
    if (effect != nullptr)
        effect->QueryInterface (IID_IAAXEffectParametersV1, &reference);

    return effect;
}

AAX_IEffectGUI* HostPlugIn::createGUI()
{
    auto* create = reinterpret_cast<AAX_IEffectGUI* (*) ()> (registeredProc (kAAX_ProcPtrID_Create_EffectGUI));
    auto* gui = create == nullptr ? nullptr : create();
    void* reference = nullptr;

    if (gui != nullptr)
        gui->QueryInterface (IID_IAAXEffectGUIV1, &reference);

    return gui;
}

const HostComponentDescriptor* HostPlugIn::componentFor (AAX_EStemFormat format) const
{
    // Returns the first component, in registration order, given a property map whose input and
    // output stem formats are both present and both equal format. Maps are matched by address,
    // cast as HostObject::QueryInterface cast them when handing them out.
    for (const auto& component : registration.componentDescriptors)
        for (auto* properties : component.registeredProperties)
            for (const auto& map : registration.propertyMaps)
                if (properties == static_cast<const IACFUnknown*> (static_cast<const AAX_IACFPropertyMap_V3*> (&map)) && map.values.count (AAX_eProperty_InputStemFormat) != 0 && map.values.count (AAX_eProperty_OutputStemFormat) != 0 && map.values.at (AAX_eProperty_InputStemFormat) == format && map.values.at (AAX_eProperty_OutputStemFormat) == format)
                    return &component;

    return nullptr;
}

} // namespace aaxhost
