/*
 * Tests for two fading overlays. ImageFadeOverlay reads time from ManualClock, eases its opacity
 * with smoothstep and stretches its image over the whole component. EphemeralOverlay moves alpha
 * by whole timer ticks, which runTicks drives by calling timerCallback until isAnimating turns
 * false.
 */
#include "GuiBench.h"
#include "ImageProbe.h"
#include "widgets/EphemeralOverlay.h"
#include "widgets/ImageFadeOverlay.h"

namespace
{
// Ticks until the overlay's timer stops (or the limit), alpha recorded after each.
std::vector<float> runTicks (EphemeralOverlay& overlay, int limit = 200)
{
    std::vector<float> alphas;
    // The limit stops the loop if an overlay never stops animating.
    while (overlay.isAnimating() && (int) alphas.size() < limit)
    {
        overlay.timerCallback();
        alphas.push_back (overlay.getAlpha());
    }
    return alphas;
}

juce::Image whiteImage()
{
    return ImageProbe::render (8, 8, [] (juce::Graphics& g)
                               { g.fillAll (juce::Colours::white); });
}
} // namespace

TEST (ImageFadeOverlay, FadeFollowsTheClockWithSmoothstep)
{
    ManualClock clock;
    ImageFadeOverlay overlay;
    overlay.setImage (whiteImage());
    overlay.fadeTo (true);
    ASSERT_TRUE (overlay.isFading());

    struct Step
    {
        juce::uint32 at;
        float opacity;
        bool fading;
    };
    // Times count from 1000 ms on the manual clock over a 150 ms fade. 75 ms is halfway, so t =
    // 0.5 and smoothstep gives 0.5. At 149 ms, t = 0.99333 and 3t² - 2t³ = 0.9998672. At 150 ms
    // the fade ends exactly at 1.
    for (const auto& s : {Step{0, 0.0f, true}, Step{75, 0.5f, true}, Step{149, 0.9998672f, true}, Step{150, 1.0f, false}})
    {
        clock.set (1000 + s.at);
        overlay.timerCallback();
        EXPECT_NEAR (overlay.getOpacity(), s.opacity, 1e-5f) << s.at << " ms";
        EXPECT_EQ (overlay.isFading(), s.fading) << s.at << " ms";
    }

    // Asking for the opacity it already has does not start a fade.
    overlay.fadeTo (true); // already there
    EXPECT_FALSE (overlay.isFading());

    overlay.fadeTo (false);
    EXPECT_TRUE (overlay.isFading());
    // A direct set clamps to 1 and cancels the running fade.
    overlay.setOpacity (1.5f);
    EXPECT_EQ (overlay.getOpacity(), 1.0f);
    EXPECT_FALSE (overlay.isFading());
}

TEST (ImageFadeOverlay, PaintsTheImageAtItsOpacityOverTheWholeComponent)
{
    ImageFadeOverlay overlay;
    overlay.setSize (40, 20);
    overlay.setImage (whiteImage());
    // 0.0005 of 255 is about 0.13, which rounds to alpha 0.
    overlay.setOpacity (0.0005f);
    EXPECT_EQ (ImageProbe::snapshot (overlay).getPixelAt (20, 10).getAlpha(), 0);
    overlay.setOpacity (0.5f);
    const auto image = ImageProbe::snapshot (overlay);
    // The 8x8 image is stretched over all 40x20, so corners and centre all sit near 128, which is
    // half of 255.
    for (const auto& p : {juce::Point<int> (3, 3), juce::Point<int> (20, 10), juce::Point<int> (36, 16)})
        EXPECT_NEAR (image.getPixelAt (p.x, p.y).getAlpha(), 128, 1) << p.toString();
}

TEST (EphemeralOverlay, ShowAndHideTakeNineTicks)
{
    EphemeralOverlay overlay;
    overlay.show (0.8f);
    EXPECT_TRUE (overlay.isVisible());
    auto alphas = runTicks (overlay);
    ASSERT_EQ (alphas.size(), 9u);
    // After the fifth of nine ticks the alpha is 5/9 of the target, which shows an even ramp.
    EXPECT_NEAR (alphas[4], 0.8f * 5.0f / 9.0f, 1.0f / 255.0f);
    EXPECT_NEAR (alphas.back(), 0.8f, 0.5f / 255.0f);
    EXPECT_TRUE (overlay.isVisible());

    overlay.hide();
    alphas = runTicks (overlay);
    ASSERT_EQ (alphas.size(), 9u);
    EXPECT_EQ (alphas.back(), 0.0f);
    EXPECT_FALSE (overlay.isVisible());
}

TEST (EphemeralOverlay, PulsesRiseAndFallByTicks)
{
    EphemeralOverlay overlay;
    // Each pulse rises for 4 ticks to a peak at index 3 and falls for 16 to zero at index 19, so
    // two pulses take 40 ticks.
    overlay.pulse (60, 260, 0.4f, 2);
    const auto alphas = runTicks (overlay);
    ASSERT_EQ (alphas.size(), 40u);
    for (size_t peak : {3u, 23u})
        EXPECT_NEAR (alphas[peak], 0.4f, 0.5f / 255.0f) << peak;
    for (size_t trough : {19u, 39u})
        EXPECT_EQ (alphas[trough], 0.0f) << trough;
    EXPECT_FALSE (overlay.isVisible());

    overlay.pulse (50, 300, 0.4f, 0); // a pulse always runs once
    // A count of 0 still gives one pulse: 50 ms takes 3 rise ticks and 300 ms takes 18 fall ticks.
    EXPECT_EQ (runTicks (overlay).size(), 3u + 18u);
}

TEST (EphemeralOverlay, HoldLevelsAndInstantHide)
{
    struct Case
    {
        float requested, held;
    };
    // Requested levels are clamped to 0..1, and the overlay stays visible even when held at 0.
    for (const auto& c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}})
    {
        EphemeralOverlay overlay;
        overlay.show (c.requested);
        runTicks (overlay);
        EXPECT_EQ (overlay.getAlpha(), c.held);
        EXPECT_TRUE (overlay.isVisible());
    }

    EphemeralOverlay faint;
    faint.setVisible (true);
    // Hiding from an alpha this faint skips the fade and hides the overlay at once.
    faint.setAlpha (0.001f);
    faint.hide();
    EXPECT_FALSE (faint.isAnimating());
    EXPECT_FALSE (faint.isVisible());
}

TEST (EphemeralOverlay, CornersFollowRadiusAndFlags)
{
    EphemeralOverlay overlay;
    overlay.setSize (40, 30);
    overlay.colour = juce::Colours::white;
    overlay.setVisible (true);
    overlay.setAlpha (1.0f);
    auto cornerAlpha = [&]
    { return ImageProbe::render (40, 30, [&] (juce::Graphics& g)
                                 { overlay.paint (g); })
          .getPixelAt (0, 0)
          .getAlpha(); };

    // With a 10 px radius the corner pixel falls outside the rounded shape.
    overlay.setCornerRadius (10.0f);
    EXPECT_EQ (cornerAlpha(), 0);
    overlay.setCornerRadius (0.0f);
    EXPECT_EQ (cornerAlpha(), 255);
    overlay.cornerRadius = 10.0f; // radius without flags: still square
    EXPECT_EQ (cornerAlpha(), 255);
}
