#pragma once

#include "lookandfeel/QelDialogLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QelDialog
{
/** Base of every in-window dialog's card: paints itself as a panel and owns
    the look-and-feel its host draws with (set by the content's binder).
    Message thread only. */
class QelModalContent : public juce::Component
{
public:
    QelModalContent();
    ~QelModalContent() override;

    void paint (juce::Graphics&) override;

    /** Whether a Return that reaches the host confirms the dialog. */
    virtual bool confirmsOnReturn() { return true; }

    QelDialogLookAndFeel dialogLookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelModalContent)
};
} // namespace QelDialog
