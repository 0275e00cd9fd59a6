#include "EmbeddedDialogHost.h"

namespace QelDialog
{
EmbeddedDialogHost::EmbeddedDialogHost (std::unique_ptr<QelModalContent> contentToShow)
    : content (contentToShow.get()), ownedContent (std::move (contentToShow))
{
    setOpaque (false);
    setInterceptsMouseClicks (true, false);
    setMouseClickGrabsKeyboardFocus (false);
    if (content != nullptr)
        addAndMakeVisible (content);
    setWantsKeyboardFocus (true);
    addMouseListener (&focusOnClick, true); // runs after the clicked component's own focus handling
}

EmbeddedDialogHost::~EmbeddedDialogHost()
{
    removeMouseListener (&focusOnClick);
    // The content owns the look-and-feel the host may still draw with.
    setLookAndFeel (nullptr);
    onResult = nullptr;
    ownedContent.reset();
}

void EmbeddedDialogHost::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x80000000));
}

void EmbeddedDialogHost::resized()
{
    if (content == nullptr)
        return;

    const int w = content->getWidth() > 0 ? content->getWidth() : 640;
    const int h = content->getHeight() > 0 ? content->getHeight() : 384;
    content->setBounds ((getWidth() - w) / 2, (getHeight() - h) / 2, w, h);
}

bool EmbeddedDialogHost::keyPressed (const juce::KeyPress& key)
{
    // The result closes the host, which clears onResult: run a copy.
    const auto answer = [callback = onResult] (int result)
    {
        if (callback)
            callback (result);
    };

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        answer (0);
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        if (content == nullptr)
            return false;
        if (! content->confirmsOnReturn() && ! key.getModifiers().isCtrlDown())
            return false;
        answer (1);
        return true;
    }

    return false;
}

void EmbeddedDialogHost::takeKeyboardFocus()
{
    // A button of the card takes the focus on its own press; moving it away
    // then would lose the button's click.
    if (hasKeyboardFocus (true))
        return;

    juce::Component* target = this;
    if (content != nullptr)
        for (auto* child : content->getChildren())
            if (dynamic_cast<juce::TextEditor*> (child) != nullptr && child->isShowing())
            {
                target = child;
                break;
            }

    target->grabKeyboardFocus();
}

void EmbeddedDialogHost::setResultCallback (std::function<void (int)> callback)
{
    onResult = std::move (callback);
}

std::unique_ptr<EmbeddedDialogHost> createEmbeddedDialogHost (std::unique_ptr<QelModalContent> content)
{
    return std::make_unique<EmbeddedDialogHost> (std::move (content));
}
} // namespace QelDialog
