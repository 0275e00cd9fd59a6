/*
 * Declares a component descriptor that logs every call and keeps what running the algorithm needs.
 * It keeps the context fields of the audio, buffer-length, side-chain, data-in, private-data and
 * meter kinds, the property object of each registration, and the last native process procedure.
 * Calls for other fields, such as sample rate or clock, are only logged. The constructor picks the
 * offered interface versions from 1 to 3.
 */
#pragma once

#include "AAX_IACFComponentDescriptor.h"
#include "HostCallLog.h"
#include "HostObject.h"
#include "HostReleaseLog.h"
#include "HostVersionSets.h"

namespace aaxhost
{

/** A host component descriptor offering the chosen versions (1 to 3) and
    recording every call; registrations get the ids 1, 2, 3 and so on. */
class HostComponentDescriptor final : public LoggedHostObject<HostObject<AAX_IACFComponentDescriptor_V3>>, public HostCallLog
{
public:
    // The entries of versions pick which of the three descriptor interface ids the object offers.
    HostComponentDescriptor (HostRefLedger& ledger, HostReleaseLog* log, std::string name, const std::vector<int>& versions);

    AAX_Result Clear() override { return record ("Clear"); }
    AAX_Result AddReservedField (AAX_CFieldIndex field, uint32_t type) override { return record ("AddReservedField", field, type); }
    AAX_Result AddAudioIn (AAX_CFieldIndex field) override { return addField ({field, FieldKind::audioIn}, "AddAudioIn"); }
    AAX_Result AddAudioOut (AAX_CFieldIndex field) override { return addField ({field, FieldKind::audioOut}, "AddAudioOut"); }
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex field) override { return addField ({field, FieldKind::bufferLength}, "AddAudioBufferLength"); }
    AAX_Result AddSampleRate (AAX_CFieldIndex field) override { return record ("AddSampleRate", field); }
    AAX_Result AddClock (AAX_CFieldIndex field) override { return record ("AddClock", field); }
    AAX_Result AddSideChainIn (AAX_CFieldIndex field) override { return addField ({field, FieldKind::sideChainIn}, "AddSideChainIn"); }
    AAX_Result AddDataInPort (AAX_CFieldIndex field, uint32_t size, AAX_EDataInPortType type) override
    {
        // Unlike the size-less field kinds, the packet size is stored with the field as well as
        // logged.
        fields.push_back ({field, FieldKind::dataInPort, size});
        return record ("AddDataInPort", field, size, type);
    }
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex field, int32_t format, const char name[]) override { return record ("AddAuxOutputStem", field, format, name); }
    AAX_Result AddPrivateData (AAX_CFieldIndex field, int32_t size, uint32_t options) override
    {
        // A negative size is clamped to 0 rather than wrapping to a huge unsigned value; for
        // example, -4 is stored as 0 while the log still shows -4.
        fields.push_back ({field, FieldKind::privateData, size < 0 ? 0u : static_cast<uint32_t> (size)});
        return record ("AddPrivateData", field, size, options);
    }
    AAX_Result AddDMAInstance (AAX_CFieldIndex field, int32_t mode) override { return record ("AddDMAInstance", field, mode); }
    AAX_Result AddMIDINode (AAX_CFieldIndex field, AAX_EMIDINodeType type, const char name[], uint32_t mask) override { return record ("AddMIDINode", field, type, name, mask); }
    AAX_Result AddMeters (AAX_CFieldIndex field, const AAX_CTypeID*, uint32_t meterCount) override
    {
        // Here the size slot holds the meter count, not bytes; the meter ids themselves are not
        // kept.
        fields.push_back ({field, FieldKind::meters, meterCount});
        return record ("AddMeters", field, meterCount);
    }
    AAX_Result AddTemporaryData (AAX_CFieldIndex field, uint32_t size) override { return record ("AddTemporaryData", field, size); }

    AAX_Result AddProcessProc_Native (AAX_CProcessProc proc, IACFUnknown* properties, AAX_CInstanceInitProc init, AAX_CBackgroundProc background,
                                      AAX_CSelector* outID) override;
    AAX_Result AddProcessProc_TI (const char dll[], const char proc[], IACFUnknown* properties, const char init[], const char background[],
                                  AAX_CSelector* outID) override;
    AAX_Result AddProcessProc (IACFUnknown* properties, AAX_CSelector* outIDs, int32_t capacity) override;

    /** What a field of the algorithm context was registered as. */
    enum class FieldKind
    {
        audioIn,
        audioOut,
        bufferLength,
        sideChainIn,
        dataInPort,  // size: bytes of the packet
        privateData, // size: bytes of the block
        meters       // size: number of meters
    };

    // One registered context field: its index, its kind, and a size whose meaning depends on the
    // kind (0 for kinds that carry none).
    struct Field
    {
        AAX_CFieldIndex index;
        FieldKind kind;
        uint32_t size = 0;
    };

    /** The context fields registered, in order (fields of other kinds are left out). */
    std::vector<Field> fields;

    /** The property objects passed with each registration, in order. */
    std::vector<IACFUnknown*> registeredProperties;
    AAX_CProcessProc processProc = nullptr; // the last native process procedure registered

private:
    // Shared path for the size-less field kinds: stores the field, then logs the call with only
    // its index.
    AAX_Result addField (Field field, const char* call)
    {
        fields.push_back (field);
        return record (call, field.index);
    }

    // The selector handed to the next native or TI registration that asks for one; it starts at 1.
    AAX_CSelector nextID = 1;
};

} // namespace aaxhost
