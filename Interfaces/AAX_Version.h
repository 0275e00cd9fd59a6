#pragma once

// Interface revision of this library; the framework's adaptor checks it at compile time.
#define AAX_SDK_VERSION (0x0209)
#define AAX_SDK_CURRENT_REVISION (20209000)
#define AAX_SDK_2p4p0_REVISION (20204000)
#define AAX_SDK_2p6p1_REVISION (20206100)
