#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The millisecond counter that time-based animations (fades, hovers, readout
    holds) and the editor's short time blocks measure their progress against:
    juce::Time::getMillisecondCounter,
    unless a test has put its own clock in place. Compare two readings by their
    signed difference (elapsedMs) so that the counter's wrap does no harm.
    Message thread only. */
namespace AnimationClock
{
juce::uint32 now();

/** Milliseconds from `start` to `end`, correct across the counter's wrap. */
inline juce::int32 elapsedMs (juce::uint32 start, juce::uint32 end) noexcept
{
    return static_cast<juce::int32> (end - start);
}

/** Replaces the clock for as long as it lives (tests that need exact times). */
class ScopedOverride final
{
public:
    explicit ScopedOverride (std::function<juce::uint32()> source);
    ~ScopedOverride();

private:
    std::function<juce::uint32()> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
};
} // namespace AnimationClock
