#pragma once

// On/off parameters use the linear taper with two steps; no binary taper exists.
#include "AAX_CLinearTaperDelegate.h"
