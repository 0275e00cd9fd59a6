/*
 * Tests BarButton and QelvoxPanelToggleHitboxButton: mouse and key input through a shown window,
 * hover and text fades driven by a manual clock, body and text colours per style read from pixels,
 * cross-fade alpha, and preset-name elision. The tests set internal fields directly and call
 * timerCallback by hand after setting the clock, so each step sees exactly the time it sets.
 * Rendering checks go through ImageProbe snapshots and compare pixel alpha or the red channel.
 */
#include "GuiBench.h"
#include "ImageProbe.h"
#include "lookandfeel/EmbeddedFonts.h"
#include "widgets/BarButton.h"
#include "widgets/QelvoxPanelToggleHitboxButton.h"

namespace
{
juce::Font buttonFont (float height = 14.0f)
{
    // All BarButton tests share this font, so text widths and pixel positions stay comparable.
    return juce::Font (montserratFont (height));
}

// A window with one bar button in its top-left part and free space elsewhere.
struct ButtonHost final : juce::Component
{
    ButtonHost()
    {
        addAndMakeVisible (button);
        // The point (170, 80) that the tests use as "outside" lies in the host but clear of this
        // 120×30 button.
        button.setBounds (10, 10, 120, 30);
        setSize (200, 100);
        // The callbacks only count, so the cases below can check running totals.
        button.onClick = [this] { ++clicks; };
        button.onRightClick = [this] (const juce::MouseEvent&) { ++rightClicks; };
    }

    BarButton button { "Save", buttonFont() };
    int clicks = 0, rightClicks = 0;
};

using BarButtonInput = GuiTest;
} // namespace

TEST_F (BarButtonInput, MouseSequences)
{
    ManualClock clock;
    ButtonHost host;
    showInWindow (host);
    auto& b = host.button;
    const juce::Point<int> outside (170, 80);

    struct Case
    {
        const char* what;
        std::function<void()> input;
        int clicks, rightClicks;
        float hoverTarget;
    };
    // Expected counts are running totals, and the rows build on each other in order. Right clicks
    // never toggle. The hover lock keeps hoverTarget at 1 after a leave, and clearing the lock
    // alone leaves it at 1 until the next enter and leave. Return and Space with focus add no
    // clicks.
    const Case cases[] = {
        { "left click", [&] { click (b); }, 1, 0, 1.0f },
        { "leave", [&] { mouseMove (host, outside); }, 1, 0, 0.0f },
        { "right click", [&] { rightClick (b); }, 1, 1, 1.0f },
        { "leave again", [&] { mouseMove (host, outside); }, 1, 1, 0.0f },
        { "right click, no handler", [&] { b.onRightClick = nullptr; rightClick (b); }, 1, 1, 1.0f },
        { "left click after it", [&] { click (b); }, 2, 1, 1.0f },
        { "leave with hover lock", [&] { b.getProperties().set ("menuHoverLock", true); mouseMove (host, outside); }, 2, 1, 1.0f },
        { "lock cleared", [&] { b.getProperties().set ("menuHoverLock", false); }, 2, 1, 1.0f },
        { "enter and leave", [&] { mouseMove (b, { 5, 5 }); mouseMove (host, outside); }, 2, 1, 0.0f },
        { "Return and Space with focus", [&] { b.setWantsKeyboardFocus (true); b.grabKeyboardFocus();
                                               pressKey (juce::KeyPress::returnKey); pressKey (juce::KeyPress::spaceKey, {}, ' '); }, 2, 1, 0.0f },
    };

    // With clicking toggling the state, the toggle must be on exactly when the number of left
    // clicks is odd.
    b.setClickingTogglesState (true);
    for (const auto& c : cases)
    {
        c.input();
        pump (5);
        EXPECT_EQ (host.clicks, c.clicks) << c.what;
        EXPECT_EQ (host.rightClicks, c.rightClicks) << c.what;
        EXPECT_EQ (b.getToggleState(), host.clicks % 2 == 1) << c.what << ": only left clicks toggle";
        EXPECT_FLOAT_EQ (b.hoverTarget, c.hoverTarget) << c.what;
        EXPECT_FALSE (b.rightClickActive) << c.what << ": the right release is swallowed";
    }
}

TEST (BarButton, HoverAndTextFadesFollowTheClock)
{
    ManualClock clock;
    BarButton b ("+", buttonFont());
    b.setHoverTarget (1.0f);
    b.setTextAnimated ("-");
    EXPECT_EQ (b.fadeFromText, "+");

    struct Step
    {
        juce::uint32 at;
        float hover, fade;
        bool fading;
    };
    // Steps are absolute times from 1000, and both fades take 150 ms: they are halfway at 75 ms
    // and complete at 150 ms, when textFading ends and fadeFromText takes the new text.
    for (const auto& s : { Step { 0, 0.0f, 0.0f, true }, Step { 75, 0.5f, 0.5f, true }, Step { 150, 1.0f, 1.0f, false } })
    {
        clock.set (1000 + s.at);
        b.timerCallback();
        EXPECT_FLOAT_EQ (b.hoverLevel, s.hover) << s.at;
        EXPECT_FLOAT_EQ (b.textFade, s.fade) << s.at;
        EXPECT_EQ (b.textFading, s.fading) << s.at;
    }
    EXPECT_EQ (b.fadeFromText, "-");

    b.setTextAnimated ("-"); // same text, no fade running
    EXPECT_FALSE (b.textFading);
    b.setHoverTarget (0.0f); // a new target starts from the current level
    clock.advance (30);
    b.timerCallback();
    // 1 − 30/150 = 0.8, so this button's hover moves linearly, unlike the smoothstep of the hitbox
    // button below.
    EXPECT_FLOAT_EQ (b.hoverLevel, 0.8f);
}

// Halfway through a cross-fade both texts are drawn with alpha 128.
TEST (BarButton, CrossFadeHalfwayDrawsBothTextsAtHalfAlpha)
{
    ManualClock clock;
    auto render = [] (const juce::String& from, const juce::String& to, bool halfway)
    {
        BarButton b (from, buttonFont (40.0f));
        b.setSize (60, 60);
        // A transparent background with white text makes alpha the only measure of text coverage.
        b.panelStyle = b.useCustomColours = true;
        b.customBackground = juce::Colours::transparentBlack;
        b.customText = juce::Colours::white;
        if (halfway)
        {
            b.setTextAnimated (to);
            b.textFade = 0.5f;
        }
        return ImageProbe::snapshot (b);
    };

    const auto plus = render ("+", {}, false);
    const auto minus = render ("-", {}, false);
    const auto both = render ("+", "-", true);

    int onlyPlus = 0, overlap = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
        {
            const auto p = plus.getPixelAt (x, y).getAlpha(), m = minus.getPixelAt (x, y).getAlpha();
            const auto a = both.getPixelAt (x, y).getAlpha();
            // Where only '+' is fully opaque the result must be 128. Where both glyphs are fully
            // opaque, two half layers composite to 128 + 128·127/255, which is about 191.
            if (p == 255 && m == 0)
            {
                EXPECT_EQ (a, 128) << x << "," << y;
                ++onlyPlus;
            }
            if (p == 255 && m == 255)
            {
                EXPECT_NEAR (a, 128 + 128 * 127 / 255, 1) << x << "," << y;
                ++overlap;
            }
        }
    // The counts make sure both checks actually ran on enough pixels.
    EXPECT_GT (onlyPlus, 10);
    EXPECT_GT (overlap, 0);
}

TEST (BarButton, StyleColours)
{
    struct Case
    {
        const char* what;
        std::function<void (BarButton&)> setUp;
        juce::uint32 body;
        bool lightText;
    };
    // Disabled states, of the button or of its parent, give the resting body and dark text even
    // when the button is hovered and toggled or lightText is set. The tint case expects the body
    // halfway between the panel colour and the hover colour.
    const Case cases[] = {
        { "bar at rest", [] (BarButton&) {}, 0xff383838, false },
        { "bar hovered and toggled", [] (BarButton& b) { b.hoverLevel = 1.0f; b.setToggleVisual (true); }, 0xff4c4c4c, true },
        { "bar disabled, hovered and toggled", [] (BarButton& b) { b.hoverLevel = 1.0f; b.setToggleState (true, juce::dontSendNotification); b.setEnabled (false); }, 0xff383838, false },
        { "bar whose parent is disabled", [] (BarButton& b) { b.hoverLevel = 1.0f; b.lightText = true; b.getParentComponent()->setEnabled (false); }, 0xff383838, false },
        { "plain", [] (BarButton& b) { b.barStyle = false; b.lightText = true; }, 0xff4c4c4c, true },
        { "panel", [] (BarButton& b) { b.barStyle = false; b.panelStyle = true; }, 0xff2d2d2d, true },
        { "panel, hover tint halfway", [] (BarButton& b) { b.barStyle = false; b.panelStyle = b.hoverTint = true; b.hoverLevel = 0.5f; },
          juce::Colour (0xff2d2d2d).interpolatedWith (juce::Colour (0xffd368ac), 0.5f).getARGB(), true },
        { "panel, own hover colour", [] (BarButton& b) { b.barStyle = false; b.panelStyle = true; b.hoverLevel = 1.0f; b.getProperties().set ("hoverARGB", (juce::int64) 0xff102030); }, 0xff102030, true },
    };

    for (const auto& c : cases)
    {
        // A fresh parent per case lets the disabled-parent case disable it without affecting the
        // other cases.
        juce::Component parent;
        BarButton b ("MMMMMMMMMMMM", buttonFont (20.0f));
        parent.addAndMakeVisible (b);
        b.setBounds (0, 0, 200, 40);
        b.barStyle = true;
        c.setUp (b);
        const auto image = ImageProbe::snapshot (b);
        // Row 2 lies above the scanned text band from y = 10 to 30, so it reads the body only.
        EXPECT_EQ (image.getPixelAt (100, 2).getARGB(), c.body) << c.what;

        // The text's most saturated pixel tells which text colour was used.
        int brightest = 0, darkest = 255;
        for (int y = 10; y < 30; ++y)
            for (int x = 20; x < 180; ++x)
            {
                // Only red is compared: light text must reach 0xf0 somewhere, and dark text must
                // come within 2 of 0x1c.
                const int v = image.getPixelAt (x, y).getRed();
                brightest = std::max (brightest, v);
                darkest = std::min (darkest, v);
            }
        if (c.lightText)
            EXPECT_GE (brightest, 0xf0) << c.what;
        else
            EXPECT_LE (darkest, 0x1c + 2) << c.what;
    }
}

TEST (BarButton, PresetDisplayElidesTheNameAndKeepsTheMark)
{
    const auto font = buttonFont (14.0f);
    const juce::String longName ("Factory Crunch With A Very Long Name That Cannot Fit Anywhere");
    // The widths of a space and the star serve as the tolerances of the painted checks below.
    const int space = BarButton::textWidth (" ", font), star = BarButton::textWidth ("*", font);
    ASSERT_GT (space, 0);
    EXPECT_EQ (BarButton::textWidth ("", font), 0);
    EXPECT_GT (BarButton::textWidth ("a ", font), BarButton::textWidth ("a", font)) << "trailing spaces count";

    struct Case
    {
        int room;
        const char* expected; // nullptr: a true prefix with "..."
    };
    const int full = BarButton::textWidth (longName, font);
    // Room 0 gives an empty string. The width of ".." still gives "...". Exactly the full width
    // keeps the whole name. 150 and 60 must give a true prefix ending in "...".
    for (const auto& c : { Case { 0, "" }, Case { BarButton::textWidth ("..", font), "..." }, Case { full, longName.toRawUTF8() },
                           Case { 150, nullptr }, Case { 60, nullptr } })
    {
        const auto elided = BarButton::elide (longName, (float) c.room, font);
        if (c.expected != nullptr)
        {
            EXPECT_EQ (elided, juce::String (c.expected)) << c.room;
            continue;
        }
        ASSERT_TRUE (elided.endsWith ("...")) << c.room;
        const auto prefix = elided.dropLastCharacters (3);
        EXPECT_TRUE (longName.startsWith (prefix));
        EXPECT_LE (BarButton::textWidth (elided, font), c.room);
        EXPECT_GT (BarButton::textWidth (longName.substring (0, prefix.length() + 1) + "...", font), c.room)
            << "the longest prefix that fits";
    }

    // Painted: the ink of " name... *" stays inside the button and is centred.
    BarButton b ("Preset", font);
    b.setSize (160, 30);
    b.barStyle = true;
    b.setToggleVisual (true);
    b.getProperties().set ("isPresetDisplay", true);
    b.getProperties().set ("presetName", longName);
    b.getProperties().set ("presetDirty", true);
    const auto image = ImageProbe::snapshot (b);
    // The first and last columns holding a red value above 0x80 bound the painted text.
    int first = -1, last = -1;
    for (int x = 0; x < 160; ++x)
        for (int y = 0; y < 30; ++y)
            if (image.getPixelAt (x, y).getRed() > 0x80)
            {
                first = first < 0 ? x : first;
                last = x;
            }
    EXPECT_GE (first, space - 1);
    EXPECT_LE (last, 160 - 1);
    EXPECT_NEAR (first, 160 - 1 - last, star + space) << "label and mark are centred together";

    // Too narrow for two spaces and the mark: two spaces and the mark remain.
    b.setSize (2 * space + star - 1, 30);
    // The width minus two spaces and the star is negative here, so it is clamped to 0, and eliding
    // into 0 gives an empty name.
    EXPECT_EQ (BarButton::elide (longName, (float) std::max (b.getWidth() - 2 * space - star, 0), font), "");
}

TEST (QelvoxPanelToggleHitboxButton, HoverEasesWithSmoothstep)
{
    ManualClock clock;
    QelvoxPanelToggleHitboxButton b;
    b.animateTo (2.0f);
    // Asking for 2 is expected to leave a hover target of 1.
    EXPECT_FLOAT_EQ (b.hoverTarget, 1.0f);
    // The times are absolute and go back from 75 to 30. At 30 the level must be 0.104, the
    // smoothstep of 0.2 (3·0.04 − 2·0.008), so the level follows the time elapsed since animateTo
    // rather than the previous level.
    for (const auto& [at, level] : { std::pair { 0u, 0.0f }, std::pair { 75u, 0.5f }, std::pair { 30u, 0.104f }, std::pair { 150u, 1.0f } })
    {
        clock.set (1000 + at);
        b.timerCallback();
        EXPECT_NEAR (b.hoverLevel, level, 1e-6f) << at;
    }
}
