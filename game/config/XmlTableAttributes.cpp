/*
 * Looks up a row's attributes as text and converts them on each call, so an absent name and an
 * empty value give the same result.
 */
#include "game/config/XmlTableAttributes.h"

#include <cstdlib>

std::string XmlTableAttributes::convertToString(const std::string& name) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? std::string() : it->second;
}

int XmlTableAttributes::convertToInt(const std::string& name) const {
    const std::string value = convertToString(name);
    // atoi stops at the first non-digit: "12px" gives 12, "abc" gives 0.
    return value.empty() ? 0 : std::atoi(value.c_str());
}

float XmlTableAttributes::convertToFloat(const std::string& name) const {
    const std::string value = convertToString(name);
    return value.empty() ? 0.0f : static_cast<float>(std::atof(value.c_str()));
}

bool XmlTableAttributes::convertToBool(const std::string& name) const {
    // "true" converts to 0, hence the second test; "True" is false.
    return convertToInt(name) != 0 || convertToString(name) == "true";
}
