#pragma once

#include "engine/base/Color.h"

#include <string>

namespace engine::skeleton {

class BoneData;

// The setup state of one slot: its bone, colour, attachment and blending.
class SlotData {
public:
    enum class BlendMode_e { NORMAL, ADDITIVE, MULTIPLY, SCREEN };

    SlotData(int index, std::string name, BoneData& bone) : m_index(index), m_name(std::move(name)), m_bone(&bone) {}

    int getIndex() const { return m_index; }
    const std::string& getName() const { return m_name; }
    BoneData& getBoneData() const { return *m_bone; }

    Color4F color{1, 1, 1, 1};
    // Name of the setup attachment, empty for none.
    std::string attachmentName;
    BlendMode_e blendMode = BlendMode_e::NORMAL;

private:
    int m_index;
    std::string m_name;
    BoneData* m_bone;
};

} // namespace engine::skeleton
