#pragma once

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "AAX_Assert.h"
#include "AAX_IAutomationDelegate.h"
#include "AAX_IParameter.h"

//==============================================================================
/** A parameter's identifier (at most 31 characters, longer ones are cut) and its
    current value. Only the value's own kind can be read. The value is atomic: the
    host's update answers write it while a chunk save or compare on another
    thread reads it. */
template <typename T>
class AAX_CParameterValue final : public AAX_IParameterValue
{
public:
    explicit AAX_CParameterValue (AAX_CParamID identifier, T value = T())
        : mValue (value)
    {
        SetIdentifier (identifier);
    }

    AAX_CParameterValue* Clone() const override { return new AAX_CParameterValue (mIdentifier, Get()); }
    AAX_CParamID Identifier() const override { return mIdentifier; }

    bool GetValueAsBool (bool* value) const override { return getAs (value); }
    bool GetValueAsInt32 (int32_t* value) const override { return getAs (value); }
    bool GetValueAsFloat (float* value) const override { return getAs (value); }
    bool GetValueAsDouble (double* value) const override { return getAs (value); }
    bool GetValueAsString (AAX_IString*) const override { return false; }

    T Get() const noexcept { return mValue.load(); }
    void Set (const T& value) noexcept { mValue.store (value); }

    /** Stores identifier; 32 or more characters are cut to 31 and reported. */
    void SetIdentifier (AAX_CParamID identifier)
    {
        const auto len = identifier != nullptr ? std::strlen (identifier) : 0;
        AAX_ASSERT (len < eParameterDefaultMaxIdentifierSize);
        const auto kept = len < eParameterDefaultMaxIdentifierSize ? len : static_cast<size_t> (eParameterDefaultMaxIdentifierSize - 1);

        if (kept > 0)
            std::memcpy (mIdentifier, identifier, kept);

        mIdentifier[kept] = '\0';
    }

private:
    template <typename Out>
    bool getAs (Out* out) const
    {
        if constexpr (std::is_same_v<Out, T>)
        {
            if (out == nullptr)
                return false;

            *out = Get();
            return true;
        }
        else
        {
            return false;
        }
    }

    char mIdentifier[eParameterDefaultMaxIdentifierSize] = {};
    std::atomic<T> mValue;
};

//==============================================================================
/** The host-side mirror of one control: identifier, names, value and default in
    real units, steps, type, orientation, and the taper and display delegates it
    owns (clones of those it is given).

    With the host's automation delegate attached, a change the plug-in asks for is
    posted to the host (touch, set request, release) and the value changes only
    when the host confirms it through UpdateNormalizedValue. Without one, a change
    is applied at once. No lock: calls come serialised from the host's threads.
*/
template <typename T>
class AAX_CParameter : public AAX_IParameter
{
public:
    AAX_CParameter (AAX_CParamID identifier, const AAX_CString& name, T defaultValue,
                    const AAX_ITaperDelegate<T>& taperDelegate, const AAX_IDisplayDelegate<T>& displayDelegate,
                    bool automatable = false)
        : mName (name)
        , mAutomatable (automatable)
        , mTaperDelegate (taperDelegate.Clone())
        , mDisplayDelegate (displayDelegate.Clone())
        , mValue (identifier)
        , mDefaultValue (defaultValue)
    {
        SetToDefaultValue();
    }

    ~AAX_CParameter() override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->UnregisterParameter (Identifier());
    }

    AAX_CParameter (const AAX_CParameter&) = delete;
    AAX_CParameter& operator= (const AAX_CParameter&) = delete;

    //==========================================================================
    AAX_IParameterValue* CloneValue() const override { return new AAX_CParameterValue<T> (Identifier(), mValue.Get()); }
    AAX_CParamID Identifier() const override { return mValue.Identifier(); }

    void SetName (const AAX_CString& name) override
    {
        mName = name;

        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->ParameterNameChanged (Identifier());
    }

    const AAX_CString& Name() const override { return mName; }

    /** Keyed by length: a name of a length already present replaces it. */
    void AddShortenedName (const AAX_CString& name) override { mShortenedNames[name.Length()] = name; }

    /** The longest shortened name not longer than numCharacters; the shortest one
        when all are longer; the full name when it fits, when numCharacters is
        negative or when there are no shortened names. */
    const AAX_CString& ShortenedName (int32_t numCharacters) const override
    {
        if (numCharacters < 0 || mShortenedNames.empty() || static_cast<uint32_t> (numCharacters) >= mName.Length())
            return mName;

        const auto firstLonger = mShortenedNames.upper_bound (static_cast<uint32_t> (numCharacters));

        if (firstLonger == mShortenedNames.begin())
            return firstLonger->second;

        if (firstLonger == mShortenedNames.end())
            return mShortenedNames.rbegin()->second;

        return std::prev (firstLonger)->second;
    }

    void ClearShortenedNames() override { mShortenedNames.clear(); }
    bool Automatable() const override { return mAutomatable; }

    /** Unregisters from the old delegate and registers with the new one. */
    void SetAutomationDelegate (AAX_IAutomationDelegate* automationDelegate) override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->UnregisterParameter (Identifier());

        mAutomationDelegate = automationDelegate;

        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->RegisterParameter (Identifier());
    }

    void Touch() override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostTouchRequest (Identifier());
    }

    void Release() override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostReleaseRequest (Identifier());
    }

    //==========================================================================
    /** A value that is not a number changes nothing (checked before the taper,
        which would turn it into an integer for an integer parameter). */
    void SetNormalizedValue (double normalizedValue) override
    {
        if (mTaperDelegate != nullptr && !std::isnan (normalizedValue))
            setValue (mTaperDelegate->NormalizedToReal (normalizedValue));
    }

    double GetNormalizedValue() const override { return mTaperDelegate != nullptr ? mTaperDelegate->RealToNormalized (mValue.Get()) : 0.0; }

    /** A default that is not a number is ignored. */
    void SetNormalizedDefaultValue (double normalizedDefault) override
    {
        if (mTaperDelegate != nullptr && !std::isnan (normalizedDefault))
            mDefaultValue = mTaperDelegate->ConstrainRealValue (mTaperDelegate->NormalizedToReal (normalizedDefault));
    }

    double GetNormalizedDefaultValue() const override { return mTaperDelegate != nullptr ? mTaperDelegate->RealToNormalized (mDefaultValue) : 0.0; }
    void SetToDefaultValue() override { setValue (mDefaultValue); }

    //==========================================================================
    /** 0 is refused (reported; the count stays). */
    void SetNumberOfSteps (uint32_t numSteps) override
    {
        AAX_ASSERT (0 < numSteps);

        if (numSteps > 0)
            mNumSteps = numSteps;
    }

    uint32_t GetNumberOfSteps() const override { return mNumSteps; }
    uint32_t GetStepValue() const override { return GetStepValueFromNormalizedValue (GetNormalizedValue()); }

    /** step / (steps - 1), within 0 to 1; 0 with fewer than two steps. */
    double GetNormalizedValueFromStep (uint32_t step) const override
    {
        if (mNumSteps < 2)
            return 0.0;

        const auto normalized = (1.0 / static_cast<double> (mNumSteps - 1)) * static_cast<double> (step);
        return normalized < 0.0 ? 0.0 : (normalized > 1.0 ? 1.0 : normalized);
    }

    /** The nearest step, within 0 to steps - 1; 0 with fewer than two steps and
        for a value that is not a number. */
    uint32_t GetStepValueFromNormalizedValue (double normalizedValue) const override
    {
        if (mNumSteps < 2 || std::isnan (normalizedValue))
            return 0;

        const auto lastStep = static_cast<double> (mNumSteps - 1);
        const auto step = normalizedValue / (1.0 / lastStep) + 0.5;
        return static_cast<uint32_t> (step < 0.0 ? 0.0 : (step > lastStep ? lastStep : step));
    }

    void SetStepValue (uint32_t step) override
    {
        if (mNumSteps >= 2)
            SetNormalizedValue (GetNormalizedValueFromStep (step));
    }

    //==========================================================================
    /** The maximum is not applied: the current value's full text. */
    bool GetValueString (int32_t, AAX_CString* valueString) const override { return GetValueString (valueString); }

    bool GetValueString (AAX_CString* valueString) const override
    {
        return mDisplayDelegate != nullptr && valueString != nullptr && mDisplayDelegate->ValueToString (mValue.Get(), valueString);
    }

    bool GetNormalizedValueFromBool (bool, double*) const override { return false; }
    bool GetNormalizedValueFromInt32 (int32_t, double*) const override { return false; }
    bool GetNormalizedValueFromFloat (float value, double* normalizedValue) const override { return normalizedFrom (value, normalizedValue); }
    bool GetNormalizedValueFromDouble (double, double*) const override { return false; }

    bool GetNormalizedValueFromString (const AAX_CString& valueString, double* normalizedValue) const override
    {
        T value{};

        if (mTaperDelegate == nullptr || mDisplayDelegate == nullptr || normalizedValue == nullptr || !mDisplayDelegate->StringToValue (valueString, &value))
            return false;

        *normalizedValue = mTaperDelegate->RealToNormalized (value);
        return true;
    }

    bool GetBoolFromNormalizedValue (double, bool*) const override { return false; }
    bool GetInt32FromNormalizedValue (double, int32_t*) const override { return false; }
    bool GetFloatFromNormalizedValue (double normalizedValue, float* value) const override { return realFrom (normalizedValue, value); }
    bool GetDoubleFromNormalizedValue (double, double*) const override { return false; }

    /** True only when the text was made and the value lies within the taper. */
    bool GetStringFromNormalizedValue (double normalizedValue, int32_t maxNumChars, AAX_CString& valueString) const override
    {
        return stringFrom (normalizedValue, valueString, [maxNumChars] (const AAX_IDisplayDelegate<T>& display, T real, AAX_CString& out)
                           { return display.ValueToString (real, maxNumChars, &out); });
    }

    bool GetStringFromNormalizedValue (double normalizedValue, AAX_CString& valueString) const override
    {
        return stringFrom (normalizedValue, valueString, [] (const AAX_IDisplayDelegate<T>& display, T real, AAX_CString& out)
                           { return display.ValueToString (real, &out); });
    }

    bool SetValueFromString (const AAX_CString& valueString) override
    {
        T value{};

        if (mDisplayDelegate == nullptr || !mDisplayDelegate->StringToValue (valueString, &value))
            return false;

        setValue (value);
        return true;
    }

    //==========================================================================
    bool GetValueAsBool (bool* value) const override { return mValue.GetValueAsBool (value); }
    bool GetValueAsInt32 (int32_t* value) const override { return mValue.GetValueAsInt32 (value); }
    bool GetValueAsFloat (float* value) const override { return mValue.GetValueAsFloat (value); }
    bool GetValueAsDouble (double* value) const override { return mValue.GetValueAsDouble (value); }

    /** The output is written only when the text could be made. */
    bool GetValueAsString (AAX_IString* value) const override
    {
        if (value == nullptr)
            return false;

        AAX_CString text;
        const auto made = GetValueString (&text);

        if (made)
            *value = text;

        return made;
    }

    bool SetValueWithBool (bool value) override { return setWith (value); }
    bool SetValueWithInt32 (int32_t value) override { return setWith (value); }
    bool SetValueWithFloat (float value) override { return setWith (value); }
    bool SetValueWithDouble (double value) override { return setWith (value); }
    bool SetValueWithString (const AAX_IString& value) override { return SetValueFromString (AAX_CString (value.Get())); }

    void SetType (AAX_EParameterType type) override { mType = type; }
    AAX_EParameterType GetType() const override { return mType; }
    void SetOrientation (AAX_EParameterOrientation orientation) override { mOrientation = orientation; }
    AAX_EParameterOrientation GetOrientation() const override { return mOrientation; }

    //==========================================================================
    /** A taper of another value type is ignored. With preserveValue the real value
        stays (re-normalised under the new taper); otherwise the normalised
        position stays and the real value follows the new taper. */
    void SetTaperDelegate (AAX_ITaperDelegateBase& taperDelegate, bool preserveValue) override
    {
        auto* typed = dynamic_cast<AAX_ITaperDelegate<T>*> (&taperDelegate);

        if (typed == nullptr)
            return;

        const auto hadTaper = mTaperDelegate != nullptr;
        const auto oldNormalized = GetNormalizedValue();
        mTaperDelegate.reset (typed->Clone());
        mNeedNotify = true;

        if (!hadTaper)
            SetToDefaultValue();
        else if (preserveValue)
            setValue (mValue.Get());
        else
            UpdateNormalizedValue (oldNormalized);
    }

    /** A display of another value type is ignored. */
    void SetDisplayDelegate (AAX_IDisplayDelegateBase& displayDelegate) override
    {
        auto* typed = dynamic_cast<AAX_IDisplayDelegate<T>*> (&displayDelegate);

        if (typed == nullptr)
            return;

        mDisplayDelegate.reset (typed->Clone());

        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostCurrentValue (Identifier(), GetNormalizedValue());
    }

    /** Stores the confirmed value and reports it back to the host, unless it is
        the value already held and no notification is pending. A value that is
        not a number is ignored: it would pass the taper's constrain and be saved. */
    void UpdateNormalizedValue (double normalizedValue) override
    {
        if (mTaperDelegate == nullptr || std::isnan (normalizedValue))
            return;

        const auto real = mTaperDelegate->NormalizedToReal (normalizedValue);

        if (!mNeedNotify && real == mValue.Get())
            return;

        mValue.Set (real);

        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostCurrentValue (Identifier(), normalizedValue);

        mNeedNotify = false;
    }

private:
    /** The set-value path: a request to the host with an automation delegate,
        an immediate update without one. A value that is not a number changes
        nothing; infinities are constrained by the taper. */
    void setValue (T real)
    {
        if (mTaperDelegate == nullptr || std::isnan (real))
            return;

        const auto normalized = mTaperDelegate->RealToNormalized (real);

        if (mAutomationDelegate != nullptr)
        {
            Touch();
            mAutomationDelegate->PostSetValueRequest (Identifier(), normalized);
            Release();
            return;
        }

        mNeedNotify = true;
        UpdateNormalizedValue (normalized);
    }

    template <typename In>
    bool setWith (In value)
    {
        if constexpr (std::is_same_v<In, T>)
        {
            setValue (value);
            return true;
        }
        else
        {
            return false;
        }
    }

    template <typename In>
    bool normalizedFrom (In value, double* normalizedValue) const
    {
        if constexpr (std::is_same_v<In, T>)
        {
            if (mTaperDelegate == nullptr || normalizedValue == nullptr)
                return false;

            *normalizedValue = mTaperDelegate->RealToNormalized (value);
            return true;
        }
        else
        {
            return false;
        }
    }

    template <typename Out>
    bool realFrom (double normalizedValue, Out* value) const
    {
        if constexpr (std::is_same_v<Out, T>)
        {
            if (mTaperDelegate == nullptr || value == nullptr)
                return false;

            *value = mTaperDelegate->NormalizedToReal (normalizedValue);
            return true;
        }
        else
        {
            return false;
        }
    }

    template <typename Convert>
    bool stringFrom (double normalizedValue, AAX_CString& valueString, Convert convert) const
    {
        if (mTaperDelegate == nullptr || mDisplayDelegate == nullptr)
            return false;

        const auto real = mTaperDelegate->NormalizedToReal (normalizedValue);
        return convert (*mDisplayDelegate, real, valueString) && mTaperDelegate->GetMinimumValue() <= real && real <= mTaperDelegate->GetMaximumValue();
    }

    AAX_CString mName;
    std::map<uint32_t, AAX_CString> mShortenedNames;
    bool mAutomatable;
    uint32_t mNumSteps = 128;
    AAX_EParameterType mType = AAX_eParameterType_Continuous;
    AAX_EParameterOrientation mOrientation = 0;
    std::unique_ptr<AAX_ITaperDelegate<T>> mTaperDelegate;
    std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplayDelegate;
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    bool mNeedNotify = true;
    AAX_CParameterValue<T> mValue;
    T mDefaultValue;
};
