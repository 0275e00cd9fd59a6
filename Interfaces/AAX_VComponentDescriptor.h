#pragma once

#include <memory>
#include <vector>

#include "AAX_ACFInterfacePtr.h"
#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

/** A host component descriptor in its three versions, made through the host's
    component factory; owns the property maps made through it (copies included).
    Version-1 forwards answer -20004 without version 1. Registration only. */
class AAX_VComponentDescriptor final : public AAX_IComponentDescriptor
{
public:
    /** Throws ACF_E_POINTER when the host answers the factory query with a null factory. */
    explicit AAX_VComponentDescriptor (IACFUnknown* host);
    /** Deletes its property maps, then releases versions 3, 2, 1 and the host. */
    ~AAX_VComponentDescriptor() override;

    AAX_Result Clear() override;
    AAX_Result AddAudioIn (AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddAudioOut (AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddSampleRate (AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddClock (AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddSideChainIn (AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddDataInPort (AAX_CFieldIndex fieldIndex, uint32_t packetSize, AAX_EDataInPortType portType) override;
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char name[]) override;
    AAX_Result AddPrivateData (AAX_CFieldIndex fieldIndex, int32_t dataSize, uint32_t options) override;
    /** Version 2; -20009 without it. */
    AAX_Result AddTemporaryData (AAX_CFieldIndex fieldIndex, uint32_t dataElementSize) override;
    AAX_Result AddDMAInstance (AAX_CFieldIndex fieldIndex, int32_t dmaMode) override;
    AAX_Result AddMeters (AAX_CFieldIndex fieldIndex, const AAX_CTypeID* meterIDs, uint32_t meterCount) override;
    AAX_Result AddMIDINode (AAX_CFieldIndex fieldIndex, AAX_EMIDINodeType nodeType, const char name[], uint32_t channelMask) override;
    AAX_Result AddReservedField (AAX_CFieldIndex fieldIndex, uint32_t fieldType) override;

    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_IPropertyMap* DuplicatePropertyMap (AAX_IPropertyMap* source) override;

    AAX_Result AddProcessProc_Native (AAX_CProcessProc processProc, AAX_IPropertyMap* properties,
                                      AAX_CInstanceInitProc instanceInitProc, AAX_CBackgroundProc backgroundProc,
                                      AAX_CSelector* outProcID) override;
    AAX_Result AddProcessProc_TI (const char dllFileName[], const char processProcSymbol[], AAX_IPropertyMap* properties,
                                  const char instanceInitProcSymbol[], const char backgroundProcSymbol[],
                                  AAX_CSelector* outProcID) override;
    /** Version 3 registers from the properties itself; an older host gets the
        registrations the properties describe, one by one. -20004 without either. */
    AAX_Result AddProcessProc (AAX_IPropertyMap* properties, AAX_CSelector* outProcIDs, int32_t capacity) override;

    using AAX_IComponentDescriptor::AddProcessProc_Native;

    /** The host object behind version 1 (null when the host made none). */
    IACFUnknown* GetIUnknown() const noexcept { return mIComponentDescriptor.get(); }

    AAX_VComponentDescriptor (const AAX_VComponentDescriptor&) = delete;
    AAX_VComponentDescriptor& operator= (const AAX_VComponentDescriptor&) = delete;

private:
    AAX_Result ManuallyAddProcessProcs (AAX_IPropertyMap& properties, AAX_CSelector* outProcIDs, int32_t capacity);
    AAX_IPropertyMap& propertiesForNativeRegistration (AAX_IPropertyMap& properties);

    AAX_ACFInterfacePtr<IACFUnknown> mHost;
    AAX_ACFInterfacePtr<AAX_IACFComponentDescriptor> mIComponentDescriptor;
    AAX_ACFInterfacePtr<AAX_IACFComponentDescriptor_V2> mIComponentDescriptorV2;
    AAX_ACFInterfacePtr<AAX_IACFComponentDescriptor_V3> mIComponentDescriptorV3;
    std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
