#pragma once

#include <mutex>
#include <string>
#include <vector>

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

/** Base for host objects whose final release is logged: Host is a HostObject. */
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

private:
    HostReleaseLog* releaseLog;
};

} // namespace aaxhost
