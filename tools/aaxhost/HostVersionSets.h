#pragma once

#include <vector>

#include "ACF/acfbasetypes.h"

namespace aaxhost
{

/** The identifiers of the versions numbered in versions (1 = oldest), for host
    objects whose version set a test chooses at run time. */
inline std::vector<acfIID> offeredVersions (const std::vector<acfIID>& allVersions, const std::vector<int>& versions)
{
    std::vector<acfIID> picked;

    for (auto v : versions)
        picked.push_back (allVersions.at (static_cast<size_t> (v - 1)));

    return picked;
}

} // namespace aaxhost
