/*
 * Converts a parameter's value both ways between its real range and the normalised range. Both
 * directions pass through ConstrainRealValue, so a normalised value outside 0..1 still yields a
 * real value inside the range.
 */
#pragma once

#include "AAX_ITaperDelegate.h"

/** A straight line between minimum and maximum. Values outside the range are
    clamped; equal ends map every value to the middle of the normalised range. */
template <typename T, int32_t RealPrecision = 0>
class AAX_CLinearTaperDelegate final : public AAX_ITaperDelegate<T>
{
public:
    explicit AAX_CLinearTaperDelegate (T minValue = 0, T maxValue = 1)
        : mMinValue (minValue)
        , mMaxValue (maxValue)
    {
    }

    AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate (*this); }
    T GetMaximumValue() const override { return mMaxValue; }
    T GetMinimumValue() const override { return mMinValue; }

    T ConstrainRealValue (T value) const override
    {
        if (mMinValue == mMaxValue)
            return mMinValue;

        /* Ordering the ends first lets a reversed range (minimum above maximum) clamp too: with
           min 10, max 0 and value 12, the result is 10. */
        const auto lo = mMinValue < mMaxValue ? mMinValue : mMaxValue;
        const auto hi = mMinValue < mMaxValue ? mMaxValue : mMinValue;

        if (value > hi)
            return hi;

        if (value < lo)
            return lo;

        return value;
    }

    T NormalizedToReal (double normalizedValue) const override
    {
        /* Computed in double and then cast to T, so integer types truncate: min 0, max 10 and
           normalised 0.55 give 5.5, stored as 5 for int. */
        const auto real = (static_cast<double> (mMaxValue) - static_cast<double> (mMinValue)) * normalizedValue + static_cast<double> (mMinValue);
        return ConstrainRealValue (static_cast<T> (real));
    }

    double RealToNormalized (T realValue) const override
    {
        const auto constrained = ConstrainRealValue (realValue);

        /* With equal ends the division below would be zero by zero. */
        if (mMinValue == mMaxValue)
            return 0.5;

        return (static_cast<double> (constrained) - static_cast<double> (mMinValue)) / (static_cast<double> (mMaxValue) - static_cast<double> (mMinValue));
    }

private:
    T mMinValue;
    T mMaxValue;
};
