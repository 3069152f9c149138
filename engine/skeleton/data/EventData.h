#pragma once

#include <string>

namespace engine::skeleton {

// A named event defined by the skeleton, with its default values.
class EventData {
public:
    explicit EventData(std::string name) : m_name(std::move(name)) {}

    const std::string& getName() const { return m_name; }

    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    // Whether a string value was given at all (an empty one counts).
    bool hasString = false;

private:
    std::string m_name;
};

} // namespace engine::skeleton
