/*
 * Builds the A/B popup's four bar buttons, styles them as one rounded column, and wires each click
 * to run its action and then ask the enclosing call-out box to close. resized stacks the buttons
 * from the top in construction order, each at most 32 px high.
 */
#include "QelStateMenu.h"

#include "EditorCommandIds.h"
#include "lookandfeel/EmbeddedFonts.h"

QelStateMenu::QelStateMenu (const juce::String& copyToOtherText, bool pasteEnabled, Action copyToOther,
                            Action copyState, Action paste, Action reset)
    : copyToOtherButton (copyToOtherText, juce::Font (montserratFont (18.0f)))
    , copyStateButton ("Copy state", juce::Font (montserratFont (18.0f)))
    , pasteStateButton ("Paste state", juce::Font (montserratFont (18.0f)))
    , resetButton ("Reset to default", juce::Font (montserratFont (18.0f)))
{
    setOpaque (false);
    // Only the first button rounds its top corners and only the last rounds its bottom ones, so
    // the four read as one rounded block.
    addMenuButton (copyToOtherButton, std::move (copyToOther), true, true, false, false);
    addMenuButton (copyStateButton, std::move (copyState), false, false, false, false);
    addMenuButton (pasteStateButton, std::move (paste), false, false, false, false);
    addMenuButton (resetButton, std::move (reset), false, false, true, true);
    // Applied after styling, so a paste with nothing to paste shows disabled from the start.
    pasteStateButton.setEnabled (pasteEnabled);
}

void QelStateMenu::addMenuButton (BarButton& button, Action action, bool topLeft, bool topRight, bool bottomLeft,
                                  bool bottomRight)
{
    addAndMakeVisible (button);
    button.drawOutline = false;
    button.lightText = true;
    button.justification = juce::Justification::centredLeft;
    button.textIndent = 16;
    button.barStyle = true;
    button.cornerRadius = 12.0f;
    button.roundTopLeft = topLeft;
    button.roundTopRight = topRight;
    button.roundBottomLeft = bottomLeft;
    button.roundBottomRight = bottomRight;
    button.repaint();

    // The SafePointer is captured because running the action can delete this menu. The action is
    // moved into the lambda, so the lambda owns it.
    button.onClick = [safeThis = juce::Component::SafePointer<QelStateMenu> (this), action = std::move (action)]
    {
        // The action may close the editor's popup itself; the menu is checked again after it.
        if (action != nullptr)
            action();
        // If the action destroyed the menu, nothing is left to dismiss and touching safeThis would
        // be invalid.
        if (safeThis == nullptr)
            return;
        // A posted command is handled later by the box, so the box is not torn down from inside
        // this button's own click.
        if (auto* box = safeThis->findParentComponentOfClass<juce::CallOutBox>())
            box->postCommandMessage (EditorCommandIds::callOutBoxDismissCommandId);
    };
}

void QelStateMenu::resized()
{
    int y = 0;
    for (auto* button : {&copyToOtherButton, &copyStateButton, &pasteStateButton, &resetButton})
    {
        // A menu shorter than 128 px squeezes the last buttons. For example, at height 100 the
        // buttons get 32, 32, 32 and 4 px.
        const auto height = juce::jmin (32, getHeight() - y);
        button->setBounds (0, y, getWidth(), juce::jmax (0, height));
        y += juce::jmax (0, height);
    }
}
