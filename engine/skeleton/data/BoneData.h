#pragma once

#include <string>

namespace engine::skeleton {

// The setup pose of one bone.
class BoneData {
public:
    // What a bone takes from its parent's world transform.
    enum class TransformMode_e { NORMAL, ONLY_TRANSLATION, NO_ROTATION_OR_REFLECTION, NO_SCALE, NO_SCALE_OR_REFLECTION };

    BoneData(int index, std::string name, BoneData* parent) : m_index(index), m_name(std::move(name)), m_parent(parent) {}

    int getIndex() const { return m_index; }
    const std::string& getName() const { return m_name; }
    BoneData* getParent() const { return m_parent; }

    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
    TransformMode_e transformMode = TransformMode_e::NORMAL;

private:
    int m_index;
    std::string m_name;
    BoneData* m_parent;
};

} // namespace engine::skeleton
