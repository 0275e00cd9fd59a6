#pragma once

#include "AAX.h"

/** The answer of a forwarding operation whose host version is missing. Each out
    location given is cleared first, so a caller that reads it without checking
    the result finds zero (false, null) rather than whatever it held before.
*/
template <typename... Out>
AAX_Result AAX_AnswerWithoutVersion (AAX_Result answer, Out*... outs) noexcept
{
    ((outs != nullptr ? static_cast<void> (*outs = Out{}) : static_cast<void> (0)), ...);
    return answer;
}
