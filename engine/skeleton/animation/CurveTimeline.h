#pragma once

#include "engine/skeleton/animation/Timeline.h"

namespace engine::skeleton {

// A timeline whose values are interpolated between keys: linearly, stepped, or along a Bézier curve
// from (0,0) to (1,1) with control points (cx1, cy1) and (cx2, cy2). The curve of frame i shapes the
// way from key i to key i + 1.
class CurveTimeline : public Timeline {
public:
    void setFrameTime(int frame, float time) { m_frames[static_cast<std::size_t>(frame * m_stride)] = time; }
    void setLinear(int frame);
    void setStepped(int frame);
    void setCurve(int frame, float cx1, float cy1, float cx2, float cy2);
    // Eased fraction for a linear fraction of the way from key `frame` to the next.
    float getCurvePercent(int frame, float percent) const;

protected:
    CurveTimeline(Type_e type, int frameCount, int stride);

    // For time at or after the first key: the key before (or at) time and the eased fraction towards
    // the next key (0 at or after the last key).
    void locate(float time, int& frame, float& percent) const;
    // Value i of the pose between `frame` and the next at `percent`.
    float interpolate(int frame, float percent, int i) const;

private:
    enum : unsigned char { LINEAR, STEPPED, BEZIER };
    std::vector<unsigned char> m_kinds;
    std::vector<float> m_controls;
};

} // namespace engine::skeleton
