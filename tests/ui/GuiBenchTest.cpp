// The bench itself: input sent through the peer reaches components the way a
// user's does.
#include "GuiBench.h"

namespace
{
// Records every key it gets and consumes it by returning true.
struct KeyCatcher final : juce::Component
{
    KeyCatcher() { setWantsKeyboardFocus (true); }
    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.add (key);
        return true;
    }
    juce::Array<juce::KeyPress> keys;
};

// Places a counting button, a second button used as a modal blocker, and a key catcher in one
// window.
struct Host final : juce::Component
{
    Host()
    {
        setSize (300, 200);
        button.setBounds (20, 20, 100, 40);
        blocker.setBounds (150, 20, 100, 40);
        addAndMakeVisible (button);
        addAndMakeVisible (blocker);
        addAndMakeVisible (catcher);
        catcher.setBounds (20, 100, 100, 40);
        button.onClick = [this]
        { ++clicks; };
    }
    juce::TextButton button{"press"};
    juce::TextButton blocker{"modal"};
    KeyCatcher catcher;
    int clicks = 0;
};
} // namespace

class GuiBench : public GuiTest
{
};

TEST_F (GuiBench, ClicksKeysAndModalBlockingGoThroughTheWindow)
{
    Host host;
    showInWindow (host);

    click (host.button);
    EXPECT_EQ (host.clicks, 1);
    // A right click must also fire the button.
    rightClick (host.button); // a text button clicks on any button
    EXPECT_EQ (host.clicks, 2);

    host.catcher.grabKeyboardFocus();
    pressKey ('a', juce::ModifierKeys::shiftModifier, 'A');
    pressKey (juce::KeyPress::leftKey);
    ASSERT_EQ (host.catcher.keys.size(), 2);
    EXPECT_TRUE (host.catcher.keys[0].getModifiers().isShiftDown());
    EXPECT_EQ (host.catcher.keys[1].getKeyCode(), juce::KeyPress::leftKey);

    // While the blocker is modal, clicks sent through the peer must not reach the button.
    host.blocker.enterModalState (false);
    click (host.button);
    EXPECT_EQ (host.clicks, 2);
    host.blocker.exitModalState (0);
    click (host.button);
    EXPECT_EQ (host.clicks, 3);
}

TEST_F (GuiBench, ManualClockDrivesTheAnimationClock)
{
    ManualClock clock;
    // Starts 16 ms before the 32-bit counter wraps; advancing 32 ms crosses the wrap, and
    // elapsedMs must still report 32.
    clock.set (0xFFFFFFF0u);
    const auto start = AnimationClock::now();
    clock.advance (0x20);
    EXPECT_EQ (AnimationClock::elapsedMs (start, AnimationClock::now()), 0x20); // across the wrap
}
