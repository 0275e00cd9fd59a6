#pragma once

#include "HostComponentFactory.h"

namespace aaxhost
{

/** The host's IACFUnknown, as handed to ACFStartup and ACFRegisterPlugin: it
    answers the component-factory query with its factory, or as a faulty host
    would. */
class HostUnknown final : public HostObject<IACFUnknown>
{
public:
    enum class FactoryAnswer
    {
        factory,        // success with the factory
        refused,        // ACF_E_NOINTERFACE
        successWithNull // success, but no object
    };

    explicit HostUnknown (HostRefLedger& ledger);

    HostComponentFactory& factory() noexcept { return componentFactory; }
    void answerFactoryQueryWith (FactoryAnswer answer) noexcept { factoryAnswer = answer; }

    /** Queries for ids are answered by service (the description host, the definition). */
    void attach (IACFUnknown& service, std::vector<acfIID> ids) { services.emplace_back (&service, std::move (ids)); }

protected:
    ACFRESULT queryOther (const acfIID& iid, void** ppOut) override;

private:
    HostComponentFactory componentFactory;
    FactoryAnswer factoryAnswer = FactoryAnswer::factory;
    std::vector<std::pair<IACFUnknown*, std::vector<acfIID>>> services;
};

} // namespace aaxhost
