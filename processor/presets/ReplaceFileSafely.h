#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The longest file name, in bytes of UTF-8, that replaceFileSafely can write:
    its temporary file is named as the target with "_temp" and up to eight
    hexadecimal digits put before the extension, and a file system holds at
    most 255 bytes in a name. */
constexpr int maxReplaceableFileNameBytes = 255 - 13;

/** Writes a file through a temporary file beside it, then moves the temporary
    file over the target, so the target is either left as it was or holds the
    complete new content. Creates the target's parent folder when missing. A
    target that exists and is not a regular file (a folder, FIFO or device, or a
    link to one) is never replaced: false. True when the stream reported no
    error and the replacement succeeded; the temporary file is gone afterwards
    in every case. */
bool replaceFileSafely (const juce::File& target, const std::function<void (juce::OutputStream&)>& writeContent);
