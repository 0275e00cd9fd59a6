#pragma once

#include "QelGlobalLNF.h"

/** Owned by every in-window dialog's content and set on the dialog's host:
    text fields are rounded dark fields with a white ring while focused, and
    window borders and title bars draw nothing. Message thread only. */
class QelDialogLookAndFeel final : public QelGlobalLNF
{
public:
    QelDialogLookAndFeel() = default;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                    juce::ResizableWindow&) override {}
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int, const juce::Image*,
                                     bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelDialogLookAndFeel)
};
