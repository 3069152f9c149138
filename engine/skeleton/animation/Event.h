#pragma once

#include "engine/skeleton/data/EventData.h"

#include <string>

namespace engine::skeleton {

// An event key of an animation: its definition, time and values (the definition's defaults unless the
// key gives its own).
class Event {
public:
    Event(float time, const EventData& data)
        : m_time(time), m_data(&data), intValue(data.intValue), floatValue(data.floatValue),
          stringValue(data.stringValue), hasString(data.hasString) {}

    float getTime() const { return m_time; }
    const EventData& getData() const { return *m_data; }
    const std::string& getName() const { return m_data->getName(); }

private:
    float m_time;
    const EventData* m_data;

public:
    int intValue;
    float floatValue;
    std::string stringValue;
    bool hasString;
};

} // namespace engine::skeleton
