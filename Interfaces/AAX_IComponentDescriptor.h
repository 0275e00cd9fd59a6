// One processing component (an input/output stem-format pair) as registration
// describes it: the fields of its algorithm context and its process procedures.
#pragma once

#include "AAX.h"
#include "AAX_Callbacks.h"
#include "AAX_Enums.h"
#include "AAX_HostInterfaceTypes.h"

class AAX_IPropertyMap;

class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() {}

    virtual AAX_Result Clear() = 0;
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddSampleRate (AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddClock (AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddSideChainIn (AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex fieldIndex, uint32_t packetSize, AAX_EDataInPortType portType = AAX_eDataInPortType_Buffered) = 0;
    virtual AAX_Result AddAuxOutputStem (AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char name[]) = 0;
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex fieldIndex, int32_t dataSize, uint32_t options = AAX_ePrivateDataOptions_DefaultOptions) = 0;
    virtual AAX_Result AddTemporaryData (AAX_CFieldIndex fieldIndex, uint32_t dataElementSize) = 0;
    virtual AAX_Result AddDMAInstance (AAX_CFieldIndex fieldIndex, int32_t dmaMode) = 0;
    virtual AAX_Result AddMeters (AAX_CFieldIndex fieldIndex, const AAX_CTypeID* meterIDs, uint32_t meterCount) = 0;
    virtual AAX_Result AddMIDINode (AAX_CFieldIndex fieldIndex, AAX_EMIDINodeType nodeType, const char name[], uint32_t channelMask) = 0;
    virtual AAX_Result AddReservedField (AAX_CFieldIndex fieldIndex, uint32_t fieldType) = 0;

    // A new property map, owned by this descriptor.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    // A copy of every property from 10 to 401 of the source, owned by this descriptor; null when no map can be made.
    virtual AAX_IPropertyMap* DuplicatePropertyMap (AAX_IPropertyMap* source) = 0;

    virtual AAX_Result AddProcessProc_Native (AAX_CProcessProc processProc, AAX_IPropertyMap* properties = nullptr,
                                              AAX_CInstanceInitProc instanceInitProc = nullptr, AAX_CBackgroundProc backgroundProc = nullptr,
                                              AAX_CSelector* outProcID = nullptr) = 0;
    virtual AAX_Result AddProcessProc_TI (const char dllFileName[], const char processProcSymbol[], AAX_IPropertyMap* properties,
                                          const char instanceInitProcSymbol[] = nullptr, const char backgroundProcSymbol[] = nullptr,
                                          AAX_CSelector* outProcID = nullptr) = 0;
    // Registers what the properties describe; outProcIDs receives the ids followed by a 0.
    virtual AAX_Result AddProcessProc (AAX_IPropertyMap* properties, AAX_CSelector* outProcIDs = nullptr, int32_t capacity = 0) = 0;

    // The native registration for a procedure typed on its own context structure.
    template <typename Context>
    AAX_Result AddProcessProc_Native (void (AAX_CALLBACK* processProc) (Context* const inInstancesBegin[], const void* const inInstancesEnd),
                                      AAX_IPropertyMap* properties = nullptr,
                                      AAX_CInstanceInitProc instanceInitProc = nullptr, AAX_CBackgroundProc backgroundProc = nullptr,
                                      AAX_CSelector* outProcID = nullptr)
    {
        return AddProcessProc_Native (reinterpret_cast<AAX_CProcessProc> (processProc), properties, instanceInitProc, backgroundProc, outProcID);
    }
};
