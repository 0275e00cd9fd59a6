/*
 * Applies one seeded mutation to a copy of a preset's text and returns it, so the same generator
 * state always yields the same damaged file. The outcome is picked from seven cases: a cut, bit
 * flips, random bytes, a listed token, or an edit of one whole PARAM line.
 */
#pragma once

// One seeded mutation of a preset file's text: a cut, bit flips, random bytes,
// a hostile token, or a PARAM line duplicated, dropped or given a wild value.

#include <iterator>
#include <random>
#include <string>

inline std::string mutatePresetText (std::string text, std::mt19937& rng)
{
    static const char* const tokens[] = { "<", ">", "/>", "\"", "&", "&amp;", "&#0;", "&#xFFFFFF;", "<!--", "-->",
                                          "<![CDATA[", "]]>", "<PARAM id=\"tubeMix\" value=\"", "nan", "-nan",
                                          "1e999", "-1e308", "1e-320", "99999999999999999999", "</QuorlitharParamsV2>",
                                          "<QuorlitharParamsV2>", "\xff\xfe", "\xc3", "\0", "isStateA=\"1\" ",
                                          "<!DOCTYPE x [<!ENTITY e \"&e;\">]>" };
    const auto pick = [&rng] (size_t n) { return std::uniform_int_distribution<size_t> (0, n - 1) (rng); };
    // Ranges over 0 to size inclusive, so an insert or cut can land at the very end; empty text
    // gives 0.
    const auto position = [&] { return text.empty() ? size_t (0) : pick (text.size() + 1); };

    // Cases 4 to 6 all reach the default branch, so PARAM line edits come up three times in seven.
    switch (pick (7))
    {
        case 0:
            text.resize (position());
            break;
        case 1:
            // One to eight flips of a single random bit each; flipping the same bit twice cancels
            // it out.
            for (int flips = 1 + (int) pick (8); flips > 0 && ! text.empty(); --flips)
                text[pick (text.size())] ^= (char) (1u << pick (8));
            break;
        case 2:
        {
            std::string garbage (1 + pick (16), '\0');
            for (auto& c : garbage)
                c = (char) pick (256);
            text.insert (position(), garbage);
            break;
        }
        case 3:
        {
            const std::string token = tokens[pick (std::size (tokens))];
            // The "\0" entry converts to an empty string, so it is inserted as one explicit NUL
            // byte.
            text.insert (position(), token.empty() ? std::string (1, '\0') : token);
            break;
        }
        default:
        {
            // Work on whole PARAM lines: duplicate, drop, or give one a wild value.
            const auto start = text.find ("<PARAM", position());
            // Only a PARAM line that ends in a newline is used; if none follows the position, the
            // text is returned unchanged.
            const auto end = start == std::string::npos ? start : text.find ('\n', start);
            if (end == std::string::npos)
                break;
            const auto line = text.substr (start, end - start + 1);
            if (pick (3) == 0)
                text.insert (start, line);
            else if (pick (2) == 0)
                text.erase (start, line.size());
            else if (const auto quote = line.find ("value=\""); quote != std::string::npos)
                text.replace (start + quote + 7, line.find ('"', quote + 7) - quote - 7,
                              tokens[13 + pick (6)]);
            break;
        }
    }

    return text;
}
