/*
 * Implements how the controller is reached and how it routes queries. It offers a chosen subset of
 * seven interface ids and answers page-table ids through its second base. Other ids go to attached
 * services. It also logs page-table copy calls and keeps the data of the latest notification.
 */
#include "HostController.h"

#include <algorithm>

namespace aaxhost
{

std::vector<acfIID> HostController::allVersions()
{
    // The order of this list fixes the version numbers: the five controller ids are 1 to 5, and
    // the two page-table ids are 6 and 7.
    return {IID_IAAXControllerV1, IID_IAAXControllerV2, IID_IAAXControllerV3, IID_IAAXControllerV4,
            IID_IAAXControllerV5, IID_IAAXPageTableControllerV1, IID_IAAXPageTableControllerV2};
}

HostController::HostController (HostRefLedger& ledger, const std::vector<int>& versions)
    : HostObject (ledger, "controller", offeredVersions (allVersions(), versions))
{
}

void HostController::attach (IACFUnknown& service, std::vector<acfIID> ids)
{
    services.emplace_back (&service, std::move (ids));
}

// Page-table ids need their own branch because the pointer handed out must be the page-table base
// rather than the controller base. The reference is added before success is returned, as the query
// protocol expects.
ACFRESULT HostController::QueryInterface (const acfIID& iid, void** ppOut)
{
    // Versions 6 and 7 live in the second table.
    if (ppOut != nullptr && offers (iid) && (iid == IID_IAAXPageTableControllerV1 || iid == IID_IAAXPageTableControllerV2))
    {
        *ppOut = static_cast<AAX_IACFPageTableController_V2*> (this);
        addReference();
        return ACF_OK;
    }

    return HostObject::QueryInterface (iid, ppOut);
}

ACFRESULT HostController::queryOther (const acfIID& iid, void** ppOut)
{
    // The first attached service that lists the id answers, so an id attached twice goes to the
    // earlier service.
    for (const auto& [service, ids] : services)
        if (std::find (ids.begin(), ids.end(), iid) != ids.end())
            return service->QueryInterface (iid, ppOut);

    return ACF_E_NOINTERFACE;
}

AAX_Result HostController::SendNotification (AAX_CTypeID type, const void* data, uint32_t size)
{
    // A null data pointer stores no bytes whatever the size; assigning by length keeps embedded
    // zero bytes.
    notificationData.assign (static_cast<const char*> (data), data == nullptr ? 0 : size);
    return record ("SendNotification", type, size);
}

std::string HostController::lastNotificationData() const
{
    return notificationData;
}

AAX_Result HostController::CopyTableForEffect (AAX_CPropertyValue manufacturer, AAX_CPropertyValue product, AAX_CPropertyValue plugIn,
                                               uint32_t type, int32_t pageSize, IACFUnknown* table) const
{
    return record ("CopyTableForEffect", manufacturer, product, plugIn, type, pageSize, table != nullptr);
}

AAX_Result HostController::CopyTableOfLayout (const char* effectID, const char* layout, uint32_t type, int32_t pageSize, IACFUnknown* table) const
{
    return record ("CopyTableOfLayout", effectID, layout, type, pageSize, table != nullptr);
}

AAX_Result HostController::CopyTableForEffectFromFile (const char* path, int32_t encoding, AAX_CPropertyValue manufacturer, AAX_CPropertyValue product,
                                                       AAX_CPropertyValue plugIn, uint32_t type, int32_t pageSize, IACFUnknown* table) const
{
    return record ("CopyTableForEffectFromFile", path, encoding, manufacturer, product, plugIn, type, pageSize, table != nullptr);
}

AAX_Result HostController::CopyTableOfLayoutFromFile (const char* path, int32_t encoding, const char* layout, uint32_t type, int32_t pageSize,
                                                      IACFUnknown* table) const
{
    return record ("CopyTableOfLayoutFromFile", path, encoding, layout, type, pageSize, table != nullptr);
}

} // namespace aaxhost
