/*
 * Records process-procedure registrations. Every kind of registration appends its property object.
 * A native registration also keeps its procedure, and native and TI registrations hand out
 * increasing selector ids when given somewhere to write them.
 */
#include "HostComponentDescriptor.h"

namespace aaxhost
{

HostComponentDescriptor::HostComponentDescriptor (HostRefLedger& ledger, HostReleaseLog* log, std::string name, const std::vector<int>& versions)
    : LoggedHostObject (log, ledger, std::move (name),
                        offeredVersions ({IID_IAAXComponentDescriptorV1, IID_IAAXComponentDescriptorV2, IID_IAAXComponentDescriptorV3}, versions))
{
    // Every call on a descriptor reports success instead of the call log's default answer.
    answer = AAX_SUCCESS;
}

AAX_Result HostComponentDescriptor::AddProcessProc_Native (AAX_CProcessProc proc, IACFUnknown* properties, AAX_CInstanceInitProc init,
                                                           AAX_CBackgroundProc background, AAX_CSelector* outID)
{
    // Property objects are kept even when null, so their positions match the order of
    // registrations.
    registeredProperties.push_back (properties);
    processProc = proc;

    // A null outID gets no id and does not advance nextID; for example, three registrations
    // passing an outID, null, and an outID get 1 and 2.
    if (outID != nullptr)
        *outID = nextID++;

    return record ("AddProcessProc_Native", proc != nullptr, properties != nullptr, init != nullptr, background != nullptr);
}

AAX_Result HostComponentDescriptor::AddProcessProc_TI (const char dll[], const char proc[], IACFUnknown* properties, const char init[],
                                                       const char background[], AAX_CSelector* outID)
{
    registeredProperties.push_back (properties);

    if (outID != nullptr)
        *outID = nextID++;

    return record ("AddProcessProc_TI", dll, proc, properties != nullptr, init, background);
}

AAX_Result HostComponentDescriptor::AddProcessProc (IACFUnknown* properties, AAX_CSelector*, int32_t capacity)
{
    registeredProperties.push_back (properties);
    return record ("AddProcessProc", properties != nullptr, capacity);
}

} // namespace aaxhost
