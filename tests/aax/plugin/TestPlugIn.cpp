// A plug-in binary built the way the framework's adaptor builds one: the library's
// entry points plus the effect description. The description here makes the same
// calls, in the same order, as the framework's GetEffectDescriptions does for a
// mono and stereo effect with an editor.

#include <AAX_Exports.cpp>

#include <memory>

#include "AAX_CEffectParameters.h"
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IDescriptionHost.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IFeatureInfo.h"
#include "AAX_IPropertyMap.h"
#include "AAX_UIDs.h"

namespace TestPlugIn
{
struct Context
{
    float** inputChannels;
    float** outputChannels;
};

// The process callback does nothing and the GUI creator returns null. Only the effect parameters
// object is really created.
void AAX_CALLBACK process (Context* const[], const void* const) {}
void* AAX_CALLBACK createObject() { return nullptr; }
AAX_IEffectParameters* AAX_CALLBACK createEffectParameters() { return new AAX_CEffectParameters(); }

// Port IDs count up in call order. Port 7 is added after the property map is filled and right
// before AddProcessProc_Native, which takes that map.
void describeComponent (AAX_IComponentDescriptor& component, AAX_EStemFormat format, int32_t plugInID)
{
    component.AddAudioIn (0);
    component.AddAudioOut (1);
    component.AddAudioBufferLength (2);
    component.AddDataInPort (3, sizeof (int32_t));
    component.AddPrivateData (4, 64);
    component.AddPrivateData (5, sizeof (int32_t));
    component.AddPrivateData (6, sizeof (uintptr_t));

    // The component descriptor owns the map it returns, so nothing here deletes it.
    auto* properties = component.NewPropertyMap();
    properties->AddProperty (AAX_eProperty_ManufacturerID, 'QLVX');
    properties->AddProperty (AAX_eProperty_ProductID, 'QUR2');
    properties->AddProperty (AAX_eProperty_CanBypass, true);
    properties->AddProperty (AAX_eProperty_InputStemFormat, format);
    properties->AddProperty (AAX_eProperty_OutputStemFormat, format);
    properties->AddProperty (AAX_eProperty_UsesClientGUI, false);
    // The AudioSuite ID is the Native ID plus one. Because describeEffect steps plugInID by 2 per
    // format, mono gets base and base+1 and stereo gets base+2 and base+3.
    properties->AddProperty (AAX_eProperty_PlugInID_Native, plugInID);
    properties->AddProperty (AAX_eProperty_PlugInID_AudioSuite, plugInID + 1);
    properties->AddProperty (AAX_eProperty_Constraint_MultiMonoSupport, true);
    properties->AddProperty (AAX_eProperty_ObservesTransportState, true);
    component.AddPrivateData (7, sizeof (uintptr_t));
    component.AddProcessProc_Native (process, properties);
}

void describeEffect (AAX_IEffectDescriptor& descriptor)
{
    descriptor.AddName ("Quorlithar");
    descriptor.AddCategory (0x42);
    // The two procedures are passed as untyped pointers, and their ID tells the host which kind
    // each one is.
    descriptor.AddProcPtr (reinterpret_cast<void*> (&createObject), kAAX_ProcPtrID_Create_EffectGUI);
    descriptor.AddProcPtr (reinterpret_cast<void*> (&createEffectParameters), kAAX_ProcPtrID_Create_EffectParameters);

    int32_t plugInID = 'jcaa';

    for (const auto format : {AAX_eStemFormat_Mono, AAX_eStemFormat_Stereo})
    {
        // When no component descriptor is returned, that format is skipped but plugInID still
        // advances, so the stereo IDs stay the same.
        if (auto* component = descriptor.NewComponentDescriptor())
        {
            describeComponent (*component, format, plugInID);
            descriptor.AddComponent (component);
        }

        plugInID += 2;
    }
}
} // namespace TestPlugIn

AAX_Result GetEffectDescriptions (AAX_ICollection* collection)
{
    // The unique_ptr owns the feature info and deletes it on return. It is only acquired and held,
    // never read.
    std::unique_ptr<const AAX_IFeatureInfo> stemFormatFeatureInfo;

    // The description host may be absent, in which case no feature is requested.
    if (const auto* hostDescription = collection->DescriptionHost())
        stemFormatFeatureInfo.reset (hostDescription->AcquireFeatureProperties (AAXATTR_ClientFeature_StemFormat));

    // Without a descriptor nothing is described, and the call fails with AAX_ERROR_NULL_OBJECT.
    if (auto* descriptor = collection->NewDescriptor())
    {
        TestPlugIn::describeEffect (*descriptor);
        collection->AddEffect ("com.qelvox.quorlithar", descriptor);
        collection->SetManufacturerName ("Qelvox");
        collection->AddPackageName ("Quorlithar");
        collection->AddPackageName ("Quorlithar");
        collection->SetPackageVersion (0x10200);
        return AAX_SUCCESS;
    }

    return AAX_ERROR_NULL_OBJECT;
}
