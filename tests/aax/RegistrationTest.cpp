// Registration as a host performs it: the built plug-in binary is loaded with
// LoadLibrary (Windows) or dlopen, and ACFRegisterPlugin is called by name
// against hosts that differ in what they offer. The binary's effect description
// makes the framework's calls.

#include <gtest/gtest.h>

#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "HostRegistration.h"
#include "HostServices.h"
#include "PlugInLibrary.h"

namespace
{
using aaxhost::HostRegistration;

/** The plug-in binary, loaded for one test and unloaded after it. */
class PluginBinary final
{
public:
    // AAX_TEST_PLUGIN_PATH is a macro naming the binary. A failed load leaves handle null, which
    // start() reports together with lastLoadError.
    PluginBinary()
        : handle (aaxhost::openLibrary (AAX_TEST_PLUGIN_PATH))
    {
    }

    ~PluginBinary()
    {
        if (handle != nullptr)
            aaxhost::closeLibrary (handle);
    }

    template <typename Function>
    Function* entry (const char* name) const
    {
        // The symbol is looked up and cast to the function type the caller names, so that type
        // must match the export.
        return reinterpret_cast<Function*> (aaxhost::findSymbol (handle, name));
    }

    ACFRESULT startup (IACFUnknown* host) const { return entry<ACFRESULT (IACFUnknown*)> ("ACFStartup") (host); }
    // Shutdown is called with a null host.
    ACFRESULT shutdown() const { return entry<ACFRESULT (IACFUnknown*)> ("ACFShutdown") (nullptr); }
    ACFRESULT registerPlugin (IACFUnknown* host, IACFPluginDefinition** out) const
    {
        return entry<ACFRESULT (IACFUnknown*, IACFPluginDefinition**)> ("ACFRegisterPlugin") (host, out);
    }

    aaxhost::LibraryHandle handle;
};

/** A registering host with diagnostics, the binary started on it. Every host
    object must have its references back when the test ends. */
class Registration : public ::testing::Test
{
protected:
    // Makes a fresh registering host, installs the diagnostic services in it and starts the binary
    // on it. The binary must already have loaded.
    void start (HostRegistration::Options options = {})
    {
        host = std::make_unique<HostRegistration> (ledger, std::move (options));
        services.installIn (host->host);
        ASSERT_NE (binary.handle, nullptr) << aaxhost::lastLoadError();
        ASSERT_EQ (binary.startup (host->unknown()), ACF_OK);
    }

    // Only a test that still holds a host shuts the binary down and checks the ledger. The refusal
    // loop resets host itself, so its teardown does nothing here.
    void TearDown() override
    {
        if (host != nullptr)
        {
            EXPECT_EQ (binary.shutdown(), ACF_OK);
            EXPECT_EQ (ledger.faults(), "");
        }
    }

    std::vector<std::string> traces() const
    {
        std::vector<std::string> lines;

        // Each trace becomes "priority text", the form the expectations below compare against.
        for (const auto& t : services.traces())
            lines.push_back (std::to_string (t.priority) + " " + t.text);

        return lines;
    }

    // Declared before services and host, so it is constructed first and destroyed after both.
    aaxhost::HostRefLedger ledger;
    aaxhost::HostServices services{ledger, {1, 2, 3}};
    std::unique_ptr<HostRegistration> host;
    PluginBinary binary;
};

// The calls the binary is expected to make, in order, on the effect descriptor and on the
// collection.
const std::vector<std::string> describedEffect{
    "AddName Quorlithar", "AddCategory 66", "AddProcPtr 1 1", "AddProcPtr 1 0", "AddComponent 1", "AddComponent 1"};

const std::vector<std::string> namedEffect{
    "AddEffect com.qelvox.quorlithar 1", "SetManufacturerName Qelvox", "AddPackageName Quorlithar",
    "AddPackageName Quorlithar", "SetPackageVersion 66048"};

TEST_F (Registration, DescribesTheEffectAndHandsBackThePluginDefinition)
{
    start();
    IACFPluginDefinition* definition = nullptr;

    EXPECT_EQ (binary.registerPlugin (host->unknown(), &definition), AAX_SUCCESS);

    // The definition handed back is the host's own object.
    EXPECT_EQ (definition, static_cast<IACFPluginDefinition*> (&host->pluginDefinition));
    EXPECT_EQ (host->collection.calls(), namedEffect);
    ASSERT_EQ (host->effectDescriptors.size(), 1u);
    EXPECT_EQ (host->effectDescriptors[0].calls(), describedEffect);
    ASSERT_EQ (host->componentDescriptors.size(), 2u);
    EXPECT_EQ (host->componentDescriptors[1].lastCall(), "AddProcessProc_Native 1 1 0 0");
    EXPECT_EQ (host->propertyMaps[0].values.at (AAX_eProperty_InputStemFormat), AAX_eStemFormat_Mono);
    EXPECT_EQ (host->propertyMaps[1].values.at (AAX_eProperty_OutputStemFormat), AAX_eStemFormat_Stereo);
    // Exactly one feature query is expected, and it asks for the stem-format client feature.
    ASSERT_EQ (host->descriptionHost.requested.size(), 1u);
    EXPECT_TRUE (host->descriptionHost.requested[0] == AAXATTR_ClientFeature_StemFormat);
    EXPECT_TRUE (traces().empty());

    // Everything made for the registration is given back, what it owns before
    // its owner; the plug-in definition now belongs to the caller, and the
    // feature object keeps the reference the host handed out with it.
    const std::vector<std::string> releaseOrder{"property map 1", "component descriptor 1", "property map 2",
                                                "component descriptor 2", "effect descriptor", "collection"};
    EXPECT_EQ (host->releases.order(), releaseOrder);
    EXPECT_EQ (host->pluginDefinition.references(), 1);
    EXPECT_EQ (host->descriptionHost.feature.references(), 1);
    // Dropping the two remaining references here lets TearDown find no faults.
    definition->Release();
    host->descriptionHost.feature.Release();
}

TEST_F (Registration, AHostWithoutADescriptionHostStillGetsTheEffect)
{
    HostRegistration::Options options;
    options.describesItself = false;
    start (options);
    IACFPluginDefinition* definition = nullptr;

    EXPECT_EQ (binary.registerPlugin (host->unknown(), &definition), AAX_SUCCESS);

    EXPECT_TRUE (host->descriptionHost.requested.empty());
    EXPECT_EQ (host->collection.calls(), namedEffect);
    EXPECT_EQ (host->effectDescriptors.at (0).calls(), describedEffect);
    definition->Release();
}

TEST_F (Registration, RefusedDescriptorOrDefinitionEndsWithNullObject)
{
    // When the effect descriptor is refused, the out pointer keeps its marker value and the
    // collection sees no calls. When only the definition is refused, the effect has already been
    // added and the pointer is set to null.
    for (const bool descriptor : {false, true})
    {
        SCOPED_TRACE (descriptor ? "definition refused" : "descriptor refused");
        HostRegistration::Options options;
        options.makesEffectDescriptors = descriptor;
        options.answersPluginDefinition = false;
        start (options);
        // A non-null marker that is never dereferenced, used only to see whether the out parameter
        // was written.
        auto* const untouched = reinterpret_cast<IACFPluginDefinition*> (0x1234);
        IACFPluginDefinition* definition = untouched;

        EXPECT_EQ (binary.registerPlugin (host->unknown(), &definition), AAX_ERROR_NULL_OBJECT);

        const std::vector<std::string> expectedTraces{
            "67108864 AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)",
            "134217728 AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"};
        const auto lines = traces();
        ASSERT_GE (lines.size(), 2u);
        EXPECT_EQ (std::vector<std::string> (lines.end() - 2, lines.end()), expectedTraces);

        if (descriptor)
        {
            EXPECT_EQ (definition, nullptr);
            EXPECT_EQ (host->collection.calls(), namedEffect);
        }
        else
        {
            EXPECT_EQ (definition, untouched);
            EXPECT_TRUE (host->collection.calls().empty());
        }

        // Each round cleans up after itself and resets host, so the next start() begins fresh.
        host->descriptionHost.feature.Release();
        EXPECT_EQ (binary.shutdown(), ACF_OK);
        EXPECT_EQ (ledger.faults(), "");
        host.reset();
    }
}

TEST_F (Registration, ANullComponentFactoryIsAnUnknownException)
{
    start();
    host->host.answerFactoryQueryWith (aaxhost::HostUnknown::FactoryAnswer::successWithNull);
    IACFPluginDefinition* definition = nullptr;

    // A factory query answered with success but no object ends registration with
    // AAX_ERROR_UNKNOWN_EXCEPTION and an unknown-exception trace, before any collection call is
    // made.
    EXPECT_EQ (binary.registerPlugin (host->unknown(), &definition), AAX_ERROR_UNKNOWN_EXCEPTION);

    EXPECT_EQ (traces().back(), "134217728 AAXRegisterPlugin exception caught: unknown");
    EXPECT_TRUE (host->collection.calls().empty());
}

} // namespace
