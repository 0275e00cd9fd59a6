#pragma once

/** Keeps a stage running for a hold length after its amount reaches zero: the
    hold is refreshed while the raw amount or its smoother is above 1e-5, and
    otherwise counts down by the sub-block length. A stage runs while its hold
    is above zero. */
inline void updateHoldCounter (int& hold, float rawAmount, float smoothedAmount, int holdLength, int numSamples) noexcept
{
    if (rawAmount > 1.0e-5f || smoothedAmount > 1.0e-5f)
        hold = holdLength;
    else if (hold > 0)
        hold = hold > numSamples ? hold - numSamples : 0;
}
