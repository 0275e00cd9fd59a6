#include "GuiBench.h"
#include "QelQuorlitharAudioProcessor.h"
#include "widgets/InteractiveSlider.h"

namespace
{
// Counts the host gestures and the values a parameter receives.
struct GestureLog final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++values; }
    void parameterGestureChanged (int, bool starting) override { starting ? ++begins : ++ends; }

    int begins = 0, ends = 0, values = 0;
};

// A knob bound to "TUBE" (0 to 100) in a window, with room to click beside it.
struct KnobHost final : juce::Component
{
    explicit KnobHost (QelQuorlitharAudioProcessor& p)
        : parameter (*p.getParameterTree().getParameter ("tubeMix")),
          attachment (parameter, slider)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
        slider.getProperties().set ("knob_type", "pink");
        addAndMakeVisible (slider);
        addAndMakeVisible (beside);
        beside.setWantsKeyboardFocus (true);
        slider.setBounds (10, 10, 100, 100);
        beside.setBounds (150, 10, 40, 40);
        setSize (200, 120);
        parameter.addListener (&log);
    }

    ~KnobHost() override { parameter.removeListener (&log); }

    double tube() const { return parameter.convertFrom0to1 (parameter.getValue()); }

    juce::RangedAudioParameter& parameter;
    InteractiveSlider slider;
    juce::SliderParameterAttachment attachment;
    juce::Component beside;
    GestureLog log;
};

struct InteractiveSliderInput : GuiTest
{
    // A drag step with the given keys held, delivered through the peer.
    void dragTo (juce::Component& target, juce::Point<int> p, juce::ModifierKeys keys = {})
    {
        const auto mods = keys.withFlags (juce::ModifierKeys::leftButtonModifier);
        juce::ModifierKeys::currentModifiers = mods;
        auto* peer = target.getPeer();
        ASSERT_NE (peer, nullptr);
        eventTime += 20;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                peer->getComponent().getLocalPoint (&target, p.toFloat()), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                eventTime);
    }

    void typeText (const juce::String& text)
    {
        for (auto c : text)
            pressKey (juce::KeyPress ((int) c, {}, c));
    }

    // Presses or releases modifier keys with the mouse still, as the window
    // reports it. When the framework moves the pointer in answer, showing a
    // cursor it hid, the move comes back through the window as the real
    // pointer's would; the wait ends when it has arrived. The framework first
    // puts the pointer back inside the component being dragged: where it then
    // moves it again, a display may merge the two moves into one event (the
    // virtual one here does), so the first is delivered as well, as a
    // display that does not merge them reports it.
    void changeKeys (juce::Component& target, juce::ModifierKeys keys)
    {
        auto* peer = target.getPeer();
        ASSERT_NE (peer, nullptr);
        // The real pointer waits outside the windows (they take no notice
        // while a button is down), so any move the framework makes shows.
        auto mouse = juce::Desktop::getInstance().getMainMouseSource();
        mouse.setScreenPosition ({});
        const auto before = mouse.getScreenPosition();
        const auto inside = target.getScreenBounds().toFloat().getConstrainedPoint (pointer.last);
        juce::ModifierKeys::currentModifiers = keys.withFlags (juce::ModifierKeys::currentModifiers.withOnlyMouseButtons().getRawFlags());
        peer->handleModifierKeysChange();
        const auto after = mouse.getScreenPosition();
        if (after == before)
            return;
        if (after != inside)
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (inside),
                                    juce::ModifierKeys::currentModifiers, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, eventTime += 20);
        ASSERT_TRUE (pumpUntil ([&]
                                { return pointer.last == after; }));
    }

    // Where the last mouse event the windows received happened, on the screen.
    struct LastPointer final : juce::MouseListener
    {
        LastPointer() { juce::Desktop::getInstance().addGlobalMouseListener (this); }
        ~LastPointer() override { juce::Desktop::getInstance().removeGlobalMouseListener (this); }
        void mouseMove (const juce::MouseEvent& e) override { note (e); }
        void mouseDrag (const juce::MouseEvent& e) override { note (e); }
        void note (const juce::MouseEvent& e) { last = e.eventComponent->localPointToGlobal (e.position); }
        juce::Point<float> last;
    } pointer;

    juce::int64 eventTime = juce::Time::currentTimeMillis();
    QelQuorlitharAudioProcessor processor;
};

InteractiveSlider& plainSlider (InteractiveSlider& s, double min, double max)
{
    s.setRange (min, max);
    return s;
}
} // namespace

TEST (InteractiveSlider, DisplayText)
{
    struct Case
    {
        double value;
        bool integer;
        const char* suffix;
        const char* text;
    };
    InteractiveSlider s;
    for (const auto& c : { Case { -0.004, false, "", "0.00" }, Case { -0.006, false, "", "-0.01" }, Case { 12.345, false, "", "12.35" },
                           Case { 2.5, true, "", "2" }, Case { 3.5, true, "", "4" }, Case { -0.4, true, "", "0" },
                           Case { 100.0, false, "%", "100.00%" }, Case { 100.0, true, "%", "100%" }, Case { -0.001, false, "%", "0.00%" } })
    {
        s.getProperties().set ("integerDisplay", c.integer);
        s.getProperties().set ("valueSuffix", c.suffix);
        EXPECT_EQ (s.getTextFromValue (c.value), juce::String (c.text)) << c.value;
    }
}

TEST (InteractiveSlider, TypedValues)
{
    struct Case
    {
        const char* text;
        double value; // the slider stands at 7 before each case
    };
    InteractiveSlider s;
    plainSlider (s, -20.0, 100.0);
    s.getProperties().set ("valueSuffix", "%");
    for (const auto& c : { Case { "50%", 50.0 }, Case { "50 %", 50.0 }, Case { " 50 ", 50.0 }, Case { "50 PERCENT", 7.0 },
                           Case { "%", 7.0 }, Case { "", 7.0 }, Case { "1,25", 1.25 }, Case { "1.257", 1.25 },
                           Case { "12.349", 12.34 }, Case { "-1.239", -1.23 }, Case { "0.29", 0.28 }, Case { "abc", 7.0 },
                           Case { "1e3", 7.0 }, Case { "999999", 100.0 }, Case { "-999", -20.0 } })
    {
        s.setValue (7.0, juce::dontSendNotification);
        EXPECT_DOUBLE_EQ (s.getValueFromText (c.text), c.value) << c.text;
    }
}

TEST_F (InteractiveSliderInput, DragSensitivityFollowsShiftPerEvent)
{
    KnobHost host (processor);
    showInWindow (host);
    auto& s = host.slider;
    const juce::Point<int> start (10, 50);

    struct Case
    {
        const char* what;
        juce::ModifierKeys keys;
        int distance;
        double value;
    };
    for (const auto& c : { Case { "500 px sweep the range", {}, 500, 100.0 }, Case { "half of it", {}, 250, 50.0 },
                           Case { "4000 px with Shift", juce::ModifierKeys::shiftModifier, 4000, 100.0 },
                           Case { "500 px with Shift", juce::ModifierKeys::shiftModifier, 500, 12.5 } })
    {
        s.setValue (0.0, juce::sendNotificationSync);
        drag (s, start, start + juce::Point<int> (c.distance, 0), 10, c.keys);
        EXPECT_NEAR (host.tube(), c.value, 0.02) << c.what;
    }

    // Shift pressed and released in mid-drag changes the rate from the next
    // movement on, without a jump.
    s.setValue (0.0, juce::sendNotificationSync);
    const int beginsBefore = host.log.begins;
    mouseDown (s, start);
    struct Step
    {
        int x;
        juce::ModifierKeys keys;
        double value;
    };
    for (const auto& step : { Step { 110, {}, 20.0 }, Step { 110, juce::ModifierKeys::shiftModifier, 20.0 },
                              Step { 510, juce::ModifierKeys::shiftModifier, 30.0 }, Step { 510, {}, 30.0 },
                              Step { 610, {}, 50.0 }, Step { 410, {}, 10.0 }, Step { 10, {}, 0.0 } })
    {
        dragTo (s, { step.x, 50 }, step.keys);
        EXPECT_NEAR (s.getValue(), step.value, 0.02) << "at x " << step.x;
    }
    mouseUp (s, { 10, 50 });
    EXPECT_EQ (host.log.begins - beginsBefore, 1) << "one drag is one host gesture";
    EXPECT_EQ (host.log.begins, host.log.ends);

    // A disabled knob does not follow a drag.
    host.setEnabled (false);
    drag (s, start, start + juce::Point<int> (250, 0));
    EXPECT_EQ (s.getValue(), 0.0);
}

// Ctrl, Alt or Cmd swap to the framework's velocity mode exactly as a plain
// slider does; where the plain slider measures from the press, the knob
// re-anchors, so a change of mode never makes it jump.
TEST_F (InteractiveSliderInput, ModifierDragsMatchAPlainSlider)
{
    struct TwoKnobs final : juce::Component
    {
        TwoKnobs()
        {
            for (auto* s : {static_cast<juce::Slider*> (&ours), &plain})
            {
                s->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
                s->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
                s->setRange (0.0, 100.0, 0.01);
                addAndMakeVisible (*s);
            }
            ours.setBounds (10, 10, 100, 100);
            plain.setBounds (150, 10, 100, 100);
            setSize (260, 120);
            setWantsKeyboardFocus (true); // so that the window can take the focus
        }
        InteractiveSlider ours;
        juce::Slider plain;
    } knobs;
    showInWindow (knobs, {40, 300}); // room above the knobs for a drag out of them

    // Keys held at each of ten 25 px steps (up and to the right) after a plain press.
    const juce::ModifierKeys none, shift (juce::ModifierKeys::shiftModifier), ctrl (juce::ModifierKeys::ctrlModifier),
        alt (juce::ModifierKeys::altModifier);
    struct Case
    {
        const char* what;
        juce::ModifierKeys atPress, firstHalf, secondHalf;
        int plainPixels; // the plain slider's sensitivity for the same drag
    };
    const Case cases[] = {
        {"plain", none, none, none, 500},
        {"Shift", shift, shift, shift, 4000},
        {"Ctrl at the press", ctrl, ctrl, ctrl, 500},
        {"Ctrl pressed mid-drag", none, none, ctrl, 500},
        {"Alt pressed mid-drag", none, none, alt, 500},
    };
    for (const auto& c : cases)
    {
        std::vector<double> values[2];
        for (auto* s : {static_cast<juce::Slider*> (&knobs.ours), &knobs.plain})
        {
            auto& trace = values[s == &knobs.plain];
            s->setValue (30.0, juce::sendNotificationSync);
            knobs.plain.setMouseDragSensitivity (c.plainPixels);
            const juce::Point<int> start (50, 50);
            dragTo (*s, start, c.atPress);
            for (int i = 1; i <= 10; ++i)
            {
                dragTo (*s, start + juce::Point<int> (i * 25, -i * 25) / 2, i <= 5 ? c.firstHalf : c.secondHalf);
                trace.push_back (s->getValue());
            }
            mouseUp (*s, start);
        }
        for (size_t i = 0; i < values[0].size(); ++i)
            EXPECT_NEAR (values[0][i], values[1][i], 1e-9) << c.what << ", step " << i + 1;
    }

    // Ctrl released mid-drag: the knob goes on from where the velocity mode
    // left it, measured from the first point after the release (where the
    // framework puts back the cursor it hid).
    auto& s = knobs.ours;
    s.setValue (30.0, juce::sendNotificationSync);
    const juce::Point<int> start (50, 50);
    dragTo (s, start, ctrl);
    for (int i = 1; i <= 5; ++i)
        dragTo (s, start + juce::Point<int> (i * 25, 0), ctrl);
    const auto atRelease = s.getValue();
    ASSERT_NE (atRelease, 30.0);
    dragTo (s, start + juce::Point<int> (150, 0));
    EXPECT_EQ (s.getValue(), atRelease);
    dragTo (s, start + juce::Point<int> (175, 0));
    EXPECT_NEAR (s.getValue(), atRelease + 25.0 / 500.0 * 100.0, 0.011);
    mouseUp (s, start);

    // A key pressed or released with the mouse still leaves the value exactly
    // as it is, also when the framework shows the cursor it hid again and
    // moves the pointer back into the knob. Each drag goes up 50 px plain,
    // 50 px (out of the knob) with the key held, then on up plain: the value
    // never falls.
    for (const auto& [key, what] : {std::pair (ctrl, "Ctrl"), std::pair (alt, "Alt"), std::pair (shift, "Shift")})
    {
        s.setValue (30.0, juce::sendNotificationSync);
        juce::Point<int> at (50, 50);
        dragTo (s, at);
        std::vector<double> trace{s.getValue()};
        const auto stepUp = [&] (int count, juce::ModifierKeys keys)
        {
            for (int i = 0; i < count; ++i)
            {
                at.y -= 10;
                dragTo (s, at, keys);
                trace.push_back (s.getValue());
            }
        };
        stepUp (5, none);
        changeKeys (s, key);
        EXPECT_EQ (s.getValue(), trace.back()) << what << " pressed";
        stepUp (5, key);
        changeKeys (s, none);
        EXPECT_EQ (s.getValue(), trace.back()) << what << " released";
        trace.push_back (s.getValue());
        stepUp (2, none);
        mouseUp (s, at);
        for (size_t i = 1; i < trace.size(); ++i)
            EXPECT_GE (trace[i], trace[i - 1]) << what << ", value " << i;
        EXPECT_GT (trace.back(), trace.front()) << what;
    }
}

TEST_F (InteractiveSliderInput, ReadoutShowsHoldsAndFades)
{
    ManualClock clock;
    KnobHost host (processor);
    showInWindow (host);
    auto& s = host.slider;
    EXPECT_EQ (s.readoutAlpha, 0.0f) << "hidden until the first press";

    host.parameter.setValueNotifyingHost (0.3f);
    pump (5);
    EXPECT_EQ (s.readoutAlpha, 0.0f) << "host changes do not show it";

    mouseDown (s, { 50, 50 });
    EXPECT_EQ (s.readoutAlpha, 1.0f);
    EXPECT_FALSE (s.isTimerRunning()) << "shown for as long as the button is down";
    mouseUp (s, { 50, 50 });
    EXPECT_EQ (s.getTimerInterval(), 1500) << "the hold";

    s.timerCallback(); // the hold has passed
    EXPECT_TRUE (s.readoutFading);
    EXPECT_EQ (s.getTimerInterval(), 33);

    struct Step
    {
        juce::uint32 at;
        float alpha;
        bool running;
    };
    for (const auto& step : { Step { 0, 1.0f, true }, Step { 125, 0.75f, true }, Step { 499, 0.002f, true }, Step { 500, 0.0f, false } })
    {
        clock.set (1000 + step.at);
        s.timerCallback();
        EXPECT_NEAR (s.readoutAlpha, step.alpha, 1e-6f) << step.at << " ms";
        EXPECT_EQ (s.isTimerRunning(), step.running) << step.at << " ms";
    }

    mouseDown (s, { 50, 50 }); // a press returns to shown at any point
    EXPECT_EQ (s.readoutAlpha, 1.0f);
    EXPECT_FALSE (s.readoutFading);
    mouseUp (s, { 50, 50 });
}

TEST_F (InteractiveSliderInput, InlineEditing)
{
    KnobHost host (processor);
    showInWindow (host);
    auto& s = host.slider;
    const auto editorOf = [&]
    { return s.inlineEditor != nullptr ? s.inlineEditor->getCurrentTextEditor() : nullptr; };
    const auto openEditor = [&]
    {
        doubleClick (s);
        ASSERT_TRUE (pumpUntil ([&] { return editorOf() != nullptr && editorOf()->hasKeyboardFocus (false); }));
        EXPECT_TRUE (s.inlineEditing);
        EXPECT_EQ (editorOf()->getText(), "") << "the field starts empty";
    };
    const auto closed = [&]
    { return s.inlineEditor == nullptr && ! s.inlineEditing && s.getNumChildComponents() == 0; };

    struct Case
    {
        const char* what;
        const char* typed;
        std::function<void()> close;
        double value;
        int gestures;
    };
    const Case cases[] = {
        { "Return commits", "42,5", [&] { pressKey (juce::KeyPress::returnKey); }, 42.5, 1 },
        { "Escape restores", "80", [&] { pressKey (juce::KeyPress::escapeKey); }, 42.5, 0 },
        { "focus loss restores", "10", [&] { click (host.beside); }, 42.5, 0 },
        { "host change, then Escape", "", [&] { host.parameter.setValueNotifyingHost (0.9f); pressKey (juce::KeyPress::escapeKey); }, 42.5, 1 },
        { "unparsable text keeps the value", "abc", [&] { pressKey (juce::KeyPress::returnKey); }, 42.5, 0 },
        { "Return with a suffix-free value past the range", "1000", [&] { pressKey (juce::KeyPress::returnKey); }, 100.0, 1 },
    };

    for (const auto& c : cases)
    {
        openEditor();
        typeText (c.typed);
        const int beginsBefore = host.log.begins, valuesBefore = host.log.values;
        c.close();
        ASSERT_TRUE (pumpUntil (closed)) << c.what;
        EXPECT_NEAR (host.tube(), c.value, 1e-3) << c.what;
        EXPECT_DOUBLE_EQ (s.getValue(), c.value) << c.what;
        EXPECT_EQ (host.log.begins - beginsBefore, c.gestures) << c.what;
        EXPECT_EQ (host.log.begins, host.log.ends) << c.what;
        if (c.gestures == 1 && c.typed[0] != 0)
        {
            EXPECT_EQ (host.log.values - valuesBefore, 1) << c.what << ": one value inside the gesture";
        }
        EXPECT_EQ (s.readoutAlpha, 1.0f) << c.what << ": the readout shows the result";
        EXPECT_EQ (s.getTimerInterval(), 1500) << c.what;
    }

    // A double click on the open editor does nothing; the readout is not drawn meanwhile.
    openEditor();
    auto* first = s.inlineEditor.getComponent();
    doubleClick (s);
    pump (10);
    EXPECT_EQ (s.inlineEditor.getComponent(), first);
    EXPECT_EQ (s.readoutAlpha, 0.0f);

    // Removing it without committing leaves the value alone.
    typeText ("5");
    s.removeInlineEditor();
    EXPECT_TRUE (closed());
    pump (10);
    EXPECT_NEAR (host.tube(), 100.0, 1e-3);
}

TEST_F (InteractiveSliderInput, DestroyedWithTheEditorOpen)
{
    auto host = std::make_unique<KnobHost> (processor);
    showInWindow (*host);
    doubleClick (host->slider);
    ASSERT_TRUE (pumpUntil ([&] { return host->slider.inlineEditor != nullptr; }));
    typeText ("12");
    juce::Component::SafePointer<juce::Component> field (host->slider.inlineEditor->getCurrentTextEditor());
    ASSERT_TRUE (field != nullptr && field->hasKeyboardFocus (false));
    const auto before = host->parameter.getValue();

    // Nothing typed is committed or restored on the way out, no gesture stays
    // open, and the field goes with the knob (with the focus it held).
    GestureLog log;
    host->parameter.addListener (&log);
    auto& parameter = host->parameter;
    host.reset();
    pump (20);
    parameter.removeListener (&log);
    EXPECT_EQ (field, nullptr);
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);
    EXPECT_EQ (parameter.getValue(), before);
    EXPECT_EQ (log.values, 0);
    EXPECT_EQ (log.begins, log.ends);
}
