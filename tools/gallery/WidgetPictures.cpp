// Bar buttons, the output meter and the knob readout.
#include "GalleryPictures.h"

#include "QelQuorlitharAudioProcessor.h"
#include "lookandfeel/EmbeddedFonts.h"
#include "lookandfeel/QuorLookAndFeel.h"
#include "widgets/BarButton.h"
#include "widgets/InteractiveSlider.h"
#include "widgets/LEDBar.h"

#include <memory>

namespace
{
const juce::Colour cream (0xFFF2F0E9);
const juce::Colour dark (0xFF1C1C1C);
// A name long enough to show how the preset display fits text that is too wide for it.
const juce::String longDirtyName ("Factory/Warm Vox With A Name Far Too Long For The Bar");

void caption (juce::Graphics& g, const juce::String& text, int x, int y)
{
    g.setColour (cream.withAlpha (0.7f));
    g.setFont (montserratFont (12.0f));
    // The caption box is 640 x 16 and left-aligned at (x, y).
    g.drawText (text, x, y, 640, 16, juce::Justification::centredLeft);
}

/** Every style at rest, hovered, toggled and disabled, and the preset display
    with a long dirty name at three widths. */
juce::Image barButtons()
{
    juce::Image sheet (juce::Image::ARGB, 820, 460, true);
    juce::Graphics g (sheet);
    g.fillAll (dark);

    // Each Variant pairs a caption with a setup routine, so the three styles and four states
    // combine into a 3 x 4 grid.
    struct Variant
    {
        const char* label;
        std::function<void (BarButton&)> setUp;
    };
    const Variant styles[] = {
        { "bar", [] (BarButton& b) { b.barStyle = true; } },
        { "plain", [] (BarButton&) {} },
        { "panel", [] (BarButton& b) { b.panelStyle = b.hoverTint = true; } },
    };
    const Variant states[] = {
        { "rest", [] (BarButton&) {} },
        { "hover", [] (BarButton& b) { b.hoverLevel = 1.0f; } },
        { "toggled", [] (BarButton& b) { b.setToggleVisual (true); } },
        { "disabled", [] (BarButton& b) { b.hoverLevel = 1.0f; b.setToggleVisual (true); b.setEnabled (false); } },
    };

    int y = 12;
    for (const auto& style : styles)
    {
        caption (g, style.label, 12, y + 8);
        int x = 80;
        for (const auto& state : states)
        {
            // A fresh button per cell keeps state from one cell out of the next. The style is set
            // up first, then the state.
            BarButton b ("SAVE AS", juce::Font (montserratFont (14.0f)));
            b.setSize (150, 32);
            style.setUp (b);
            state.setUp (b);
            g.drawImageAt (snapshotOf (b), x, y);
            caption (g, state.label, x, y + 34);
            // Columns are 180 pixels apart: a 150-pixel button plus a gap. The fourth column ends
            // at 80 + 540 + 150 = 770, within the 820-pixel sheet.
            x += 180;
        }
        // Rows are 64 pixels apart: a 32-pixel button, then its caption at y + 34.
        y += 64;
    }

    caption (g, "preset display, dirty, long name: 360, 160 and 40 px wide", 12, y);
    y += 20;
    int x = 12;
    // x steps by width + 24, placing the three displays at 12, 396 and 580; the last ends at 620.
    for (int width : { 360, 160, 40 })
    {
        BarButton b ("Preset", juce::Font (montserratFont (15.0f)));
        b.setSize (width, 34);
        b.barStyle = true;
        b.setToggleVisual (true);
        b.getProperties().set ("isPresetDisplay", true);
        b.getProperties().set ("presetName", longDirtyName);
        b.getProperties().set ("presetDirty", true);
        g.drawImageAt (snapshotOf (b), x, y);
        x += width + 24;
    }
    y += 50;

    caption (g, "short clean name; panel button with its own hover colour; cross-fade halfway", 12, y);
    y += 20;
    BarButton shortName ("Preset", juce::Font (montserratFont (15.0f)));
    shortName.setSize (360, 34);
    shortName.barStyle = true;
    shortName.getProperties().set ("isPresetDisplay", true);
    shortName.getProperties().set ("presetName", "Factory/Default");
    g.drawImageAt (snapshotOf (shortName), 12, y);

    BarButton coloured ("OK", juce::Font (montserratFont (14.0f)));
    coloured.setSize (120, 34);
    coloured.panelStyle = true;
    coloured.hoverLevel = 1.0f;
    // 0xFF3A7BD5 does not fit in an int, so the value is cast to int64 to keep it positive when
    // stored in the property.
    coloured.getProperties().set ("hoverARGB", (juce::int64) 0xFF3A7BD5);
    g.drawImageAt (snapshotOf (coloured), 400, y);

    BarButton fading ("+", juce::Font (montserratFont (22.0f)));
    fading.setSize (60, 34);
    fading.barStyle = true;
    fading.setToggleVisual (true);
    fading.setTextAnimated ("-");
    // A fade of 0.5 stops the text change from "+" to "-" exactly halfway.
    fading.textFade = 0.5f;
    g.drawImageAt (snapshotOf (fading), 548, y);
    return sheet;
}

/** The meter in the editor's 48 x 272 bounds at a few output levels. */
juce::Image meterLevels()
{
    QelQuorlitharAudioProcessor processor;
    // Each pair holds a left and a right level in dB, from -100 (silence) up to 0. The pair -0.5 /
    // -0.51 shows two channels that are nearly equal.
    const std::pair<float, float> levels[] = { { -100.0f, -100.0f }, { -40.0f, -45.0f }, { -12.0f, -16.0f },
                                               { -3.0f, -6.0f }, { -0.5f, -0.51f }, { 0.0f, 0.0f } };
    juce::Image sheet (juce::Image::ARGB, 6 * 90 + 20, 330, true);
    juce::Graphics g (sheet);
    g.fillAll (dark);

    int x = 20;
    for (const auto& [left, right] : levels)
    {
        // A new meter for each level, so nothing from an earlier level is shown.
        LEDBar meter (processor);
        meter.setBounds (0, 0, 48, 272);
        processor.outputLevelDb[0].store (left);
        processor.outputLevelDb[1].store (right);
        // Calling the timer callback directly makes the meter read the levels just stored, without
        // waiting for a running timer.
        meter.timerCallback();
        g.drawImageAt (snapshotOf (meter), x, 12);
        // The caption starts 14 pixels left of the meter so the wider level text sits under it.
        caption (g, juce::String (left, 2) + " / " + juce::String (right, 2), x - 14, 292);
        x += 90;
    }
    return sheet;
}

/** A pink and a black knob with the readout shown, and one with the inline
    editor open and a value typed. */
juce::Image knobReadout()
{
    QuorLookAndFeel lnf;
    juce::Image sheet (juce::Image::ARGB, 3 * 170 + 20, 200, true);
    juce::Graphics g (sheet);
    g.fillAll (dark);

    // Builds each knob the same way, with a 0..100 range. Only the type, value and suffix differ
    // between knobs.
    const auto makeKnob = [&lnf] (const char* type, double value, const char* suffix)
    {
        auto knob = std::make_unique<InteractiveSlider>();
        knob->setLookAndFeel (&lnf);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setRotaryParameters (juce::degreesToRadians (-135.0f), juce::degreesToRadians (135.0f), true);
        knob->setRange (0.0, 100.0);
        knob->setValue (value, juce::dontSendNotification);
        knob->setColour (juce::Slider::textBoxTextColourId, cream);
        knob->getProperties().set ("knob_type", type);
        knob->getProperties().set ("valueSuffix", suffix);
        knob->readoutFontHeight = 22.0f;
        knob->setSize (150, 150);
        return knob;
    };

    auto pink = makeKnob ("pink", 42.5, "");
    pink->showReadout();
    g.drawImageAt (snapshotOf (*pink), 20, 12);
    caption (g, "readout, Jost", 20, 170);

    auto black = makeKnob ("black", 100.0, "%");
    black->showReadout();
    g.drawImageAt (snapshotOf (*black), 190, 12);
    caption (g, "readout with suffix, Montserrat", 190, 170);

    // The editor is opened the way a double click opens it.
    auto editing = makeKnob ("blue", 12.0, "");
    // The call goes through juce::Component& so the base class's public declaration is used.
    // Virtual dispatch still reaches the slider's own handler. The event is at the origin, with
    // the slider as source and target and a click count of 2.
    static_cast<juce::Component&> (*editing).mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                                                 juce::MouseInputSource::defaultPressure,
                                                 juce::MouseInputSource::defaultOrientation,
                                                 juce::MouseInputSource::defaultRotation, 0.0f, 0.0f,
                                                 editing.get(), editing.get(), juce::Time(), {}, juce::Time(), 2, false));
    // The text is typed only if the double click opened an editor. Otherwise the picture shows the
    // knob without one.
    if (auto* label = editing->inlineEditor.getComponent())
        if (auto* ed = label->getCurrentTextEditor())
            ed->setText ("-3,75");
    g.drawImageAt (snapshotOf (*editing), 360, 12);
    caption (g, "inline editor open", 360, 170);

    // Each knob's inline editor and look-and-feel are detached while lnf still exists.
    for (auto* knob : { pink.get(), black.get(), editing.get() })
    {
        knob->removeInlineEditor();
        knob->setLookAndFeel (nullptr);
    }
    return sheet;
}
} // namespace

std::vector<GalleryPicture> widgetPictures()
{
    return {
        { "bar-buttons", barButtons },
        { "led-meter", meterLevels },
        { "knob-readout", knobReadout },
    };
}
