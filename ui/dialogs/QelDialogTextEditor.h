#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace QelDialog
{
/** The dialogs' text field: Return in a single-line field runs returnCallback
    (when set) instead of the framework's asynchronous return notification.
    Message thread only. */
class QelDialogTextEditor final : public juce::TextEditor
{
public:
    QelDialogTextEditor() = default;
    ~QelDialogTextEditor() override;

    void returnPressed() override;

    std::function<void()> returnCallback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelDialogTextEditor)
};
} // namespace QelDialog
