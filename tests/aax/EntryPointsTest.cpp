/*
 * Loads the built plug-in binary by path, as a host does, and calls its exported entry points
 * directly. The fixture builds the host ledger and host objects first and the loaded library last,
 * so the library is unloaded before them; TearDown shuts the plug-in down before the ledger is
 * checked for references not given back. Tests cover start-up and shutdown transitions, a start-up
 * whose service creation fails, null-output refusals and constant answers, and whether the binary
 * may unload while an effect it created lives.
 */
#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "AAX_IEffectParameters.h"
#include "AAX_UIDs.h"
#include "ACF/acfdefinition.h"
#include "HostRegistration.h"
#include "HostServices.h"
#include "PlugInLibrary.h"

namespace
{
/** The plug-in binary loaded as a host loads it: by path, entry points by name. */
class LoadedPlugIn final
{
public:
    // Throws when the library or any of the seven entry points cannot be found, so a test never
    // runs against a partial load.
    LoadedPlugIn()
        : handle (aaxhost::openLibrary (AAX_TEST_PLUGIN_PATH))
    {
        if (handle == nullptr)
            throw std::runtime_error (aaxhost::lastLoadError());

        find (startup, "ACFStartup");
        find (shutdown, "ACFShutdown");
        find (registerPlugin, "ACFRegisterPlugin");
        find (registerComponent, "ACFRegisterComponent");
        find (getClassFactory, "ACFGetClassFactory");
        find (canUnloadNow, "ACFCanUnloadNow");
        find (getSDKVersion, "ACFGetSDKVersion");
    }

    // Closes the handle opened in the constructor.
    ~LoadedPlugIn() { aaxhost::closeLibrary (handle); }

    ACFRESULT (*startup)
    (IACFUnknown*) = nullptr;
    ACFRESULT (*shutdown)
    (IACFUnknown*) = nullptr;
    ACFRESULT (*registerPlugin)
    (IACFUnknown*, IACFPluginDefinition**) = nullptr;
    ACFRESULT (*registerComponent)
    (IACFUnknown*, acfUInt32, IACFComponentDefinition**) = nullptr;
    ACFRESULT (*getClassFactory)
    (IACFUnknown*, const acfCLSID&, const acfIID&, void**) = nullptr;
    ACFRESULT (*canUnloadNow)
    () = nullptr;
    ACFRESULT (*getSDKVersion)
    (acfUInt64*) = nullptr;

    // Copying is removed because each copy would close the same handle in its destructor.
    LoadedPlugIn (const LoadedPlugIn&) = delete;
    LoadedPlugIn& operator= (const LoadedPlugIn&) = delete;

private:
    // Casts the looked-up symbol to the entry point's type and throws if the name is not exported.
    template <typename Fn>
    void find (Fn& fn, const char* name)
    {
        fn = reinterpret_cast<Fn> (aaxhost::findSymbol (handle, name));

        if (fn == nullptr)
            throw std::runtime_error (std::string ("missing entry point ") + name);
    }

    aaxhost::LibraryHandle handle;
};

class EntryPoints : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Shuts down before the ledger check so references held by the plug-in's host services are
        // returned first.
        plugIn.shutdown (nullptr);
        EXPECT_EQ (ledger.faults(), "");
    }

    /** Number of creation requests the host services have seen: each start-up
        that builds the wrapper asks for all three versions. */
    size_t servicesBuilt() { return host.factory().requests().size() / 3; }

    aaxhost::HostRefLedger ledger;
    aaxhost::HostUnknown host{ledger};
    aaxhost::HostServices services{ledger, {1, 2, 3}};
    // Declared last, so the library is unloaded before the host objects it may reference are
    // destroyed.
    LoadedPlugIn plugIn;
};
} // namespace

TEST_F (EntryPoints, StartupAndShutdownTransitions)
{
    services.installIn (host);

    // With no host there is nothing to build, and no creation requests are made.
    EXPECT_EQ (plugIn.startup (nullptr), ACF_OK); // nothing to shut down
    EXPECT_EQ (servicesBuilt(), 0u);

    // The first start-up with a host builds the services wrapper, making three creation requests.
    EXPECT_EQ (plugIn.startup (&host), ACF_OK);
    EXPECT_EQ (plugIn.startup (&host), ACF_OK); // keeps the first wrapper
    EXPECT_EQ (servicesBuilt(), 1u);
    EXPECT_GT (services.references(), 0);

    EXPECT_EQ (plugIn.startup (nullptr), ACF_OK); // acts as a shutdown
    EXPECT_EQ (services.references(), 0);

    // After the shutdown a new start-up builds again, bringing the total to two; repeated
    // shutdowns then succeed.
    EXPECT_EQ (plugIn.startup (&host), ACF_OK);
    EXPECT_EQ (servicesBuilt(), 2u);
    EXPECT_EQ (plugIn.shutdown (nullptr), ACF_OK);
    EXPECT_EQ (plugIn.shutdown (nullptr), ACF_OK);
    EXPECT_EQ (services.references(), 0);
}

TEST_F (EntryPoints, StartupThatThrowsIsReportedAndKeepsNoServices)
{
    services.installIn (host);
    // The factory query succeeds but hands back null, so building the services wrapper fails
    // during start-up.
    host.answerFactoryQueryWith (aaxhost::HostUnknown::FactoryAnswer::successWithNull);
    // Start-up turns that failure into this result instead of letting it escape the entry point.
    EXPECT_EQ (plugIn.startup (&host), static_cast<ACFRESULT> (0x8000FFFFu));

    host.answerFactoryQueryWith (aaxhost::HostUnknown::FactoryAnswer::factory);
    EXPECT_EQ (plugIn.startup (&host), ACF_OK); // nothing was kept: this start-up builds
    EXPECT_EQ (servicesBuilt(), 1u);
}

TEST_F (EntryPoints, RefusalsAndConstants)
{
    int marker = 0;

    // A non-null marker, so a null afterwards shows the call wrote its output.
    auto* definition = reinterpret_cast<IACFComponentDefinition*> (&marker);
    // No component is registered at index 0: success with a null definition.
    EXPECT_EQ (plugIn.registerComponent (&host, 0, &definition), ACF_OK);
    EXPECT_EQ (definition, nullptr);

    void* factory = &marker;
    // The binary offers no class factory and clears the output.
    EXPECT_EQ (plugIn.getClassFactory (&host, IID_IACFUnknown, IID_IACFUnknown, &factory), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ (factory, nullptr);

    acfUInt64 version = 0;
    EXPECT_EQ (plugIn.getSDKVersion (&version), ACF_OK);
    EXPECT_EQ (version, 0x0000020901345D68u);

    // A null out location is refused, never written through.
    const auto nullArgument = static_cast<ACFRESULT> (0x80000003u);
    EXPECT_EQ (plugIn.registerComponent (&host, 0, nullptr), nullArgument);
    EXPECT_EQ (plugIn.getClassFactory (&host, IID_IACFUnknown, IID_IACFUnknown, nullptr), nullArgument);
    EXPECT_EQ (plugIn.getSDKVersion (nullptr), nullArgument);
    EXPECT_EQ (plugIn.registerPlugin (&host, nullptr), nullArgument);

    // Nothing created yet, so the binary reports it cannot be unloaded right now as 0.
    EXPECT_EQ (plugIn.canUnloadNow(), 0);
}

TEST_F (EntryPoints, CanUnloadOnlyWhileNoObjectLives)
{
    services.installIn (host);
    ASSERT_EQ (plugIn.startup (&host), ACF_OK);
    aaxhost::HostRegistration registration (ledger, {});
    IACFPluginDefinition* definition = nullptr;
    // Registration goes through the host's registration objects; the definition and the feature
    // host's reference are given back right after.
    ASSERT_EQ (plugIn.registerPlugin (registration.unknown(), &definition), AAX_SUCCESS);
    definition->Release();
    registration.descriptionHost.feature.Release();

    // The effect factory the binary registered, called as the host calls it.
    ASSERT_EQ (registration.effectDescriptors.size(), 1u);
    using Create = AAX_IEffectParameters* (*) ();
    // Looks up the effect-creation proc the binary recorded in its one effect descriptor.
    const auto create = reinterpret_cast<Create> (registration.effectDescriptors[0].procs.at (kAAX_ProcPtrID_Create_EffectParameters));

    EXPECT_EQ (plugIn.canUnloadNow(), 0);
    // While any object the binary created is alive, it answers 1.
    auto* effect = create();
    EXPECT_EQ (plugIn.canUnloadNow(), 1);
    void* out = nullptr;
    ASSERT_EQ (effect->QueryInterface (IID_IAAXEffectParametersV1, &out), ACF_OK);
    // The created effect starts with no references, so one query and one release bring it to zero
    // and destroy it, and the answer goes back to 0.
    EXPECT_EQ (static_cast<AAX_IEffectParameters*> (out)->Release(), 0u);
    EXPECT_EQ (plugIn.canUnloadNow(), 0);
}
