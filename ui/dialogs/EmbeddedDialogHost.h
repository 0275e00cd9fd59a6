#pragma once

#include "QelModalContent.h"

#include <functional>
#include <memory>

namespace QelDialog
{
/** Covers the whole editor with a 50 % black veil, takes every click aimed at
    the editor below, centres its content and turns Escape and Return into the
    dialog's result (0 and 1).

    The host owns its content. A host is deleted on the message loop after it
    has been closed, never inside one of its own or its content's handlers.
    Message thread only. */
class EmbeddedDialogHost final : public juce::Component
{
public:
    explicit EmbeddedDialogHost (std::unique_ptr<QelModalContent> contentToShow);
    ~EmbeddedDialogHost() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    void setResultCallback (std::function<void (int)> callback);

    /** Gives the dialog the keyboard focus unless something in it holds it
        already: its text field where it has one, else the host. A click
        anywhere on the host or its content does this, so that the user takes
        the keys back with a click after typing in another window. */
    void takeKeyboardFocus();

    QelModalContent* const content;
    std::function<void (int)> onResult;

private:
    struct FocusOnClick final : juce::MouseListener
    {
        explicit FocusOnClick (EmbeddedDialogHost& h)
            : host (h)
        {
        }
        void mouseDown (const juce::MouseEvent&) override { host.takeKeyboardFocus(); }
        EmbeddedDialogHost& host;
    };

    std::unique_ptr<QelModalContent> ownedContent;
    FocusOnClick focusOnClick{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedDialogHost)
};

std::unique_ptr<EmbeddedDialogHost> createEmbeddedDialogHost (std::unique_ptr<QelModalContent> content);
} // namespace QelDialog
