/*
 * Builds the document in a single string, with the nesting depth as the other shared state. The
 * constructor writes the header, the value calls append lines, and finish() closes the root
 * element. The caller balances the begin and end calls and puts key() before each value of a
 * dictionary. finish() comes last and once, since it appends to the stored text.
 */
#include "PlistWriter.h"

#include <cmath>
#include <cstdio>

namespace content {

PlistWriter::PlistWriter()
{
    m_text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n";
}

void PlistWriter::line(const std::string& text)
{
    m_text.append(size_t(m_depth), '\t');
    m_text += text;
    m_text += '\n';
}

void PlistWriter::beginDict()
{
    line("<dict>");
    ++m_depth;
}

void PlistWriter::endDict()
{
    // Lowered before the line is written, so the closing tag lines up with its opening one.
    --m_depth;
    line("</dict>");
}

void PlistWriter::beginArray()
{
    line("<array>");
    ++m_depth;
}

void PlistWriter::endArray()
{
    --m_depth;
    line("</array>");
}

void PlistWriter::key(const std::string& name)
{
    line("<key>" + escape(name) + "</key>");
}

void PlistWriter::integer(long value)
{
    line("<integer>" + std::to_string(value) + "</integer>");
}

void PlistWriter::real(double value)
{
    line("<real>" + number(value) + "</real>");
}

void PlistWriter::string(const std::string& value)
{
    line("<string>" + escape(value) + "</string>");
}

std::string PlistWriter::finish()
{
    m_text += "</plist>\n";
    return m_text;
}

std::string PlistWriter::number(double value)
{
    // Negative zero also compares equal to 0, so it is written as "0" and not "-0".
    if (value == 0)
        return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string PlistWriter::escape(const std::string& text)
{
    // One pass over the source text, so the ampersands it inserts are not escaped again.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace content
