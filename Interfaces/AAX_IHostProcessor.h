#pragma once

#include "AAX_IACFHostProcessor.h"

/** An offline effect as the library sees it: every version in one. */
class AAX_IHostProcessor : public AAX_IACFHostProcessor_V2
{
protected:
    ~AAX_IHostProcessor() = default;
};
