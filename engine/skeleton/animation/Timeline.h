#pragma once

#include <cstdint>
#include <vector>

namespace engine::skeleton {

class Event;
class Skeleton;

// Keys of one property over time. Frames are stored flat: `stride` floats per frame, the time first.
class Timeline {
public:
    enum class Type_e { ROTATE, TRANSLATE, SCALE, SHEAR, ATTACHMENT, COLOR, DEFORM, EVENT, DRAW_ORDER };
    // How a value is combined with the pose: SETUP mixes from the setup value, FIRST like SETUP but
    // keeps the pose before the first key, REPLACE mixes from the current value, ADD adds to it.
    enum class Blend_e { SETUP, FIRST, REPLACE, ADD };
    // IN while an animation is mixed in or playing, OUT while it is mixed out.
    enum class Direction_e { IN, OUT };

    virtual ~Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    Type_e getType() const { return m_type; }
    // Identifies the property keyed, so that mixes can tell which animations key the same thing.
    virtual std::uint64_t getPropertyId() const = 0;
    // Poses the skeleton at `time`. Event timelines append the events keyed in (lastTime, time].
    virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
                       float alpha, Blend_e blend, Direction_e direction) const = 0;

    int getFrameCount() const { return static_cast<int>(m_frames.size()) / m_stride; }
    float getFrameTime(int frame) const { return m_frames[static_cast<std::size_t>(frame * m_stride)]; }
    float getDuration() const { return m_frames.empty() ? 0.0f : getFrameTime(getFrameCount() - 1); }

protected:
    Timeline(Type_e type, int frameCount, int stride);

    static std::uint64_t makeId(Type_e type, std::uint64_t index, std::uint64_t sub = 0) {
        return (static_cast<std::uint64_t>(type) << 56) | (index << 32) | (sub & 0xffffffffu);
    }
    // The last frame whose time is <= time (0 when time is before every frame).
    int frameAt(float time) const;
    float value(int frame, int i) const { return m_frames[static_cast<std::size_t>(frame * m_stride + i)]; }

    Type_e m_type;
    int m_stride;
    std::vector<float> m_frames;
};

} // namespace engine::skeleton
