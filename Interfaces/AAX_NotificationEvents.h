#pragma once

#include "AAX.h"

/** Notifications the host sends to the effect (NotificationReceived) and the
    effect to the host, as four-character codes. */
enum AAX_ENotificationEvent : AAX_CTypeID
{
    AAX_eNotificationEvent_EnteringOfflineMode = 0x4158656F,        // 'AXeo'
    AAX_eNotificationEvent_ExitingOfflineMode = 0x4158786F,         // 'AXxo'
    AAX_eNotificationEvent_ASProcessingState = 0x41535076,          // 'ASPv'
    AAX_eNotificationEvent_TrackNameChanged = 0x4158746E,           // 'AXtn'
    AAX_eNotificationEvent_SideChainBeingConnected = 0x41587363,    // 'AXsc'
    AAX_eNotificationEvent_SideChainBeingDisconnected = 0x41587364, // 'AXsd'
    AAX_eNotificationEvent_TransportStateChanged = 0x41587473,      // 'AXts'
    AAX_eNotificationEvent_ParameterNameChanged = 0x4158706E,       // 'AXpn'
};
