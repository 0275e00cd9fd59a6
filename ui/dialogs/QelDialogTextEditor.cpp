#include "QelDialogTextEditor.h"

namespace QelDialog
{
QelDialogTextEditor::~QelDialogTextEditor()
{
    returnCallback = nullptr;
}

void QelDialogTextEditor::returnPressed()
{
    if (! returnCallback)
    {
        juce::TextEditor::returnPressed();
        return;
    }

    const auto callback = returnCallback; // the callback may close the dialog
    callback();
}
} // namespace QelDialog
