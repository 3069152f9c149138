#pragma once

#include "engine/3d/ModelData.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

// One named animation of a model file: mesh poses by time.
class Animation3D : public Ref {
public:
    // Null (with a log line) when the file cannot be read or has no animation of that name; an empty
    // name takes the file's first animation.
    static Animation3D* create(const std::string& file, const std::string& name);
    static Animation3D* create(const ModelData::Animation& data);

    const std::string& getName() const { return m_data.name; }
    float getDuration() const { return m_data.duration; }
    // The pose of a mesh at a time, held before the first key and after the last, linear between;
    // false when the animation does not move that mesh.
    bool sample(const std::string& mesh, float time, ModelData::Pose& out) const;

protected:
    Animation3D() = default;

    ModelData::Animation m_data;
};

} // namespace engine
