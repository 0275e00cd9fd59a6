#pragma once

#include "EmbeddedDialogHost.h"

#include <functional>
#include <memory>

namespace QelDialog
{
/** The finish function of one launched dialog: hands the result to the
    caller's handler while the dialog is still shown, then closes it. Does
    nothing once the editor is gone; skips the handler once the content is.
    Editor is any component with pushEmbeddedDialog and closeEmbeddedDialog. */
template <typename Editor, typename Content>
struct ResultClosure
{
    juce::Component::SafePointer<Editor> editor;
    juce::Component::SafePointer<Content> content;
    juce::Component::SafePointer<juce::Component> host;
    std::function<void (Content*, int)> handler;

    void operator() (int result) const
    {
        if (editor == nullptr)
            return;

        // Work on copies: the handler may open the next dialog, and closing
        // destroys the host's copy of this closure.
        const auto handlerCopy = handler;
        auto* const hostToClose = host.getComponent();
        const auto editorStillThere = editor;

        if (handlerCopy && content != nullptr)
            handlerCopy (content.getComponent(), result);

        if (editorStillThere != nullptr)
            editorStillThere->closeEmbeddedDialog (hostToClose);
    }
};

/** Builds a content with factory, wraps it in a host, pushes the host onto the
    editor's dialog stack and binds the content's controls to the finish
    function. A null editor or a factory that makes nothing shows nothing. */
template <typename Content, typename Editor>
void launchEmbeddedDialog (Editor* editor,
                           const std::function<std::unique_ptr<Content>()>& factory,
                           const std::function<void (Content*, juce::Component*, std::function<void (int)>)>& binder,
                           std::function<void (Content*, int)> handler)
{
    if (editor == nullptr)
        return;

    auto made = factory();
    if (made == nullptr)
        return;

    auto* const content = made.get();
    auto host = createEmbeddedDialogHost (std::move (made));
    const ResultClosure<Editor, Content> closure { editor, content, host.get(), std::move (handler) };
    host->setResultCallback (closure);

    auto* const shown = editor->pushEmbeddedDialog (std::move (host));
    if (binder && shown != nullptr)
        binder (content, shown, closure);
}
} // namespace QelDialog
