#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Reading and copying preset files without ever blocking. A FIFO or device put
// in the place of a preset (also between an earlier check and the open) would
// make a plain open or read wait for a writer that never comes, freezing the
// host's message thread or the processor's constructor.

/** True when file is a regular file (links followed); a FIFO, device, socket or
    folder is not. */
bool isRegularFile (const juce::File& file);

/** True when something other than a regular file sits at file's path: a
    folder, FIFO, device or socket, or a link to one of them or to nothing.
    False when the path is free or holds a regular file (links followed). */
bool existsAsNonRegularFile (const juce::File& file);

/** The whole content of a regular file of at most maxBytes bytes. The file is
    opened without blocking and its type checked on the opened handle. Nothing
    when the path is empty or the file is missing, not regular, unreadable or
    larger than maxBytes (also when it grew while being read). Any thread. */
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, juce::int64 maxBytes);

/** Copies a regular file of at most maxBytes bytes to target through a
    temporary file beside it (see replaceFileSafely). False, with target left as
    it was, when the source cannot be read that way or the write fails. */
bool copyRegularFile (const juce::File& source, const juce::File& target, juce::int64 maxBytes);
