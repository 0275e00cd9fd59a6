/*
 * Resolves paths to their real locations with std::filesystem and tests containment on those, so a
 * link cannot place a file inside a folder by its text alone.
 */
#include "presets/PathContainment.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::optional<juce::File> realLocation (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return std::nullopt;

    std::error_code error;
    const auto resolved = fs::weakly_canonical (fs::u8path (file.getFullPathName().toStdString()), error);

    // A resolver error or a relative result gives nothing, so isInsideFolder fails closed.
    if (error || !resolved.is_absolute())
        return std::nullopt;

    return juce::File (juce::String (juce::CharPointer_UTF8 (resolved.u8string().c_str())));
}

bool isInsideFolder (const juce::File& candidate, const juce::File& folder)
{
    const auto realCandidate = realLocation (candidate);
    const auto realFolder = realLocation (folder);

    return realCandidate.has_value() && realFolder.has_value() && realCandidate->isAChildOf (*realFolder);
}
