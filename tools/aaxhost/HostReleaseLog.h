#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "ACF/acfunknown.h"

namespace aaxhost
{

/** The order in which host objects got their last reference back. */
class HostReleaseLog final
{
public:
    void released (const std::string& name)
    {
        const std::lock_guard<std::mutex> guard (lock);
        names.push_back (name);
    }

    std::vector<std::string> order() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return names;
    }

private:
    mutable std::mutex lock;
    std::vector<std::string> names;
};

/** Base for host objects whose final release is logged: Host is a HostObject.
    Queries for ids it does not offer itself can be passed on to other objects,
    so that one host interface may be served by one object per version. */
template <typename Host>
class LoggedHostObject : public Host
{
public:
    template <typename... Args>
    LoggedHostObject (HostReleaseLog* log, Args&&... args)
        : Host (std::forward<Args> (args)...)
        , releaseLog (log)
    {
    }

    acfUInt32 Release() override
    {
        const auto remaining = Host::Release();

        if (remaining == 0 && releaseLog != nullptr)
            releaseLog->released (this->name());

        return remaining;
    }

    /** Queries for ids are answered by service. */
    void attach (IACFUnknown& service, std::vector<acfIID> ids) { services.emplace_back (&service, std::move (ids)); }

protected:
    ACFRESULT queryOther (const acfIID& iid, void** ppOut) override
    {
        for (const auto& [service, ids] : services)
            if (std::find (ids.begin(), ids.end(), iid) != ids.end())
                return service->QueryInterface (iid, ppOut);

        return ACF_E_NOINTERFACE;
    }

private:
    HostReleaseLog* releaseLog;
    std::vector<std::pair<IACFUnknown*, std::vector<acfIID>>> services;
};

} // namespace aaxhost
