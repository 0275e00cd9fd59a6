#pragma once

#include "AAX_IACFEffectGUI.h"

/** The effect's editor object as the library and the framework's adaptor see it. */
class AAX_IEffectGUI : public AAX_IACFEffectGUI_V2
{
protected:
    ~AAX_IEffectGUI() = default;
};
