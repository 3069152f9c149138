#pragma once

#include <string>
#include <vector>

namespace content {

struct Token {
    std::string text;
    bool quoted = false; // the token began with a quote, so it is never read as key=value
};

// One non-empty, non-comment line of a source file, split into tokens.
struct Line {
    std::string file;
    int number = 0;
    bool indented = false; // began with white space: belongs to the last line that did not
    std::vector<Token> tokens;

    std::string where() const { return file + ":" + std::to_string(number); }
    [[noreturn]] void fail(const std::string& message) const;
};

// Reads a line-oriented source: tokens split at white space, "quoted text" kept whole
// (with \" and \\), a line starting with '#' or a " # " anywhere begins a comment.
class SourceFile {
public:
    static std::vector<Line> read(const std::string& path);
    static std::vector<Line> parse(const std::string& name, const std::string& text);
};

// Reads a whole file; throws SourceError when it cannot.
std::string readWholeFile(const std::string& path);

} // namespace content
