#pragma once

#include <iomanip>
#include <locale>
#include <sstream>

#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"

/** Shows a value in fixed notation with Precision decimals, always with '.' as
    the separator whatever the process locale, and reads a number from the start
    of a text ("12.5 dB" reads as 12.5). */
template <typename T, int32_t Precision = 2, int32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate final : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CNumberDisplayDelegate* Clone() const override { return new AAX_CNumberDisplayDelegate (*this); }

    bool ValueToString (T value, AAX_CString* valueString) const override
    {
        std::ostringstream stream;
        stream.imbue (std::locale::classic());
        stream << std::fixed << std::setprecision (Precision) << static_cast<double> (value);
        valueString->Set (stream.str().c_str());
        return true;
    }

    /** As above, cut to maxNumChars characters; a cut that ends on the decimal
        point drops the point too. */
    bool ValueToString (T value, int32_t maxNumChars, AAX_CString* valueString) const override
    {
        ValueToString (value, valueString);
        const auto limit = static_cast<uint32_t> (maxNumChars > 0 ? maxNumChars : 0);
        const auto length = valueString->Length();

        if (length > limit)
            valueString->Erase (limit, length - limit);

        if (limit > 0 && valueString->Length() == limit && valueString->Get()[limit - 1] == '.')
            valueString->Erase (limit - 1, 1);

        return true;
    }

    bool StringToValue (const AAX_CString& valueString, T* value) const override
    {
        std::istringstream stream (valueString.StdString());
        stream.imbue (std::locale::classic());
        double parsed = 0.0;

        if (!(stream >> parsed))
        {
            *value = 0;
            return false;
        }

        *value = static_cast<T> (parsed);
        return true;
    }
};
