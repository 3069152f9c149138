#pragma once

#include <string>

namespace content {

// Writes an XML property list as text, one value a line, keys in the order given.
class PlistWriter {
public:
    PlistWriter();

    void beginDict();
    void endDict();
    void beginArray();
    void endArray();
    void key(const std::string& name);
    void integer(long value);
    void real(double value);
    void string(const std::string& value);

    // Closes the document and returns its text.
    std::string finish();

    // Shortest text of a number that reads back the same ("%.9g", no trailing zeros).
    static std::string number(double value);
    static std::string escape(const std::string& text);

private:
    void line(const std::string& text);

    std::string m_text;
    int m_depth = 0;
};

} // namespace content
