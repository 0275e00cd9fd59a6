#pragma once

#include "AAX_Callbacks.h"
#include "ACF/acfbasetypes.h"

/** {729DD3E6-D3DC-484C-9169-F064A012601D}: the host feature that lists the stem formats it supports. */
inline constexpr acfUID AAXATTR_ClientFeature_StemFormat{0x729DD3E6, 0xD3DC, 0x484C, {0x91, 0x69, 0xF0, 0x64, 0xA0, 0x12, 0x60, 0x1D}};
