#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the editor puts its controls, in editor pixels (752 x 608), so the
    background's panels, dials and captions sit under them. */
namespace ArtLayout
{
inline constexpr int editorWidth = 752;
inline constexpr int editorHeight = 608;
inline constexpr float topBarHeight = 60.0f;

inline const juce::Rectangle<float> logoArea{32.0f, 0.0f, 128.0f, 64.0f};
inline const juce::Rectangle<float> mixPanel{24.0f, 76.0f, 496.0f, 384.0f};
inline const juce::Rectangle<float> meterPanel{536.0f, 76.0f, 192.0f, 384.0f};
inline const juce::Rectangle<float> bottomPanel{24.0f, 466.0f, 704.0f, 126.0f};

/** The output meter's fifteen LED rows, bottom first, and its columns. */
inline const juce::Rectangle<float> meterLeds{566.6f, 129.0f, 34.7f, 270.0f};
inline constexpr int meterLedCount = 15;

inline const juce::Point<float> emblemCentre{676.0f, 526.0f};

struct Dial
{
    juce::Point<float> centre;
    const char* caption;
};

// The six 128-pixel mix knobs and the six 64-pixel knobs of the bottom row.
inline const Dial mixDials[]{
    {{112, 176}, "FET"},
    {{272, 176}, "TUBE"},
    {{432, 176}, "TAPE"},
    {{112, 368}, "PUNCH"},
    {{272, 368}, "QUOR"},
    {{432, 368}, "WARMTH"},
};
inline const Dial smallDials[]{
    {{80, 512}, "INPUT"},
    {{176, 512}, "LOW CUT"},
    {{272, 512}, "DEPTH"},
    {{368, 512}, "TONE"},
    {{464, 512}, "HIGH CUT"},
    {{584, 512}, "OUTPUT"},
};
} // namespace ArtLayout
