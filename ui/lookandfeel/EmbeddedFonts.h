#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's four typefaces, made once per process from the TrueType files
    carried inside the library, and the font makers built on them.

    The typefaces are function-local statics: the first call (from any thread)
    creates them, they live until the library unloads, and one that fails to
    load stays null for the life of the process. Everything else here runs on
    the message thread. */

const juce::String& montserratFamilyName();
const juce::String& jostFamilyName();

juce::Typeface::Ptr montserratMediumTypeface();
juce::Typeface::Ptr montserratBoldTypeface();
juce::Typeface::Ptr montserratLightTypeface();
juce::Typeface::Ptr jostTypeface();

/** Makes sure all four typefaces exist (Medium, Light, Bold, Jost). */
void loadEmbeddedTypefaces();

/** Font makers: a height in pixels in, options carrying the embedded typeface out. */
juce::FontOptions montserratFont (float height);
juce::FontOptions montserratBoldFont (float height);
juce::FontOptions jostFont (float height);
juce::FontOptions montserratFontWithFallback (float height);

/** The embedded typeface that serves a font, chosen by its typeface name
    ("montserrat" first, then "light" before boldness; "jost"; anything else
    gets Montserrat Medium). Null only when that typeface failed to load. */
juce::Typeface::Ptr typefaceForFont (const juce::Font& font);

/** Width in whole pixels of one line of text, whitespace glyphs left out. */
int measureTextWidth (const juce::String& text, const juce::FontOptions& options);

/** The font itself when it already carries one of the embedded typefaces,
    otherwise the same height and styling on the typeface typefaceForFont picks.
    The framework resolves a font without a typeface through the process-wide
    default look-and-feel only, which a plug-in must leave alone; the editor's
    look-and-feels hand out fonts through this instead. */
juce::Font withEmbeddedTypeface (const juce::Font& font);
