#pragma once

#include "SourceFile.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

// The tokens of a line from a given index on: positional words and key=value options.
// finish() rejects options that nobody asked for, so a misspelt key fails the build.
class Options {
public:
    Options(const Line& line, size_t first);

    const Line& line() const { return m_line; }
    const std::vector<Token>& positional() const { return m_positional; }
    // The positional word at index, or a fault naming what was expected.
    const std::string& word(size_t index, const char* what) const;

    bool has(const std::string& key) const { return m_values.count(key) != 0; }
    std::string text(const std::string& key, const std::string& fallback = "");
    double number(const std::string& key, double fallback);
    int integer(const std::string& key, int fallback);
    bool flag(const std::string& key, bool fallback);
    void finish() const;

private:
    const Line& m_line;
    std::vector<Token> m_positional;
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_used;
};

// Number parsing for source values; faults name the line.
double parseNumber(const Line& line, const std::string& text);
int parseInteger(const Line& line, const std::string& text);
// "WxH" as two positive integers.
void parseSize(const Line& line, const std::string& text, int& width, int& height);
// A list of numbers joined by ','.
std::vector<double> parseNumberList(const Line& line, const std::string& text);

} // namespace content
