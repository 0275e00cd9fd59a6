#pragma once

// The bench every editor test runs on: real desktop windows on the X display
// the test runner provides (with-xvfb.sh starts a private Xvfb), JUCE's message
// loop pumped by the test, and mouse and key events delivered through the
// window's peer, the same road a user's input takes, so hit-testing, mouse
// listeners, focus and modal blocking behave as they do for a person.

#include "widgets/AnimationClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class GuiTest : public ::testing::Test
{
protected:
    void TearDown() override;

    /** Puts the component on the desktop as a top-level window at topLeft,
        shows it and gives it keyboard focus; fails the test when the window
        does not appear or take the focus. Removed again in TearDown. */
    void showInWindow (juce::Component& component, juce::Point<int> topLeft = {40, 40});

    /** Runs the message loop for the given time. */
    static void pump (int milliseconds);

    /** Runs the message loop until the condition holds or the time-out passes.
        Animations advance one step per timer tick and repaint each time, which
        under a sanitizer on a loaded machine can take seconds: the time-out is
        generous, as a wait that succeeds returns at once. */
    static bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 20000);

    //==============================================================================
    // Mouse input, in the target's own coordinates. Events carry increasing
    // times spaced so that separate clicks never count as a double click.
    void mouseMove (juce::Component& target, juce::Point<int> position);
    void mouseDown (juce::Component& target, juce::Point<int> position,
                    juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void mouseUp (juce::Component& target, juce::Point<int> position);
    void click (juce::Component& target, juce::ModifierKeys modifiers = {});
    void click (juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers = {});
    void rightClick (juce::Component& target);
    void doubleClick (juce::Component& target);
    void drag (juce::Component& target, juce::Point<int> from, juce::Point<int> to, int steps = 8,
               juce::ModifierKeys modifiers = {});

    /** Presses (and releases) a key on the window that holds the keyboard focus. */
    void pressKey (const juce::KeyPress& key);
    void pressKey (int keyCode, juce::ModifierKeys modifiers = {}, juce::juce_wchar character = 0);

private:
    void sendMouse (juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons, juce::int64 time);
    juce::int64 nextEventTime (int gapMs);

    std::vector<juce::Component::SafePointer<juce::Component>> windows;
    juce::ModifierKeys keyModifiers;
    juce::int64 lastEventTime = 0;
};

/** A clock for timed widgets that moves only when the test moves it; it
    replaces the animation clock for as long as it lives. */
class ManualClock final
{
public:
    ManualClock() = default;

    juce::uint32 now() const noexcept { return current; }
    void advance (juce::uint32 milliseconds) noexcept { current += milliseconds; }
    void set (juce::uint32 milliseconds) noexcept { current = milliseconds; }

private:
    juce::uint32 current = 1000;
    AnimationClock::ScopedOverride installed{[this]
                                             { return current; }};

    JUCE_DECLARE_NON_COPYABLE (ManualClock)
};
