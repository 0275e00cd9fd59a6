#pragma once

#include <set>
#include <string>

#include "AAX_Assert.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"

namespace AAX
{
namespace Exception
{

/** The base of the library's exceptions: a description, the function and the line
    (both may be empty), and the message built from them once. */
class Any
{
public:
    explicit Any (std::string description, std::string function = {}, std::string line = {})
        : mDesc (std::move (description))
        , mFunction (std::move (function))
        , mLine (std::move (line))
        , mWhat (buildWhat (mDesc, mFunction, mLine))
    {
    }

    virtual ~Any() = default;

    const std::string& Desc() const noexcept { return mDesc; }
    const std::string& Function() const noexcept { return mFunction; }
    const std::string& Line() const noexcept { return mLine; }
    /** The description, then " func:" and the function and " line:" and the line
        where those are not empty. */
    const std::string& What() const noexcept { return mWhat; }

private:
    static std::string buildWhat (const std::string& desc, const std::string& function, const std::string& line)
    {
        auto what = desc;

        if (!function.empty())
            what += " func:" + function;

        if (!line.empty())
            what += " line:" + line;

        return what;
    }

    std::string mDesc, mFunction, mLine, mWhat;
};

/** A failing result code, described as its name text followed by the code in
    parentheses, e.g. "AAX_ERROR_NULL_OBJECT (-20004)". */
class ResultError : public Any
{
public:
    explicit ResultError (AAX_Result result)
        : Any (AAX_ResultCodeName (result) + " (" + std::to_string (result) + ")")
        , mResult (result)
    {
    }

    AAX_Result Result() const noexcept { return mResult; }

private:
    AAX_Result mResult;
};

} // namespace Exception
} // namespace AAX

/** Guards a sequence of calls: storing a code that is not accepted (only success
    is) traces it and throws AAX::Exception::ResultError. After a throw the object
    holds success again and GetLastError() gives the failing code.
    Local to one call; never shared between threads.
*/
class AAX_CheckedResult
{
public:
    AAX_CheckedResult (AAX_Result result = AAX_SUCCESS)
        : mCurrent (result)
    {
        Check();
    }

    AAX_CheckedResult& operator= (AAX_Result result)
    {
        mCurrent = result;
        Check();
        return *this;
    }

    AAX_Result Result() const noexcept { return mCurrent; }
    AAX_Result GetLastError() const noexcept { return mLastError; }

private:
    void Check()
    {
        if (mAccepted.count (mCurrent) != 0)
            return;

        const AAX::Exception::ResultError error (mCurrent);
        mLastError = mCurrent;
        mCurrent = AAX_SUCCESS;
        AAX_SendHostTrace (AAX_eTracePriorityHost_Normal, "AAX_CheckedResult - throwing %s", error.What().c_str());
        throw error;
    }

    AAX_Result mCurrent;
    AAX_Result mLastError = AAX_SUCCESS;
    std::set<AAX_Result> mAccepted{AAX_SUCCESS};
};
