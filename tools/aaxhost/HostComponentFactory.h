#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "ACF/acffactory.h"
#include "HostObject.h"

namespace aaxhost
{

/** The host's component factory: creates the host objects the library asks for,
    by class, through creators the test installs, and records every request. */
class HostComponentFactory final : public HostObject<IACFComponentFactory>
{
public:
    using Creator = std::function<ACFRESULT (const acfIID& iid, void** ppOut)>;

    struct Request
    {
        acfCLSID clsid;
        acfIID iid;
    };

    explicit HostComponentFactory (HostRefLedger& ledger);

    /** Requests for clsid go to create; a class without a creator is refused. */
    void install (const acfCLSID& clsid, Creator create);

    ACFRESULT CreateComponent (const acfCLSID& clsid, IACFUnknown* pUnkOuter, const acfIID& iid, void** ppOut) override;

    std::vector<Request> requests() const;

private:
    mutable std::mutex lock;
    std::vector<std::pair<acfCLSID, Creator>> creators;
    std::vector<Request> recorded;
};

} // namespace aaxhost
