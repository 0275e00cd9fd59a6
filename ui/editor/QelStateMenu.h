#pragma once

#include "widgets/BarButton.h"

#include <functional>

/** The A/B popup: four stacked buttons (copy to the other slot, copy state,
    paste state, reset to default). Each click runs its action and then closes
    the call-out box the menu sits in. 160 x 128 px; paints nothing itself.
    Message thread only. */
class QelStateMenu final : public juce::Component
{
public:
    using Action = std::function<void()>;

    QelStateMenu (const juce::String& copyToOtherText, bool pasteEnabled, Action copyToOther, Action copyState,
                  Action paste, Action reset);

    void paint (juce::Graphics&) override {}
    void resized() override;

    BarButton copyToOtherButton, copyStateButton, pasteStateButton, resetButton;

private:
    void addMenuButton (BarButton& button, Action action, bool topLeft, bool topRight, bool bottomLeft,
                        bool bottomRight);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelStateMenu)
};
