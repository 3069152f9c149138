/*
 * Sorts a line's tokens into positional words and key=value options, and turns option text into
 * numbers, flags and sizes. The typed getters record the key they are asked for, given or not, and
 * finish() faults on a given key that was not recorded, so it must run after the last getter. The
 * line is held by reference and must outlive the object.
 */
#include "Options.h"

#include <cctype>
#include <cstdlib>

namespace content {

// end is the position of the '=', so npos (there is none) and 0 (nothing before it) are refused;
// after that text[0] can be read.
static bool isKey(const std::string& text, size_t end)
{
    if (end == 0 || end == std::string::npos)
        return false;
    for (size_t i = 0; i < end; ++i) {
        char c = text[i];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    }
    return !std::isdigit(static_cast<unsigned char>(text[0]));
}

Options::Options(const Line& line, size_t first) : m_line(line)
{
    for (size_t i = first; i < line.tokens.size(); ++i) {
        const Token& token = line.tokens[i];
        size_t equals = token.text.find('=');
        // A quoted token stays positional even when it reads like a=b, and so does 2x=3, whose
        // left part starts with a digit.
        if (!token.quoted && isKey(token.text, equals)) {
            std::string key = token.text.substr(0, equals);
            if (m_values.count(key))
                line.fail("option '" + key + "' given twice");
            // Only the first '=' splits: a=b=c gives the value "b=c", and "a=" gives an empty
            // value that still counts as given.
            m_values[key] = token.text.substr(equals + 1);
        } else {
            m_positional.push_back(token);
        }
    }
}

const std::string& Options::word(size_t index, const char* what) const
{
    if (index >= m_positional.size())
        m_line.fail(std::string("missing ") + what);
    return m_positional[index].text;
}

std::string Options::text(const std::string& key, const std::string& fallback)
{
    m_used.insert(key);
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

double Options::number(const std::string& key, double fallback)
{
    m_used.insert(key);
    auto it = m_values.find(key);
    // The fallback stands in only for an absent key; an empty value goes to parseNumber() and
    // faults.
    return it == m_values.end() ? fallback : parseNumber(m_line, it->second);
}

int Options::integer(const std::string& key, int fallback)
{
    m_used.insert(key);
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : parseInteger(m_line, it->second);
}

bool Options::flag(const std::string& key, bool fallback)
{
    m_used.insert(key);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    // The match is exact, so "True" or an empty value faults instead of counting as false.
    if (it->second == "1" || it->second == "true" || it->second == "yes")
        return true;
    if (it->second == "0" || it->second == "false" || it->second == "no")
        return false;
    m_line.fail("option '" + key + "' wants true or false, not '" + it->second + "'");
}

void Options::finish() const
{
    for (const auto& [key, value] : m_values)
        if (!m_used.count(key))
            m_line.fail("unknown option '" + key + "'");
}

double parseNumber(const Line& line, const std::string& text)
{
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The conversion must reach the terminator: "12px" stops at the p and faults. Empty text needs
    // its own test, because end is at the terminator there too.
    if (text.empty() || *end != '\0')
        line.fail("'" + text + "' is not a number");
    return value;
}

int parseInteger(const Line& line, const std::string& text)
{
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        line.fail("'" + text + "' is not an integer");
    return int(value);
}

void parseSize(const Line& line, const std::string& text, int& width, int& height)
{
    // Splits at the first x, so "640x480x2" faults in parseInteger() on "480x2".
    size_t x = text.find('x');
    if (x == std::string::npos)
        line.fail("'" + text + "' is not a size WxH");
    width = parseInteger(line, text.substr(0, x));
    height = parseInteger(line, text.substr(x + 1));
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        line.fail("size '" + text + "' out of range");
}

std::vector<double> parseNumberList(const Line& line, const std::string& text)
{
    std::vector<double> values;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // Without a further comma the length runs past the end and substr takes the rest. "1,2.5"
        // gives two values; an empty item, as in "1,,2" or after a last comma, faults in
        // parseNumber().
        values.push_back(parseNumber(line, text.substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

} // namespace content
