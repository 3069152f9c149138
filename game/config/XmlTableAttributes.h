#pragma once

#include <map>
#include <string>

// The attributes of one row element of an "XML_TABLE" file, by name.
class XmlTableAttributes {
public:
    // Keeps the first value of a name.
    void add(const std::string& name, const std::string& value) { m_values.emplace(name, value); }

    // The value, or "" when the row has no such attribute.
    std::string convertToString(const std::string& name) const;
    // atoi of the value; 0 when empty or absent.
    int convertToInt(const std::string& name) const;
    // atof of the value; 0 when empty or absent.
    float convertToFloat(const std::string& name) const;
    // True for a non-zero integer value or the value "true".
    bool convertToBool(const std::string& name) const;

    const std::map<std::string, std::string>& values() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
};
