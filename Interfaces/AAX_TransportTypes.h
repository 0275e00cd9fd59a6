/*
 * Transport-state payload whose fields all default to zero, so any field left unfilled reads as
 * zero.
 */
#pragma once

#include "AAX.h"

/** Payload of AAX_eNotificationEvent_TransportStateChanged. */
struct AAX_TransportStateInfo_V1
{
    int32_t mTransportState = 0;
    int32_t mRecordMode = 0;
    AAX_CBoolean mIsRecordEnabled = 0;
    AAX_CBoolean mIsRecording = 0;
    AAX_CBoolean mIsTakeRecording = 0;
};
