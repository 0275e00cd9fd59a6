#pragma once

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "AAX.h"
#include "AAX_Errors.h"

namespace aaxhost
{

/** What a host object received: one line per call, the method's name followed by
    its arguments, and the answer every recorded method gives. */
class HostCallLog
{
public:
    /** Records name and args (each written with <<, separated by blanks) and
        returns the object's answer. */
    template <typename... Args>
    AAX_Result record (const char* name, const Args&... args) const
    {
        std::ostringstream line;
        line << name;
        ((line << ' ' << printable (args)), ...);

        const std::lock_guard<std::mutex> guard (lock);
        lines.push_back (line.str());
        return answer;
    }

    std::vector<std::string> calls() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return lines;
    }

    /** The last call, or "" when none was made. */
    std::string lastCall() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return lines.empty() ? std::string() : lines.back();
    }

    void clearCalls()
    {
        const std::lock_guard<std::mutex> guard (lock);
        lines.clear();
    }

    /** What every recorded method answers: a value no wrapper makes up itself. */
    AAX_Result answer = 4242;

private:
    template <typename T>
    static const T& printable (const T& value)
    {
        return value;
    }
    static std::string printable (const char* text) { return text == nullptr ? "(null)" : text; }
    static std::string printable (char* text) { return printable (static_cast<const char*> (text)); }
    static const void* printable (const void* pointer) { return pointer; }

    mutable std::mutex lock;
    mutable std::vector<std::string> lines;
};

} // namespace aaxhost
