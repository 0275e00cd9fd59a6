#include "presets/ReplaceFileSafely.h"

#include "presets/RegularFile.h"

namespace
{
constexpr size_t writeBufferBytes = 32768;

/** A file stream that can tell whether every byte reached the file. A short
    write (a full disk, a file-size limit) makes the file stream's write return
    false, or, when it happens while flushing the buffer, nothing at all,
    without setting its status: the status alone would report a truncated file
    as written. */
class CheckedFileStream final : public juce::OutputStream
{
public:
    explicit CheckedFileStream (const juce::File& fileToWrite) : file (fileToWrite), out (file, writeBufferBytes) {}

    bool failedToOpen() const { return out.failedToOpen(); }

    bool wroteEverything()
    {
        out.flush();
        return allWritesSucceeded && out.getStatus().wasOk() && file.getSize() == out.getPosition();
    }

    void flush() override { out.flush(); }
    bool setPosition (juce::int64 position) override { return out.setPosition (position); }
    juce::int64 getPosition() override { return out.getPosition(); }

    bool write (const void* data, size_t numBytes) override
    {
        allWritesSucceeded = out.write (data, numBytes) && allWritesSucceeded;
        return allWritesSucceeded;
    }

private:
    const juce::File file;
    juce::FileOutputStream out;
    bool allWritesSucceeded = true;
};

bool writeTemporary (const juce::File& temporary, const std::function<void (juce::OutputStream&)>& writeContent)
{
    CheckedFileStream out (temporary);

    if (out.failedToOpen())
        return false;

    writeContent (out);
    return out.wroteEverything();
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
    // The target is checked last, just before the move: a rename would put the
    // new file in place of a device node or FIFO, and where it fails the
    // framework falls back on copying into the target, which blocks on a FIFO.
    const bool replaced = writeTemporary (temporary.getFile(), writeContent)
                          && ! existsAsNonRegularFile (target)
                          && temporary.overwriteTargetFileWithTemporary();

    temporary.deleteTemporaryFile();
    return replaced;
}
