#pragma once

#include "EmbeddedFontLookAndFeel.h"

/** Text in the embedded typefaces; the base of the dialog and call-out
    look-and-feels, never created by itself. */
class QelGlobalLNF : public EmbeddedFontLookAndFeel
{
protected:
    QelGlobalLNF() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelGlobalLNF)
};
