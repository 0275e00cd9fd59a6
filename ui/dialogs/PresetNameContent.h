#pragma once

#include "TextInputContent.h"

namespace QelDialog
{
/** The 640 x 224 card that asks for a preset name: Return in the field confirms. */
class PresetNameContent final : public TextInputContent
{
public:
    PresetNameContent (const juce::String& title, const juce::String& message, const juce::String& initialText);
    ~PresetNameContent() override;

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameContent)
};

/** Wires the buttons and Return to finish, sets the content's look-and-feel on
    the host, and gives the field the focus with its text selected. */
void bindPresetNameContent (PresetNameContent* content, juce::Component* host, std::function<void (int)> finish);
} // namespace QelDialog
