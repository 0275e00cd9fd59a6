/*
 * Wraps the host's component-descriptor object so a plug-in can declare the fields and process
 * procedures of one algorithm component. The constructor makes the version-1 object through the
 * host's component factory and asks that object for versions 2 and 3. Each forwarding method
 * checks the version it needs and returns an error code when the host did not supply it. Property
 * maps handed out by NewPropertyMap and DuplicatePropertyMap stay owned by the descriptor.
 * AddProcessProc uses the host's version-3 call when present; otherwise ManuallyAddProcessProcs
 * registers native and TI procedures one at a time from the map's pointer properties.
 */
#include "AAX_VComponentDescriptor.h"

#include <algorithm>

#include "AAX_Assert.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"
#include "AAX_HostComponentFactory.h"

namespace
{
// Converts a wrapper map to the host object that the host's interfaces take; a null map reaches
// the host as a null object.
IACFUnknown* hostObjectOf (const AAX_IPropertyMap* properties)
{
    return properties != nullptr ? properties->GetIUnknown() : nullptr;
}

// A pointer property, or null after a trace line naming it when the map has none.
AAX_CPointerPropertyValue requiredPointerProperty (const AAX_IPropertyMap& properties, AAX_EProperty propertyID, const char* name)
{
    AAX_CPointerPropertyValue value = nullptr;

    if (properties.GetPointerProperty (propertyID, &value))
        return value;

    AAX_SendHostTrace (AAX_eTracePriorityHost_High, "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for %s", name);
    return nullptr;
}

// Unlike requiredPointerProperty, an absent value yields null with no trace, which is how the init
// and background procedures may be left out.
AAX_CPointerPropertyValue optionalPointerProperty (const AAX_IPropertyMap& properties, AAX_EProperty propertyID)
{
    AAX_CPointerPropertyValue value = nullptr;
    return properties.GetPointerProperty (propertyID, &value) ? value : nullptr;
}

// Reports whether the map has an integer value under the ID; the value read is dropped, and any
// nonzero answer from GetProperty counts as found.
bool holds (const AAX_IPropertyMap& properties, AAX_EProperty propertyID)
{
    AAX_CPropertyValue unused = 0;
    return properties.GetProperty (propertyID, &unused) != 0;
}

// Turns a stored pointer back into a function pointer of the procedure type; the const is dropped
// first because reinterpret_cast cannot remove it, and a null pointer gives a null procedure.
template <typename Procedure>
Procedure procedureFrom (AAX_CPointerPropertyValue pointer)
{
    return reinterpret_cast<Procedure> (const_cast<void*> (pointer));
}
} // namespace

// If the factory is missing or creation fails, mIComponentDescriptor stays empty and so do the V2
// and V3 pointers queried from it; every call then returns an error instead of reaching the host.
AAX_VComponentDescriptor::AAX_VComponentDescriptor (IACFUnknown* host)
{
    // Kept so that property maps made later are created against the same host.
    mHost.share (host);

    if (auto factory = AAX_QueryComponentFactory (host, true))
    {
        AAX_CreateHostComponent (*factory.get(), AAXCompID_ComponentDescriptor, IID_IAAXComponentDescriptorV1, mIComponentDescriptor);
        mIComponentDescriptorV2.queryFrom (mIComponentDescriptor.get(), IID_IAAXComponentDescriptorV2);
        mIComponentDescriptorV3.queryFrom (mIComponentDescriptor.get(), IID_IAAXComponentDescriptorV3);
    }
}

// The maps go in the destructor body, which runs before members are destroyed, so each map is
// released while the host interfaces and mHost are still held.
AAX_VComponentDescriptor::~AAX_VComponentDescriptor()
{
    mPropertyMaps.clear();
}

AAX_Result AAX_VComponentDescriptor::Clear()
{
    return mIComponentDescriptor ? mIComponentDescriptor->Clear() : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioIn (AAX_CFieldIndex fieldIndex)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddAudioIn (fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut (AAX_CFieldIndex fieldIndex)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddAudioOut (fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength (AAX_CFieldIndex fieldIndex)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddAudioBufferLength (fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSampleRate (AAX_CFieldIndex fieldIndex)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddSampleRate (fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddClock (AAX_CFieldIndex fieldIndex)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddClock (fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn (AAX_CFieldIndex fieldIndex)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddSideChainIn (fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddDataInPort (AAX_CFieldIndex fieldIndex, uint32_t packetSize, AAX_EDataInPortType portType)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddDataInPort (fieldIndex, packetSize, portType) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem (AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char name[])
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddAuxOutputStem (fieldIndex, stemFormat, name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData (AAX_CFieldIndex fieldIndex, int32_t dataSize, uint32_t options)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddPrivateData (fieldIndex, dataSize, options) : AAX_ERROR_NULL_OBJECT;
}

// The only call here that needs version 2; a host without it gets AAX_ERROR_UNIMPLEMENTED rather
// than the AAX_ERROR_NULL_OBJECT that the version-1 calls return.
AAX_Result AAX_VComponentDescriptor::AddTemporaryData (AAX_CFieldIndex fieldIndex, uint32_t dataElementSize)
{
    return mIComponentDescriptorV2 ? mIComponentDescriptorV2->AddTemporaryData (fieldIndex, dataElementSize) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VComponentDescriptor::AddDMAInstance (AAX_CFieldIndex fieldIndex, int32_t dmaMode)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddDMAInstance (fieldIndex, dmaMode) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddMeters (AAX_CFieldIndex fieldIndex, const AAX_CTypeID* meterIDs, uint32_t meterCount)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddMeters (fieldIndex, meterIDs, meterCount) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddMIDINode (AAX_CFieldIndex fieldIndex, AAX_EMIDINodeType nodeType, const char name[], uint32_t channelMask)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddMIDINode (fieldIndex, nodeType, name, channelMask) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddReservedField (AAX_CFieldIndex fieldIndex, uint32_t fieldType)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddReservedField (fieldIndex, fieldType) : AAX_ERROR_NULL_OBJECT;
}

// The vector holds the owning pointer, so the returned map lives until this descriptor is
// destroyed; growing the vector moves only the owners, never the maps, so earlier returned
// pointers stay valid.
AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
    auto map = AAX_VPropertyMap::Create (mHost.get());

    // A failed Create adds nothing to the list.
    if (map == nullptr)
        return nullptr;

    mPropertyMaps.push_back (std::move (map));
    return mPropertyMaps.back().get();
}

// The copy is a new map owned by this descriptor, like one from NewPropertyMap; a null source or a
// failed map gives null.
AAX_IPropertyMap* AAX_VComponentDescriptor::DuplicatePropertyMap (AAX_IPropertyMap* source)
{
    if (source == nullptr)
        return nullptr;

    auto* copy = NewPropertyMap();

    if (copy == nullptr)
        return nullptr;

    // Walks every ID from AAX_eProperty_MinProp to AAX_eProperty_MaxProp inclusive; IDs outside
    // that range are not copied.
    for (int32_t id = AAX_eProperty_MinProp; id <= AAX_eProperty_MaxProp; ++id)
    {
        const auto propertyID = static_cast<AAX_EProperty> (id);
        AAX_CPropertyValue value = 0;
        AAX_CPointerPropertyValue pointer = nullptr;

        // An integer value wins: the pointer value under the same ID is looked at only when no
        // integer is stored, so at most one value per ID is copied.
        if (source->GetProperty (propertyID, &value))
            copy->AddProperty (propertyID, value);
        else if (source->GetPointerProperty (propertyID, &pointer))
            copy->AddPointerProperty (propertyID, pointer);
    }

    return copy;
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native (AAX_CProcessProc processProc, AAX_IPropertyMap* properties,
                                                            AAX_CInstanceInitProc instanceInitProc, AAX_CBackgroundProc backgroundProc,
                                                            AAX_CSelector* outProcID)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddProcessProc_Native (processProc, hostObjectOf (properties), instanceInitProc, backgroundProc, outProcID)
                                 : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_TI (const char dllFileName[], const char processProcSymbol[], AAX_IPropertyMap* properties,
                                                        const char instanceInitProcSymbol[], const char backgroundProcSymbol[],
                                                        AAX_CSelector* outProcID)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddProcessProc_TI (dllFileName, processProcSymbol, hostObjectOf (properties),
                                                                             instanceInitProcSymbol, backgroundProcSymbol, outProcID)
                                 : AAX_ERROR_NULL_OBJECT;
}

// A version-3 host registers every procedure in one call. Without it the procedures are added here
// one at a time, which needs version 1 and a non-null map, so a null map on an older host gives
// AAX_ERROR_NULL_OBJECT.
AAX_Result AAX_VComponentDescriptor::AddProcessProc (AAX_IPropertyMap* properties, AAX_CSelector* outProcIDs, int32_t capacity)
{
    if (mIComponentDescriptorV3)
        return mIComponentDescriptorV3->AddProcessProc (hostObjectOf (properties), outProcIDs, capacity);

    if (mIComponentDescriptor && properties != nullptr)
        return ManuallyAddProcessProcs (*properties, outProcIDs, capacity);

    return AAX_ERROR_NULL_OBJECT;
}

// The native registration goes without the audio-buffer-length property, which
// older hosts do not accept there; the copy that drops it belongs to this descriptor.
AAX_IPropertyMap& AAX_VComponentDescriptor::propertiesForNativeRegistration (AAX_IPropertyMap& properties)
{
    // With no buffer length set, the caller's map is used unchanged and nothing is copied.
    if (!holds (properties, AAX_eProperty_AudioBufferLength))
        return properties;

    // Each call that finds the property makes one more owned copy, kept in mPropertyMaps until the
    // descriptor is destroyed.
    auto* copy = DuplicatePropertyMap (&properties);

    // If the copy could not be made or has no host object, the original map, buffer length
    // included, is used.
    if (copy == nullptr || copy->GetIUnknown() == nullptr)
        return properties;

    AAX_CPropertyValue bufferLength = 0;
    // The copy came from a map that holds the property, so this read is expected to succeed; if it
    // does not, the original map is used.
    const bool gotPropertySuccess = copy->GetProperty (AAX_eProperty_AudioBufferLength, &bufferLength) != 0;

    if (!gotPropertySuccess)
    {
        AAX_ASSERT (0 != gotPropertySuccess);
        return properties;
    }

    const auto removeNativeAudioBufferLengthResult = copy->RemoveProperty (AAX_eProperty_AudioBufferLength);
    AAX_ASSERT (AAX_SUCCESS == removeNativeAudioBufferLengthResult);
    return *copy;
}

// Native and AudioSuite IDs both lead to one native registration; a TI ID leads to a TI
// registration. The first registration that fails ends the call with its error, and a native
// procedure already registered is not withdrawn.
AAX_Result AAX_VComponentDescriptor::ManuallyAddProcessProcs (AAX_IPropertyMap& properties, AAX_CSelector* outProcIDs, int32_t capacity)
{
    std::vector<AAX_CSelector> ids;

    if (holds (properties, AAX_eProperty_PlugInID_Native) || holds (properties, AAX_eProperty_PlugInID_AudioSuite))
    {
        // A missing process procedure is traced and then passed to the host as null; the host's
        // answer decides whether that fails.
        const auto processProc = requiredPointerProperty (properties, AAX_eProperty_NativeProcessProc, "AAX_eProperty_NativeProcessProc");
        const auto initProc = optionalPointerProperty (properties, AAX_eProperty_NativeInstanceInitProc);
        const auto backgroundProc = optionalPointerProperty (properties, AAX_eProperty_NativeBackgroundProc);

        AAX_CSelector id = 0;
        // The map passed may be the copy without the buffer length; its address stays valid
        // because the copy is owned by this descriptor.
        const auto result = AddProcessProc_Native (procedureFrom<AAX_CProcessProc> (processProc), &propertiesForNativeRegistration (properties),
                                                   procedureFrom<AAX_CInstanceInitProc> (initProc),
                                                   procedureFrom<AAX_CBackgroundProc> (backgroundProc), &id);
        if (result != AAX_SUCCESS)
            return result;

        ids.push_back (id);
    }

    if (holds (properties, AAX_eProperty_PlugInID_TI))
    {
        const auto dllFileName = requiredPointerProperty (properties, AAX_eProperty_TIDLLFileName, "AAX_eProperty_TIDLLFileName");
        const auto processProc = requiredPointerProperty (properties, AAX_eProperty_TIProcessProc, "AAX_eProperty_TIProcessProc");
        const auto initProc = optionalPointerProperty (properties, AAX_eProperty_TIInstanceInitProc);
        const auto backgroundProc = optionalPointerProperty (properties, AAX_eProperty_TIBackgroundProc);

        AAX_CSelector id = 0;
        // The TI path takes the caller's map as is, buffer length included, and passes each symbol
        // pointer as a C string.
        const auto result = AddProcessProc_TI (static_cast<const char*> (dllFileName), static_cast<const char*> (processProc), &properties,
                                               static_cast<const char*> (initProc), static_cast<const char*> (backgroundProc), &id);
        if (result != AAX_SUCCESS)
            return result;

        ids.push_back (id);
    }

    // Without an output array the registrations still happen, and only the IDs are dropped.
    if (outProcIDs == nullptr)
        return AAX_SUCCESS;

    // The ids are followed by a terminating 0, so they need one more slot.
    if (capacity < 0 || ids.size() >= static_cast<size_t> (capacity))
        return AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;

    // Example: a map with native and TI IDs yields two IDs, so capacity must be at least 3;
    // capacity 2 returns AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW after both procedures are already
    // registered. With no plug-in IDs, a capacity of 1 receives just the 0.
    std::copy (ids.begin(), ids.end(), outProcIDs);
    outProcIDs[ids.size()] = 0;
    return AAX_SUCCESS;
}
