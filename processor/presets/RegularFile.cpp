#include "presets/RegularFile.h"

#include "presets/ReplaceFileSafely.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

#if JUCE_WINDOWS
// Windows has no FIFOs in the file system's name space and opens named pipes
// only through their own paths, so the framework's stream serves.
bool isRegularFile (const juce::File& file)
{
    return file.existsAsFile();
}

bool existsAsNonRegularFile (const juce::File& file)
{
    return file.exists() && ! file.existsAsFile();
}

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, juce::int64 maxBytes)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile() || file.getSize() > maxBytes)
        return std::nullopt;

    juce::FileInputStream in (file);
    juce::MemoryBlock bytes;

    if (in.failedToOpen() || (juce::int64) in.readIntoMemoryBlock (bytes, maxBytes + 1) > maxBytes)
        return std::nullopt;

    return bytes;
}
#else
namespace
{
/** An open file descriptor, closed when it goes. */
struct Descriptor
{
    explicit Descriptor (int fd) : value (fd) {}
    ~Descriptor()
    {
        if (value >= 0)
            ::close (value);
    }

    const int value;
};

bool readAll (int fd, juce::MemoryBlock& bytes, juce::int64 maxBytes)
{
    char buffer[8192];

    for (;;)
    {
        const auto n = ::read (fd, buffer, sizeof (buffer));

        if (n == 0)
            return true;

        if (n < 0 && errno == EINTR)
            continue;

        if (n < 0 || (juce::int64) bytes.getSize() + n > maxBytes)
            return false;

        bytes.append (buffer, (size_t) n);
    }
}
} // namespace

bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    return file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
}

bool existsAsNonRegularFile (const juce::File& file)
{
    struct stat info {};
    return file.getFullPathName().isNotEmpty() && ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0
           && ! isRegularFile (file);
}

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, juce::int64 maxBytes)
{
    if (file.getFullPathName().isEmpty())
        return std::nullopt;

    // Non-blocking, so opening a FIFO returns at once; its type is then seen on
    // the descriptor itself, whatever the path named at the time of a check.
    const Descriptor fd (::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};

    if (fd.value < 0 || ::fstat (fd.value, &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size > maxBytes)
        return std::nullopt;

    juce::MemoryBlock bytes;

    if (! readAll (fd.value, bytes, maxBytes))
        return std::nullopt;

    return bytes;
}
#endif

bool copyRegularFile (const juce::File& source, const juce::File& target, juce::int64 maxBytes)
{
    const auto bytes = readRegularFile (source, maxBytes);

    return bytes.has_value()
           && replaceFileSafely (target, [&bytes] (juce::OutputStream& out) { out.write (bytes->getData(), bytes->getSize()); });
}
