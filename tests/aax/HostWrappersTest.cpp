// Version-availability matrices of the wrappers used while the plug-in runs and
// of the registration wrappers: each operation against hosts that offer or lack
// the version it needs.

#include "VersionMatrix.h"

#include "AAX_Errors.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VHostProcessorDelegate.h"
#include "AAX_VPageTable.h"
#include "AAX_VPrivateDataAccess.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"
#include "HostController.h"
#include "HostPageTable.h"
#include "HostPrivateDataAccess.h"
#include "HostProcessorDelegate.h"
#include "HostRegistration.h"
#include "HostTransport.h"
#include "HostViewContainer.h"

namespace
{
using aaxhost::HostRefLedger;

// Rows tied to version 1 expect AAX_ERROR_NULL_OBJECT when the host lacks that version, and those
// tied to versions 2 to 6 expect AAX_ERROR_UNIMPLEMENTED; the 6 passed below is the highest
// version any row names.
TEST (TransportWrapper, EachOperationNeedsItsVersion)
{
    // The out values are statics so that the captureless row lambdas can name them without
    // capturing anything; the rows compare only the returned results.
    static double tempo;
    static int32_t a, b;
    static bool flag;
    static int64_t x, y;
    static uint32_t ticks;
    static AAX_EFrameRate rate;
    static AAX_EFeetFramesRate feetRate;
    using T = AAX_VTransport;
    // Each row gives a label spelling the operation and its arguments, the version the row ties it
    // to, the result expected without that version, and the call itself.
    const std::vector<VersionRow<T>> rows{
        {"GetCurrentTempo", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetCurrentTempo (&tempo); }},
        {"GetCurrentMeter", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetCurrentMeter (&a, &b); }},
        {"IsTransportPlaying", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.IsTransportPlaying (&flag); }},
        {"GetCurrentTickPosition", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetCurrentTickPosition (&x); }},
        {"GetCurrentLoopPosition", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetCurrentLoopPosition (&flag, &x, &y); }},
        {"GetCurrentNativeSampleLocation", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetCurrentNativeSampleLocation (&x); }},
        {"GetCustomTickPosition 5", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetCustomTickPosition (&x, 5); }},
        {"GetBarBeatPosition 5", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetBarBeatPosition (&a, &b, &x, 5); }},
        {"GetTicksPerQuarter", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetTicksPerQuarter (&ticks); }},
        {"GetCurrentTicksPerBeat", 1, AAX_ERROR_NULL_OBJECT, [] (T& t)
         { return t.GetCurrentTicksPerBeat (&ticks); }},
        {"GetTimelineSelectionStartPosition", 2, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.GetTimelineSelectionStartPosition (&x); }},
        {"GetTimeCodeInfo", 2, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.GetTimeCodeInfo (&rate, &a); }},
        {"GetFeetFramesInfo", 2, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.GetFeetFramesInfo (&feetRate, &x); }},
        {"IsMetronomeEnabled", 2, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.IsMetronomeEnabled (&a); }},
        {"GetHDTimeCodeInfo", 3, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.GetHDTimeCodeInfo (&rate, &x); }},
        {"RequestTransportStart", 6, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.RequestTransportStart(); }},
        {"RequestTransportStop", 6, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.RequestTransportStop(); }},
        {"GetTimelineSelectionEndPosition", 4, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.GetTimelineSelectionEndPosition (&x); }},
        {"GetKeySignature 5", 5, AAX_ERROR_UNIMPLEMENTED, [] (T& t)
         { return t.GetKeySignature (5, &ticks); }},
    };

    // The transport is queried from the host controller, which passes the query on.
    expectEachOperationNeedsItsVersion (rows, 6, VersionsReached::directly, [] (HostRefLedger& ledger, const std::vector<int>& versions, const auto& check)
                                        {
        // The transport is built with only the versions under test, while the controller offers
        // version 1 and attaches the transport under every transport version.
        aaxhost::HostTransport transport (ledger, versions);
        aaxhost::HostController controller (ledger, {1});
        controller.attach (*transport.unknown(), aaxhost::HostTransport::allVersions());
        // The wrapper is built from the controller's unknown, not the transport's, so each query
        // goes through the controller first.
        AAX_VTransport wrapper (controller.unknown());
        check (wrapper, transport); });
}

TEST (TransportWrapper, AMissingVersionClearsEveryOutValue)
{
    // A wrapper made on nullptr has no host to reach.
    AAX_VTransport none (nullptr);
    // The out values start as true, 5 and 5, so the checks below show that the failing call writes
    // false, 0 and 0 over them rather than leaving them as they were.
    bool looping = true;
    int64_t start = 5, end = 5;
    EXPECT_EQ (none.GetCurrentLoopPosition (&looping, &start, &end), AAX_ERROR_NULL_OBJECT);
    EXPECT_FALSE (looping);
    EXPECT_EQ (start, 0);
    EXPECT_EQ (end, 0);
}

TEST (ViewContainerWrapper, EachOperationNeedsItsVersion)
{
    // The 10 by 20 size matches the "10 20" in the SetViewSize label.
    static AAX_Point size{10.0f, 20.0f};
    static uint32_t modifiers;
    // Two identifiers, matching the count of 2 in each multiple-parameter row.
    static const AAX_CParamID ids[]{"a", "b"};
    using V = AAX_VViewContainer;
    // GetType and GetPtr return no AAX_Result, so their rows turn the value into one: GetType is
    // cast, and GetPtr maps a non-null pointer to 4242 and null to 0, its fallback. SetViewSize is
    // the only row here whose expected result without its version is AAX_SUCCESS.
    const std::vector<VersionRow<V>> rows{
        {"GetType", 1, 0, [] (V& v)
         { return static_cast<AAX_Result> (v.GetType()); }},
        {"GetPtr", 1, 0, [] (V& v)
         { return v.GetPtr() != nullptr ? 4242 : 0; }},
        {"GetModifiers", 1, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.GetModifiers (&modifiers); }},
        {"SetViewSize 10 20", 1, AAX_SUCCESS, [] (V& v)
         { return v.SetViewSize (size); }},
        {"HandleParameterMouseDown gain 1", 1, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.HandleParameterMouseDown ("gain", 1); }},
        {"HandleParameterMouseDrag gain 1", 1, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.HandleParameterMouseDrag ("gain", 1); }},
        {"HandleParameterMouseUp gain 1", 1, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.HandleParameterMouseUp ("gain", 1); }},
        {"HandleParameterMouseEnter gain 1", 3, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.HandleParameterMouseEnter ("gain", 1); }},
        {"HandleParameterMouseExit gain 1", 3, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.HandleParameterMouseExit ("gain", 1); }},
        {"HandleMultipleParametersMouseDown 2 1", 2, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.HandleMultipleParametersMouseDown (ids, 2, 1); }},
        {"HandleMultipleParametersMouseDrag 2 1", 2, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.HandleMultipleParametersMouseDrag (ids, 2, 1); }},
        {"HandleMultipleParametersMouseUp 2 1", 2, AAX_ERROR_UNIMPLEMENTED, [] (V& v)
         { return v.HandleMultipleParametersMouseUp (ids, 2, 1); }},
    };

    // The highest version is 3, which is needed only by the mouse enter and exit rows.
    expectEachOperationNeedsItsVersion (rows, 3, VersionsReached::directly, [] (HostRefLedger& ledger, const std::vector<int>& versions, const auto& check)
                                        {
        // The container is built with only the versions under test and handed to the wrapper as a
        // raw pointer.
        aaxhost::HostViewContainer container (ledger, versions);
        {
            // The inner scope destroys the wrapper before the reference count is read, so the
            // count already reflects anything its destructor gives back.
            AAX_VViewContainer wrapper (&container);
            check (wrapper, container);
        }
        // The host owns the container: the wrapper gives back none of the references its queries took.
        EXPECT_EQ (container.references(), static_cast<int> (versions.size()));

        // The test then drops those references itself, one per offered version, so the container
        // holds none of them when it is destroyed.
        for (size_t i = 0; i < versions.size(); ++i)
            container.Release(); });
}

// Every row expects AAX_ERROR_UNIMPLEMENTED when its version is missing: version 1 covers the page
// and mapping operations, and version 2 covers the name-variation ones.
TEST (PageTableWrapper, EachOperationNeedsItsVersion)
{
    static AAX_CBoolean flag;
    static int32_t number;
    using P = AAX_VPageTable;
    // Null out pointers are passed where the host would write an identifier or a name, since each
    // row compares only the result.
    const std::vector<VersionRow<P>> rows{
        {"Clear", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.Clear(); }},
        {"Empty", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.Empty (&flag); }},
        {"GetNumPages", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.GetNumPages (&number); }},
        {"InsertPage 2", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.InsertPage (2); }},
        {"RemovePage 2", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.RemovePage (2); }},
        {"GetNumMappedParameterIDs 2", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.GetNumMappedParameterIDs (2, &number); }},
        {"ClearMappedParameter 2 3", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.ClearMappedParameter (2, 3); }},
        {"GetMappedParameterID 2 3", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.GetMappedParameterID (2, 3, nullptr); }},
        {"MapParameterID gain 2 3", 1, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.MapParameterID ("gain", 2, 3); }},
        {"GetNumParametersWithNameVariations", 2, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.GetNumParametersWithNameVariations (&number); }},
        {"GetNameVariationParameterIDAtIndex 2", 2, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.GetNameVariationParameterIDAtIndex (2, nullptr); }},
        {"GetNumNameVariationsForParameter gain", 2, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.GetNumNameVariationsForParameter ("gain", &number); }},
        {"GetParameterNameVariationAtIndex gain 2", 2, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.GetParameterNameVariationAtIndex ("gain", 2, nullptr, &number); }},
        {"GetParameterNameVariationOfLength gain 4", 2, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.GetParameterNameVariationOfLength ("gain", 4, nullptr); }},
        {"ClearParameterNameVariations", 2, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.ClearParameterNameVariations(); }},
        {"ClearNameVariationsForParameter gain", 2, AAX_ERROR_UNIMPLEMENTED, [] (P& p)
         { return p.ClearNameVariationsForParameter ("gain"); }},
    };

    expectEachOperationNeedsItsVersion (rows, 2, VersionsReached::directly, [] (HostRefLedger& ledger, const std::vector<int>& versions, const auto& check)
                                        {
        aaxhost::HostPageTable table (ledger, versions);
        AAX_VPageTable wrapper (&table);
        check (wrapper, table); });
}

// Both port operations are tied to version 1 and expect AAX_ERROR_NULL_OBJECT without it.
TEST (PrivateDataAccessWrapper, EachOperationNeedsVersionOne)
{
    // The 8-byte buffer matches the size of 8 that both calls pass.
    static char buffer[8];
    using P = AAX_VPrivateDataAccess;
    const std::vector<VersionRow<P>> rows{
        {"ReadPortDirect 4 2 8", 1, AAX_ERROR_NULL_OBJECT, [] (P& p)
         { return p.ReadPortDirect (4, 2, 8, buffer); }},
        {"WritePortDirect 4 2 8", 1, AAX_ERROR_NULL_OBJECT, [] (P& p)
         { return p.WritePortDirect (4, 2, 8, buffer); }},
    };

    expectEachOperationNeedsItsVersion (rows, 1, VersionsReached::directly, [] (HostRefLedger& ledger, const std::vector<int>& versions, const auto& check)
                                        {
        aaxhost::HostPrivateDataAccess access (ledger, versions);
        AAX_VPrivateDataAccess wrapper (&access);
        check (wrapper, access); });
}

// The newest version the host answers serves the older operations too.
TEST (HostProcessorDelegateWrapper, NewestVersionFillsTheOlderOnes)
{
    // One case per offer: the versions the host answers, and which of the four operations are
    // expected to reach it.
    struct Case
    {
        std::vector<int> offered;
        std::vector<bool> reaches; // GetAudio, GetSideChainInputNum, ForceAnalyze, ForceGenerate
    };

    // Trace: offering only 2 reaches the first three operations but not ForceGenerate, so
    // ForceGenerate needs 3; offering 1, 2 and 3 together behaves like offering 3 alone, and
    // offering none reaches nothing.
    const Case cases[]{
        {{3}, {true, true, true, true}},
        {{2}, {true, true, true, false}},
        {{1}, {true, true, false, false}},
        {{1, 2, 3}, {true, true, true, true}},
        {{}, {false, false, false, false}},
    };

    for (const auto& c : cases)
    {
        // A fresh ledger per case keeps one case's reference faults out of the next.
        HostRefLedger ledger;
        {
            // The inner scope ends the delegate and the host before the ledger is read, so the
            // references they held are settled by then.
            aaxhost::HostProcessorDelegate host (ledger, c.offered);
            AAX_VHostProcessorDelegate delegate (&host);
            int32_t samples = 0;

            // Each operation has its own fallback when it cannot reach the host: GetAudio gives
            // AAX_ERROR_NULL_OBJECT, GetSideChainInputNum gives 0, and both Force calls give
            // AAX_ERROR_UNIMPLEMENTED; when reached, each returns the host's answer.
            EXPECT_EQ (delegate.GetAudio (nullptr, 2, 7, &samples), c.reaches[0] ? host.answer : AAX_ERROR_NULL_OBJECT);
            EXPECT_EQ (delegate.GetSideChainInputNum(), c.reaches[1] ? host.answer : 0);
            EXPECT_EQ (delegate.ForceAnalyze(), c.reaches[2] ? host.answer : AAX_ERROR_UNIMPLEMENTED);
            EXPECT_EQ (delegate.ForceGenerate(), c.reaches[3] ? host.answer : AAX_ERROR_UNIMPLEMENTED);
        }
        // An empty string means the ledger recorded no faults for this case.
        EXPECT_EQ (ledger.faults(), "");
    }
}

// Builds registration options offering the same version list for both effect and component
// descriptors; the list is copied through an iterator range, so the options' container need not be
// a vector of int.
aaxhost::HostRegistration::Options descriptorsWith (const std::vector<int>& versions)
{
    aaxhost::HostRegistration::Options options;
    options.effectDescriptorVersions = {versions.begin(), versions.end()};
    options.componentDescriptorVersions = options.effectDescriptorVersions;
    return options;
}

// AddControlMIDINode is tied to version 2 and expects AAX_ERROR_UNIMPLEMENTED without it; every
// other row is tied to version 1 and expects AAX_ERROR_NULL_OBJECT.
TEST (EffectDescriptorWrapper, EachOperationNeedsItsVersion)
{
    using E = AAX_VEffectDescriptor;
    // The one- and two-argument AddCategory rows carry the same label; AddProcPtr is given the
    // wrapper's own address only as some non-null pointer.
    const std::vector<VersionRow<E>> rows{
        {"AddComponent 0", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.AddComponent (nullptr); }},
        {"AddName Quorlithar", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.AddName ("Quorlithar"); }},
        {"AddCategory 66", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.AddCategory (66); }},
        {"AddCategory 66", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.AddCategory (66, "bypass"); }},
        {"AddCategoryBypassParameter 66 bypass", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.AddCategoryBypassParameter (66, "bypass"); }},
        {"AddProcPtr 1 1", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.AddProcPtr (reinterpret_cast<void*> (&e), 1); }},
        {"SetProperties 0", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.SetProperties (nullptr); }},
        {"AddResourceInfo 2 pages", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.AddResourceInfo (AAX_eResourceType_PageTableDir, "pages"); }},
        {"AddMeterDescription 7 In 0", 1, AAX_ERROR_NULL_OBJECT, [] (E& e)
         { return e.AddMeterDescription (7, "In", nullptr); }},
        {"AddControlMIDINode 7 0 Ctl 15", 2, AAX_ERROR_UNIMPLEMENTED, [] (E& e)
         { return e.AddControlMIDINode (7, AAX_eMIDINodeType_LocalInput, "Ctl", 15); }},
    };

    // The check runs against the first effect descriptor the registration host made; at() throws
    // if it made none.
    expectEachOperationNeedsItsVersion (rows, 2, VersionsReached::throughVersionOne, [] (HostRefLedger& ledger, const std::vector<int>& versions, const auto& check)
                                        {
        // descriptorsWith sets both descriptor version lists to the versions under test.
        aaxhost::HostRegistration host (ledger, descriptorsWith (versions));
        AAX_VEffectDescriptor wrapper (host.unknown());
        check (wrapper, host.effectDescriptors.at (0)); });
}

// AddTemporaryData needs version 2 and AddProcessProc needs version 3, but only AddTemporaryData
// expects AAX_ERROR_UNIMPLEMENTED; AddProcessProc expects AAX_ERROR_NULL_OBJECT, like every
// version-1 row.
TEST (ComponentDescriptorWrapper, EachOperationNeedsItsVersion)
{
    // Two meter identifiers, matching the count of 2 in the AddMeters row.
    static const AAX_CTypeID meters[]{1, 2};
    using C = AAX_VComponentDescriptor;
    const std::vector<VersionRow<C>> rows{
        {"Clear", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.Clear(); }},
        {"AddAudioIn 0", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddAudioIn (0); }},
        {"AddAudioOut 1", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddAudioOut (1); }},
        {"AddAudioBufferLength 2", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddAudioBufferLength (2); }},
        {"AddSampleRate 3", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddSampleRate (3); }},
        {"AddClock 3", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddClock (3); }},
        {"AddSideChainIn 3", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddSideChainIn (3); }},
        {"AddDataInPort 3 4 1", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddDataInPort (3, 4, AAX_eDataInPortType_Buffered); }},
        {"AddAuxOutputStem 0 65538 Aux", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddAuxOutputStem (0, AAX_eStemFormat_Stereo, "Aux"); }},
        {"AddPrivateData 4 64 0", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddPrivateData (4, 64, 0); }},
        {"AddTemporaryData 4 64", 2, AAX_ERROR_UNIMPLEMENTED, [] (C& c)
         { return c.AddTemporaryData (4, 64); }},
        {"AddDMAInstance 4 1", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddDMAInstance (4, 1); }},
        {"AddMeters 4 2", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddMeters (4, meters, 2); }},
        {"AddMIDINode 4 0 In 65535", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddMIDINode (4, AAX_eMIDINodeType_LocalInput, "In", 0xffff); }},
        {"AddReservedField 4 1", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddReservedField (4, 1); }},
        {"AddProcessProc_Native 0 0 0 0", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddProcessProc_Native (AAX_CProcessProc{}, nullptr, nullptr, nullptr, nullptr); }},
        {"AddProcessProc_TI dsp.dll run 0 (null) (null)", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddProcessProc_TI ("dsp.dll", "run", nullptr, nullptr, nullptr, nullptr); }},
        {"AddProcessProc 0 2", 3, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddProcessProc (nullptr, nullptr, 2); }},
    };

    // The check runs against the first component descriptor the registration host made.
    expectEachOperationNeedsItsVersion (rows, 3, VersionsReached::throughVersionOne, [] (HostRefLedger& ledger, const std::vector<int>& versions, const auto& check)
                                        {
        aaxhost::HostRegistration host (ledger, descriptorsWith (versions));
        AAX_VComponentDescriptor wrapper (host.unknown());
        check (wrapper, host.componentDescriptors.at (0)); });
}

TEST (CollectionWrapper, EachOperationNeedsTheCollection)
{
    using C = AAX_VCollection;
    // Every row is tied to version 1 and expects AAX_ERROR_NULL_OBJECT; the AddEffect row takes
    // its descriptor from the same wrapper's NewDescriptor, so it needs no descriptor made outside
    // the wrapper.
    const std::vector<VersionRow<C>> rows{
        {"SetManufacturerName Qelvox", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.SetManufacturerName ("Qelvox"); }},
        {"AddPackageName Quorlithar", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddPackageName ("Quorlithar"); }},
        {"SetPackageVersion 66048", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.SetPackageVersion (0x10200); }},
        {"SetProperties 0", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.SetProperties (nullptr); }},
        {"AddEffect fx 1", 1, AAX_ERROR_NULL_OBJECT, [] (C& c)
         { return c.AddEffect ("fx", c.NewDescriptor()); }},
    };

    expectEachOperationNeedsItsVersion (rows, 1, VersionsReached::directly, [] (HostRefLedger& ledger, const std::vector<int>& versions, const auto& check)
                                        {
        // The registration host is built with default options; only the collection's presence
        // varies.
        aaxhost::HostRegistration host (ledger, {});

        // With no versions offered, a factory entry for the collection identifier is installed
        // that answers ACF_E_NOINTERFACE to every request and never touches the out pointer, so
        // the wrapper finds no collection.
        if (versions.empty())
            host.host.factory().install (AAXCompID_AAXCollection, [] (const acfIID&, void**) { return ACF_E_NOINTERFACE; });

        AAX_VCollection wrapper (host.unknown());
        // The check is made against the host's collection object.
        check (wrapper, host.collection); });
}

TEST (CollectionWrapper, HostVersionAttribute)
{
    HostRefLedger ledger;
    aaxhost::HostRegistration host (ledger, {});
    AAX_VCollection collection (host.unknown());
    uint32_t version = 0;

    // A null out pointer fails even though this host describes itself and has a version to give.
    EXPECT_EQ (collection.GetHostVersion (nullptr), AAX_ERROR_NULL_ARGUMENT);
    EXPECT_EQ (collection.GetHostVersion (&version), AAX_SUCCESS);
    EXPECT_EQ (version, host.hostDefinition.version);

    // Claiming the version field is 8 bytes wide, against the four bytes of the uint32_t out
    // value, makes the same query fail with AAX_ERROR_INVALID_ARGUMENT.
    host.hostDefinition.versionSize = 8;
    EXPECT_EQ (collection.GetHostVersion (&version), AAX_ERROR_INVALID_ARGUMENT);

    // A second host that does not describe itself leaves the collection without a host
    // description, so GetHostVersion fails with AAX_ERROR_NULL_OBJECT and DescriptionHost returns
    // nullptr.
    aaxhost::HostRegistration::Options silent;
    silent.describesItself = false;
    aaxhost::HostRegistration undescribed (ledger, silent);
    AAX_VCollection withoutDefinition (undescribed.unknown());
    EXPECT_EQ (withoutDefinition.GetHostVersion (&version), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ (withoutDefinition.DescriptionHost(), nullptr);
}

} // namespace
