#pragma once

// The framework's adaptor includes this header; the library has no native-only
// utilities beyond those its other headers declare.
#include "AAX.h"
