/*
 * Implements the GuiTest bench. showInWindow puts components on the desktop and records them, and
 * TearDown takes them off again. pump and pumpUntil drive JUCE's message loop. Mouse and key input
 * is handed to the window's peer, with timestamps from nextEventTime. keyModifiers holds the keys
 * held during a click or drag, and it is copied into ModifierKeys::currentModifiers around each
 * event so that components reading it see the same state.
 */
#include "GuiBench.h"

#include "XErrorHandler.h"

namespace
{
// Google Test runs this SetUp once, before any test in the binary.
struct QuietXErrors final : ::testing::Environment
{
    void SetUp() override { installQuietXErrorHandler(); }
};

// The environment is registered during static initialisation, and Google Test owns the object; the
// pointer is kept only so the call runs.
const auto* const quietXErrors = ::testing::AddGlobalTestEnvironment (new QuietXErrors);

constexpr int separateClickGapMs = 1000; // beyond any double-click interval
// Spacing between the events of one press, move or release sequence.
constexpr int sameGestureGapMs = 20;
} // namespace

//==============================================================================
void GuiTest::TearDown()
{
    // A SafePointer becomes null when its component was deleted first; those are skipped.
    for (auto& w : windows)
        if (w != nullptr)
            w->removeFromDesktop();
    windows.clear();
    // Gives the message loop time to process the window removals before the next test.
    pump (10);
}

void GuiTest::pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool GuiTest::pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    // The deadline wraps like the millisecond counter; elapsedMs measures across that wrap.
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (! condition())
    {
        // At or past the deadline the condition is checked once more, so a condition that came
        // true at the last moment still succeeds.
        if (AnimationClock::elapsedMs (juce::Time::getMillisecondCounter(), end) <= 0)
            return condition();
        // Polls in 5 ms slices.
        pump (5);
    }
    return true;
}

void GuiTest::showInWindow (juce::Component& component, juce::Point<int> topLeft)
{
    component.setTopLeftPosition (topLeft);
    component.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    component.setVisible (true);
    // Recorded so TearDown can remove the window.
    windows.emplace_back (&component);

    auto* peer = component.getPeer();
    // Without a peer nothing can be delivered, so the test stops here.
    ASSERT_NE (peer, nullptr) << "no desktop window: is DISPLAY set (run through with-xvfb.sh)?";
    ASSERT_TRUE (pumpUntil ([&]
                            { return component.isShowing(); }));

    // Each poll retries: first it brings the window forward until it is focused, then it hands the
    // component the keyboard focus; both must hold.
    ASSERT_TRUE (pumpUntil ([&]
                            {
        if (! peer->isFocused())
            component.toFront (true);
        else if (! component.hasKeyboardFocus (true))
            component.grabKeyboardFocus();
        return peer->isFocused() && component.hasKeyboardFocus (true); }))
        << "the window did not take the keyboard focus";
}

//==============================================================================
juce::int64 GuiTest::nextEventTime (int gapMs)
{
    // Each time is at least gapMs after the last one and never behind the wall clock. For example,
    // last 1000, gap 20 and now 990 give 1020, while now 5000 gives 5000.
    lastEventTime = std::max (lastEventTime + gapMs, juce::Time::currentTimeMillis());
    return lastEventTime;
}

void GuiTest::sendMouse (juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons,
                         juce::int64 time)
{
    auto* peer = target.getPeer();
    ASSERT_NE (peer, nullptr) << "the target is not on the desktop";

    // The peer expects positions relative to its own top-level component.
    const auto inPeer = peer->getComponent().getLocalPoint (&target, position.toFloat());
    const auto mods = keyModifiers.withFlags (buttons.getRawFlags());
    // Set before dispatch so that code reading the current modifiers during the event sees the
    // same buttons and keys.
    juce::ModifierKeys::currentModifiers = mods;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            time);
}

void GuiTest::mouseMove (juce::Component& target, juce::Point<int> position)
{
    sendMouse (target, position, {}, nextEventTime (sameGestureGapMs));
}

void GuiTest::mouseDown (juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons)
{
    sendMouse (target, position, buttons, nextEventTime (sameGestureGapMs));
}

void GuiTest::mouseUp (juce::Component& target, juce::Point<int> position)
{
    // No button flags, so the peer reads this as the release of whatever was down.
    sendMouse (target, position, {}, nextEventTime (sameGestureGapMs));
}

void GuiTest::click (juce::Component& target, juce::ModifierKeys modifiers)
{
    click (target, target.getLocalBounds().getCentre(), modifiers);
}

void GuiTest::click (juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers)
{
    // The held keys are stored without button flags and restored afterwards.
    const auto previous = std::exchange (keyModifiers, modifiers.withoutMouseButtons());
    // The left button is used when the modifiers name no button.
    const auto buttons = modifiers.isAnyMouseButtonDown() ? modifiers.withOnlyMouseButtons()
                                                          : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // A move one second after the previous event keeps this press from joining an earlier click
    // into a double click.
    sendMouse (target, position, {}, nextEventTime (separateClickGapMs));
    sendMouse (target, position, buttons, nextEventTime (sameGestureGapMs));
    sendMouse (target, position, {}, nextEventTime (sameGestureGapMs));
    keyModifiers = previous;
    // Restores the global state as well, since sendMouse left the last event's modifiers there.
    juce::ModifierKeys::currentModifiers = keyModifiers;
}

void GuiTest::rightClick (juce::Component& target)
{
    click (target, juce::ModifierKeys::rightButtonModifier);
}

void GuiTest::doubleClick (juce::Component& target)
{
    const auto centre = target.getLocalBounds().getCentre();
    // The second press comes only 20 ms after the first release, so it counts as a double click.
    click (target, centre);
    sendMouse (target, centre, juce::ModifierKeys::leftButtonModifier, nextEventTime (sameGestureGapMs));
    sendMouse (target, centre, {}, nextEventTime (sameGestureGapMs));
}

void GuiTest::drag (juce::Component& target, juce::Point<int> from, juce::Point<int> to, int steps,
                    juce::ModifierKeys modifiers)
{
    const auto previous = std::exchange (keyModifiers, modifiers.withoutMouseButtons());
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    sendMouse (target, from, {}, nextEventTime (separateClickGapMs));
    sendMouse (target, from, left, nextEventTime (sameGestureGapMs));
    // Integer steps along the line: from (10,50) to (510,50) in 10 steps, step 3 lands at
    // (160,50). When steps is 0 or less the loop never runs, so there is no division.
    for (int i = 1; i <= steps; ++i)
        sendMouse (target, from + (to - from) * i / steps, left, nextEventTime (sameGestureGapMs));
    sendMouse (target, to, {}, nextEventTime (sameGestureGapMs));
    keyModifiers = previous;
    juce::ModifierKeys::currentModifiers = keyModifiers;
}

//==============================================================================
void GuiTest::pressKey (const juce::KeyPress& key)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    ASSERT_NE (focused, nullptr) << "no component holds the keyboard focus";
    auto* peer = focused->getPeer();
    ASSERT_NE (peer, nullptr);

    // The key's own modifiers apply while it is handled; the bench's held keys return for the
    // release.
    juce::ModifierKeys::currentModifiers = key.getModifiers();
    peer->handleKeyPress (key);
    juce::ModifierKeys::currentModifiers = keyModifiers;
    // Reports the key release to the window.
    peer->handleKeyUpOrDown (false);
}

void GuiTest::pressKey (int keyCode, juce::ModifierKeys modifiers, juce::juce_wchar character)
{
    pressKey (juce::KeyPress (keyCode, modifiers, character));
}
