/*
 * Expands printf-style numbered names and reads first..last ranges. One walker parses the pattern
 * for both pattern methods, which differ in their callbacks: one ignores the text and uses the
 * field count, the other builds the output.
 */
#include "Numbering.h"

#include <cctype>
#include <cstdlib>

namespace content {

// Walks the pattern; calls out(text) for literal text and field(zero, width) for the field.
template <typename Literal, typename Field>
static int walk(const Line& line, const std::string& pattern, Literal literal, Field field)
{
    int fields = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            literal(pattern[i]);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            literal('%');
            ++i;
            continue;
        }
        // For "%03d" the leading 0 sets zero and is also read as a digit of the width, giving 3.
        size_t j = i + 1;
        bool zero = j < pattern.size() && pattern[j] == '0';
        int width = 0;
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])))
            width = width * 10 + (pattern[j++] - '0');
        if (j >= pattern.size() || (pattern[j] != 'd' && pattern[j] != 'i') || width > 9)
            line.fail("bad number field in '" + pattern + "' (use %d or %03d, %% for a percent sign)");
        if (++fields > 1)
            line.fail("more than one number field in '" + pattern + "'");
        field(zero, width);
        // Leaves i on the closing letter; the loop's own step moves past it.
        i = j;
    }
    return fields;
}

bool Numbering::hasField(const Line& line, const std::string& pattern)
{
    return walk(line, pattern, [](char) {}, [](bool, int) {}) == 1;
}

std::string Numbering::format(const Line& line, const std::string& pattern, int number)
{
    std::string out;
    walk(
        line, pattern, [&](char c) { out += c; },
        [&](bool zero, int width) {
            // Sign and digits are kept apart so that zeros go between them: -5 has pad 4 - 2 = 2,
            // so "%04d" gives "-005" and "%4d" gives two spaces and "-5".
            std::string digits = std::to_string(number < 0 ? -number : number);
            std::string sign = number < 0 ? "-" : "";
            int pad = width - int(digits.size() + sign.size());
            if (pad > 0)
                digits = zero ? std::string(pad, '0') + digits : digits;
            out += zero ? sign + digits : std::string(pad > 0 ? pad : 0, ' ') + sign + digits;
        });
    return out;
}

bool Numbering::parseRange(const Line& line, const std::string& token, int& first, int& last)
{
    size_t dots = token.find("..");
    if (dots == std::string::npos || dots == 0)
        return false;
    // Anything but digits around the one pair of dots makes this an ordinary token, not a fault:
    // "a..b" and "1..2..3" return false.
    for (size_t i = 0; i < token.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(token[i])) || i == dots || i == dots + 1))
            return false;
    first = std::atoi(token.substr(0, dots).c_str());
    last = std::atoi(token.substr(dots + 2).c_str());
    // By now the token is plainly meant as a range, so "5..", "9..3" or a span above 100000
    // faults; "4..4" is allowed.
    if (token.size() == dots + 2 || last < first || last - first > 100000)
        line.fail("bad range '" + token + "'");
    return true;
}

} // namespace content
