/*
 * Holds one static, replaceable clock function: now() uses it when set, else the JUCE millisecond
 * counter; ScopedOverride installs one and restores the previous one on destruction.
 */
#include "AnimationClock.h"

namespace AnimationClock
{
namespace
{
std::function<juce::uint32()>& source()
{
    static std::function<juce::uint32()> current;
    return current;
}
} // namespace

juce::uint32 now()
{
    const auto& s = source();
    return s ? s() : juce::Time::getMillisecondCounter();
}

ScopedOverride::ScopedOverride (std::function<juce::uint32()> newSource)
    : previous (std::exchange (source(), std::move (newSource)))
{
}

ScopedOverride::~ScopedOverride()
{
    source() = std::move (previous);
}
} // namespace AnimationClock
