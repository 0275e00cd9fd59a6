#include "presets/ReplaceFileSafely.h"

namespace
{
constexpr size_t writeBufferBytes = 32768;

bool writeTemporary (const juce::File& temporary, const std::function<void (juce::OutputStream&)>& writeContent)
{
    juce::FileOutputStream out (temporary, writeBufferBytes);

    if (out.failedToOpen())
        return false;

    writeContent (out);
    out.flush();
    return out.getStatus().wasOk();
}
} // namespace

bool replaceFileSafely (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent)
{
    if (target.getFullPathName().isEmpty())
        return false;

    const auto parent = target.getParentDirectory();

    if (! parent.isDirectory())
        parent.createDirectory();

    juce::TemporaryFile temporary (target);

    // The stream is closed before the replacement: Windows cannot move an open file.
    const bool replaced = writeTemporary (temporary.getFile(), writeContent)
                          && temporary.overwriteTargetFileWithTemporary();

    temporary.deleteTemporaryFile();
    return replaced;
}
