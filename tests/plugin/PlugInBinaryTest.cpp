#include <gtest/gtest.h>

#include "AAX_Properties.h"
#include "HostRegistration.h"
#include "HostServices.h"
#include "PlugInLibrary.h"

namespace
{
/** A registering host with diagnostics and the plug-in binary loaded by path;
    every host object must have its references back when the test ends. */
class PlugInBinary : public ::testing::Test
{
protected:
    PlugInBinary() { services.installIn (host.host); }

    ~PlugInBinary() override
    {
        if (handle != nullptr)
            aaxhost::closeLibrary (handle);
    }

    template <typename Function>
    Function* entry (const char* name) const
    {
        return reinterpret_cast<Function*> (aaxhost::findSymbol (handle, name));
    }

    aaxhost::HostRefLedger ledger;
    aaxhost::HostServices services{ledger, {1, 2, 3}};
    aaxhost::HostRegistration host{ledger, {}};
    aaxhost::LibraryHandle handle = aaxhost::openLibrary (QUOR_PLUGIN_PATH);
};
} // namespace

TEST_F (PlugInBinary, RegistersOneMonoAndOneStereoComponentAndShutsDownClean)
{
    ASSERT_NE (handle, nullptr) << aaxhost::lastLoadError();
    ASSERT_EQ (entry<ACFRESULT (IACFUnknown*)> ("ACFStartup") (host.unknown()), ACF_OK);

    IACFPluginDefinition* definition = nullptr;
    EXPECT_EQ ((entry<ACFRESULT (IACFUnknown*, IACFPluginDefinition**)> ("ACFRegisterPlugin") (host.unknown(), &definition)), ACF_OK);

    const auto collectionCalls = host.collection.calls();
    ASSERT_FALSE (collectionCalls.empty());
    EXPECT_EQ (collectionCalls.front().rfind ("AddEffect", 0), 0u);
    ASSERT_EQ (host.componentDescriptors.size(), 2u);
    ASSERT_EQ (host.propertyMaps.size(), 2u);

    const int32_t stems[] = {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo};

    for (size_t i = 0; i < 2; ++i)
    {
        const auto& values = host.propertyMaps[i].values;
        EXPECT_EQ (values.at (AAX_eProperty_ManufacturerID), 0x514c5658);
        EXPECT_EQ (values.at (AAX_eProperty_ProductID), 0x51555232);
        EXPECT_EQ (values.at (AAX_eProperty_InputStemFormat), stems[i]);
        EXPECT_EQ (values.at (AAX_eProperty_OutputStemFormat), stems[i]);
    }

    // The definition now belongs to the caller; the feature object keeps the
    // reference the host handed out with it.
    EXPECT_EQ (host.releases.order().back(), "collection");
    definition->Release();
    host.descriptionHost.feature.Release();
    EXPECT_EQ (entry<ACFRESULT (IACFUnknown*)> ("ACFShutdown") (nullptr), ACF_OK);
    EXPECT_EQ (ledger.faults(), "");
}
