#pragma once

#include "AAX.h"

// The procedures a component registers with the host.

/** Selector the host hands back for each registered process procedure. */
using AAX_CSelector = uint32_t;
/** Which factory a procedure pointer registered with AddProcPtr is. */
using AAX_CProcPtrID = uint32_t;

constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectParameters = 0;
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectGUI = 1;

/** Real-time process procedure: an array of instance contexts [begin, end). */
using AAX_CProcessProc = void (AAX_CALLBACK*) (void* const inInstancesBegin[], const void* inInstancesEnd);
/** Called when an instance's context is created or destroyed. */
using AAX_CInstanceInitProc = int32_t (AAX_CALLBACK*) (const void* inInstanceContext, int32_t inAction);
/** Background work between blocks. */
using AAX_CBackgroundProc = int32_t (AAX_CALLBACK*)();
