#pragma once

#include "AAX.h"

/** A MIDI port of the algorithm's context: the packets that arrived for this
    block, and a way to send packets on. */
class AAX_IMIDINode
{
public:
    virtual ~AAX_IMIDINode() {}

    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    virtual AAX_Result PostMIDIPacket (AAX_CMidiPacket* packet) = 0;
};
