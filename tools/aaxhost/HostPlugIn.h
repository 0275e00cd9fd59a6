#pragma once

#include <string>

#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "HostRegistration.h"
#include "HostServices.h"
#include "PlugInLibrary.h"

namespace aaxhost
{

/** A plug-in binary as a host loads it: opened by path, started and registered
    through its entry points with this host's registration objects (the
    definition and feature references it hands back are returned at once), and
    shut down and closed when this object goes. Every call on the host's thread;
    the objects the plug-in made must be released before this object goes. */
class HostPlugIn final
{
public:
    HostPlugIn (HostRefLedger& ledger, const std::string& path, HostRegistration::Options options = {});
    ~HostPlugIn();

    /** Empty when the binary is loaded, started and registered; else the reason. */
    const std::string& error() const noexcept { return problem; }

    /** A new effect (or GUI) through the first registered effect's factory,
        holding the host's one reference; null when nothing was registered. */
    AAX_IEffectParameters* createEffect();
    AAX_IEffectGUI* createGUI();

    /** The component registered for this stem format (in and out), or null. */
    const HostComponentDescriptor* componentFor (AAX_EStemFormat format) const;

    /** An entry point of the binary, or null. */
    template <typename Function>
    Function* entry (const char* name) const
    {
        return handle == nullptr ? nullptr : reinterpret_cast<Function*> (findSymbol (handle, name));
    }

    HostServices services;
    HostRegistration registration;

    HostPlugIn (const HostPlugIn&) = delete;
    HostPlugIn& operator= (const HostPlugIn&) = delete;

private:
    void* registeredProc (AAX_CProcPtrID id) const;

    LibraryHandle handle = nullptr;
    bool started = false;
    std::string problem;
};

} // namespace aaxhost
