/*
 * Holds a copy of one animation's tracks and blends poses out of them. The file form of create
 * picks an animation from a parsed model and hands it to the data form. sample finds the mesh's
 * track and interpolates between the two keys around the time, which relies on keys sorted by
 * time.
 */
#include "engine/3d/Animation3D.h"

#include "engine/3d/ObjReader.h"
#include "engine/3d/Vec3Math.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Animation3D* Animation3D::create(const std::string& file, const std::string& name) {
    ModelData model;
    if (!ObjReader::readFile(file, model)) return nullptr;
    const ModelData::Animation* found =
        name.empty() ? (model.animations.empty() ? nullptr : &model.animations.front()) : model.findAnimation(name);
    if (!found) {
        Log::error("Animation3D", "%s: no animation \"%s\"", file.c_str(), name.c_str());
        return nullptr;
    }
    // found points into the local model, so the data is copied before model goes out of scope.
    return create(*found);
}

Animation3D* Animation3D::create(const ModelData::Animation& data) {
    auto* animation = new Animation3D();
    animation->m_data = data;
    animation->autorelease();
    return animation;
}

bool Animation3D::sample(const std::string& mesh, float time, ModelData::Pose& out) const {
    auto track = std::find_if(m_data.tracks.begin(), m_data.tracks.end(),
                              [&](const ModelData::Track& t) { return t.mesh == mesh; });
    if (track == m_data.tracks.end() || track->keys.empty()) return false;
    const std::vector<ModelData::Key>& keys = track->keys;
    if (time <= keys.front().time) {
        out = keys.front().pose;
        return true;
    }
    if (time >= keys.back().time) {
        out = keys.back().pose;
        return true;
    }
    // The two early returns leave a time strictly between the first and last key, so next is
    // neither begin nor end and next - 1 is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ModelData::Key& k) { return t < k.time; });
    const ModelData::Key& b = *next;
    const ModelData::Key& a = *(next - 1);
    const float span = b.time - a.time;
    // Keys at 1 and 3 with time 1.5 give k = 0.25.
    const float k = span > 0 ? (time - a.time) / span : 1.0f;
    out.translation = v3::lerp(a.pose.translation, b.pose.translation, k);
    // Angles blend as plain numbers, not by the shortest turn: halfway from 350 to 10 is 180.
    out.rotation = v3::lerp(a.pose.rotation, b.pose.rotation, k);
    out.scale = v3::lerp(a.pose.scale, b.pose.scale, k);
    return true;
}

} // namespace engine
