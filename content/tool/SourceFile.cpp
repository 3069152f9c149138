/*
 * Loads a text source and cuts it into lines of tokens, in one pass over the characters of each
 * line that drops comments and resolves quotes. Lines without tokens are left out but still
 * counted, so a reported number matches the one in an editor. Faults are thrown as SourceError and
 * end the reading.
 */
#include "SourceFile.h"

#include "SourceError.h"

#include <fstream>
#include <sstream>

namespace content {

void Line::fail(const std::string& message) const
{
    throw SourceError(where() + ": " + message);
}

std::string readWholeFile(const std::string& path)
{
    // Binary mode leaves the bytes as they are; parse() strips carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SourceError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Line> SourceFile::read(const std::string& path)
{
    return parse(path, readWholeFile(path));
}

std::vector<Line> SourceFile::parse(const std::string& name, const std::string& text)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Without this, files with Windows line endings would carry the return into their last
        // token.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        Line line;
        line.file = name;
        line.number = number;
        line.indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');

        size_t i = 0;
        while (i < raw.size()) {
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
                ++i;
            if (i >= raw.size())
                break;
            // '#' as the first text of a line, or followed by a blank, starts a comment;
            // elsewhere "#ff0000" is a colour.
            if (raw[i] == '#' && (line.tokens.empty() || i + 1 == raw.size() || raw[i + 1] == ' ' || raw[i + 1] == '\t'))
                break;
            Token token;
            token.quoted = raw[i] == '"';
            // Only a blank outside quotes ends a token, so quoted parts join the text around them:
            // key="two words" is one token, key=two words, and does not count as quoted.
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') {
                if (raw[i] != '"') {
                    token.text += raw[i++];
                    continue;
                }
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    char c = raw[i++];
                    // A backslash inside quotes takes the next character as it stands, so \n gives
                    // the letter n. Outside quotes it is ordinary text.
                    if (c == '\\' && i < raw.size()) {
                        token.text += raw[i++];
                    } else if (c == '"') {
                        closed = true;
                        break;
                    } else {
                        token.text += c;
                    }
                }
                if (!closed)
                    line.fail("unclosed quote");
            }
            line.tokens.push_back(std::move(token));
        }
        if (!line.tokens.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace content
