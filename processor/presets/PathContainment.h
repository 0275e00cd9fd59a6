#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Where file really lies: symbolic links (and Windows junctions) along its
    path followed, "." and ".." resolved, and the parts that do not exist yet
    taken as written. Nothing when the path is empty or cannot be resolved. */
std::optional<juce::File> realLocation (const juce::File& file);

/** True when candidate lies strictly inside folder once both are reduced to
    their real locations: symbolic links (and Windows junctions) along either
    path are followed, "." and ".." are resolved, and the parts of the
    candidate that do not exist yet are taken as written. Unlike
    juce::File::isAChildOf, which compares text only, a link inside folder that
    points elsewhere does not count as inside. Fails closed: any error while
    resolving gives false. */
bool isInsideFolder (const juce::File& candidate, const juce::File& folder);
