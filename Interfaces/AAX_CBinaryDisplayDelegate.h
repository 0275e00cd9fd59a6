#pragma once

// On/off parameters use the number display; no binary display exists.
#include "AAX_CNumberDisplayDelegate.h"
